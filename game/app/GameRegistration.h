#pragma once

class CGameMain;
class CProfileManager;
class TWindowManager;

// Registers the creators of every window type of the game and the script
// functions, in the order the game's main function does: the shell's first
// (placeholders for the types other folders build), then each folder's
// over them, then each screen's type from the screen catalogue.
void RegisterGameWindowTypes(TWindowManager& manager, CGameMain& game, CProfileManager& profiles);
