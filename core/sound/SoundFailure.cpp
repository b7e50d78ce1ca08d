/*
 * Lets a success through without logging and reports a failure by the bare file name and the
 * caller's line. The cut is at the last '/', so a path without one is logged whole.
 */
#include "core/sound/SoundFailure.h"

#include "core/base/Log.h"
#include "core/runtime/Platform.h"
#include "host/sound/SoundDevice.h"

#include <cstring>

bool SoundCallFailed(int32_t result, const char* file, int line)
{
    if (!SoundFailed(result))
        return false;
    if (result == DSERR_OUTOFVIDEOMEMORY) {
        if (TPlatform* platform = TPlatform::GetInstance())
            platform->ReportOutOfVideoMemory();
    }
    const char* slash = std::strrchr(file, '/');
    TraceLog("DX Error: %s (0x%x), File %s, Line %d", "", static_cast<unsigned>(result), slash ? slash + 1 : file,
             line);
    return true;
}
