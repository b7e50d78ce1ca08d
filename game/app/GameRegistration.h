#pragma once

#include "game/shell/WindowTypes.h"

class CGameMain;
class CProfileManager;
class TWindowManager;

// Every window type of the game, each once: the shell's, the menus', the
// dialogs', the overlay's, then each screen's from the screen catalogue.
const TWindowTypes& GameWindowTypes();

// Registers the game's window types and the shell's script functions, as
// the game's main function does before the first screen.
void RegisterGameWindowTypes(TWindowManager& manager, CGameMain& game, CProfileManager& profiles);
