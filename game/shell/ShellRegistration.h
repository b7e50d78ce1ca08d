#pragma once
// What the shell adds to the window script before the game's screens start:
// the game's window types, which scripts make by name, and the script
// functions of the game object and of the profiles.

#include <vector>

#include "core/windows/Window.h"

class CGameMain;
class CProfileManager;
class TWindowManager;

struct TWindowType {
    const char* name;
    TWindowCreator creator;
};

// The game's 59 window types in the order they are registered; a later
// registration of a name replaces an earlier one (the framework's
// "TextEdit" among them).
const std::vector<TWindowType>& GetGameWindowTypes();

void RegisterShell(TWindowManager& manager, CGameMain& game, CProfileManager& profiles);
