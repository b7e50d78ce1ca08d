#pragma once

#include <cstdint>

// The flag word of a window.
enum TWindowFlags : uint32_t {
    kWindowModal = 0x1,        // a TModalWindow: the boundary of input, messages and drawing
    kWindowTakesFocus = 0x2,   // a mouse-down inside makes it the focus window
    kWindowOffscreen = 0x4,    // takes part in the off-screen drawing pass
    kWindowBeginsGroup = 0x8,  // begins a radio group (style key "beginGroup")
    kWindowVisible = 0x100,
    kWindowDrawnOffscreen = 0x400,  // drawn in this frame's off-screen pass
    kWindowOpaque = 0x800,          // covers its whole rectangle
};
