/*
 * Logs a failed DirectX call; an out-of-video-memory result reaches the platform before the line
 * is written, if a platform exists.
 */
#include "win32/display/DxError.h"

#include "core/base/Log.h"
#include "core/runtime/Platform.h"

void ReportDxError(HRESULT result, const char* source, int line)
{
    if (result == DDERR_OUTOFVIDEOMEMORY) {
        if (TPlatform* platform = TPlatform::GetInstance())
            platform->ReportOutOfVideoMemory();
    }
    TraceLog("DX Error: %s (0x%x), File %s, Line %d", "", static_cast<unsigned>(result), source, line);
}
