// The command-line switches and "options=" pairs on arbitrary text.
#include "core/settings/Config.h"
#include "core/settings/SettingsCommandLine.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TString line(reinterpret_cast<const char*>(data), int(size));
    ApplyStartupSwitches(line);
    const TString cheat = ReadCheatCode(line);
    if (cheat.Length() > 0)
        SetConfig("cheatcode", cheat);
    ApplyOptions(line);
    ReadWorkingDirectory(line);
    uint64_t handle = 0;
    ReadParentWindow(line, handle);
    ClearConfig();
    return 0;
}
