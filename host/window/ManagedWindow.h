#pragma once
// Whether a window manager runs on an SDL window's display. On X11 the
// full-screen request is a message to the window manager: without one it
// changes nothing, and SDL waits for an answer that never comes (up to a
// tenth of a second at every show and every switch of the mode).

struct SDL_Window;

// True on displays other than X11, whose compositor manages every window.
bool IsWindowManaged(SDL_Window* window);
