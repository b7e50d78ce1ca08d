#pragma once
// The frames a window showed and the clicks it took, each written as a line
// as it comes, for what times the program from outside (the benchmarks in
// the real window): only when the environment names a file in
// TARNWICK_FRAME_LOG. A line is the time on CLOCK_MONOTONIC in
// microseconds (the clock every process of the machine shares), then what
// came: for a frame, taken once the window system has the frame's pixels,
// what the window showed by the word of the program that drew it; for a
// click, "click", taken as the program reads the button's release. Nothing
// is written, and no time taken, without the variable.

#include <string>

namespace FrameLog {

// What the window shows now, asked on the thread that drew the frame.
using TLabel = std::string (*)();

// Called on the thread that draws the frames, which alone asks it; the
// frames presented by other threads (the mouse image) are written as
// "pointer". Before a label is set, or with null, every frame is written
// as "frame".
void SetLabel(TLabel label);

// A frame has been shown.
void Shown();

// A mouse button was released over the window.
void Clicked();

}  // namespace FrameLog
