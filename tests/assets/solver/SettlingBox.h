#pragma once
// A box that just opened ignores clicks for its first half second; a player
// reads it before clicking. The test players wait while one is on the
// screen, so that their clicks are not thrown away.

class TWindow;

// Whether a box under the window (the root screen: any on the screen) still
// ignores clicks.
bool BoxStillSettling(const TWindow& window);
