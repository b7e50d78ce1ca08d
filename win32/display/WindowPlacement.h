#pragma once
// Where the game's window fits and goes.

#include "host/window/WindowSystem.h"

class TDXContext;

// A window whose client area is width x height, with one sizing frame, one
// edge and a caption, is wider or taller than the desktop the context
// recorded.
bool IsWindowLargerThanDesktop(const TDXContext& context, IWindowSystem& windows, int width, int height);

// Flags of CenterWindowOnMonitor
constexpr uint32_t kCentreWindow = 0x1;  // centre it, else only pull it inside
constexpr uint32_t kUseWorkArea = 0x2;   // the monitor's work area, else all of it

// Moves the window onto the monitor nearest to it; a window larger than the
// area stays where it is.
void CenterWindowOnMonitor(IWindowSystem& windows, HWND window, uint32_t flags);
