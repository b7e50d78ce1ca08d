#pragma once
// The program's own image of the system's arrow cursor, drawn by the display
// when the game sets no cursor image of its own.

#include <cstddef>

extern const unsigned char kSystemCursorPng[];
extern const size_t kSystemCursorPngSize;
