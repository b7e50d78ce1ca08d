#pragma once
// What the shell adds to the window script before the game's screens start:
// the relay of named commands and the script functions of the game object
// and of the profiles; and the window type its folders build, which the
// start-up registers with every other folder's.

#include "game/shell/WindowTypes.h"

class CGameMain;
class CProfileManager;
class TWindowManager;

// The types the shell's folders build: the scene model's item list.
const TWindowTypes& ShellWindowTypes();

void RegisterShell(TWindowManager& manager, CGameMain& game, CProfileManager& profiles);
