#pragma once
// The log line of a failed sound device call, "DX Error: ...". An
// out-of-video-memory result first has the display switch to its low-memory
// mode.

#include <cstdint>

// True, after the log line, when result is a failure.
bool SoundCallFailed(int32_t result, const char* file, int line);

#define TW_SOUND_FAILED(result) SoundCallFailed((result), __FILE__, __LINE__)
