#pragma once
// The log line of a failed DirectDraw or Direct3D call: "DX Error: %s (0x%x),
// File %s, Line %d" with an empty name, the result code, the source's name as
// the log has always shown it ("ddutil", "directx", ".\dxdisplayhandler",
// "dxtexturedata") and the line of the call. DDERR_OUTOFVIDEOMEMORY is first
// reported to the platform, which switches the display to its
// low-video-memory mode.

#include "host/graphics/api/DxTypes.h"

// The source name of the renderer's display side (frames, states, render
// targets and their copies).
inline constexpr char kDisplayHandlerSource[] = ".\\dxdisplayhandler";

// The line is the caller's (a builtin both compilers know; clang 14 cannot
// build std::source_location over this library).
void ReportDxError(HRESULT result, const char* source, int line = __builtin_LINE());
