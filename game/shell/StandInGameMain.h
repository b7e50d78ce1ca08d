#pragma once
// The game's main function until the game exists: a display of the game's
// size that shows cleared frames and the system's arrow, and pumps events
// until it is asked to close. When the assets hold the start script, its
// screens run in the window manager instead.

class TWindowManager;

void StandInGameMain();

// When the assets hold the start script "scripts/mainloop.lua": makes the
// screen the root window (of the display's size when no renderer gives one)
// and runs the script in it. False, doing nothing, without that script.
bool StartWindowScreens(TWindowManager* manager, int width, int height);
