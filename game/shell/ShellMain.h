#pragma once

class CGameMain;
class CProfileManager;
class TPlatform;
class TWindowManager;

// The game's main function, which the run function calls once the platform,
// its main window and the sound manager exist: it prepares the renderer, the
// title and the display mode, watches the keys, makes the game object and
// the profiles, registers the game's window types and script functions, runs
// "scripts/mainloop.lua", starts a new game's progress keys, loads the
// cursors, selects the current player and opens the opening sequence, then
// runs the event loop. After the quit event it saves the player's game
// (unless the quit asked not to) and tears the game down.
void GameMain(TPlatform& platform);

// Registers the creators of every window type of the game, in the order the
// game's main function does: the shell's first, then each folder's over the
// placeholders of the types it builds.
void RegisterGameWindowTypes(TWindowManager& manager, CGameMain& game, CProfileManager& profiles);
