#pragma once

class CGameMain;
class TPlatform;

// The game's main function, which the run function calls once the platform,
// its main window and the sound manager exist: it prepares the renderer, the
// title and the display mode, watches the keys, makes the game object and
// the profiles, registers the game's window types and script functions, runs
// "scripts/mainloop.lua", starts a new game's progress keys, loads the
// cursors, selects the current player and opens the opening sequence, then
// runs the event loop. After the quit event it leaves the screen (its
// windows go, each storing what it keeps when it is left) and saves the
// player's game (unless the quit asked not to), then tears the game down.
// Returns the program's exit status: 0, or 1 when the game's data is not
// where it is looked for (said in a box; nothing else is started).
int GameMain(TPlatform& platform);

// The same, with the first screen opened by 'openFirstScreen' in the place
// of the opening sequence (the benchmark of the real window starts in a
// scene).
using TFirstScreen = void (*)(CGameMain& game);
int GameMainFrom(TPlatform& platform, TFirstScreen openFirstScreen);
