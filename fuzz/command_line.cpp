// The command line split into its arguments, and the switches and
// "options=" pairs read from them, on arbitrary text. Joining the arguments
// and splitting the line again gives the same arguments back.
#include "core/settings/Config.h"
#include "core/settings/SettingsCommandLine.h"
#include "host/system/CommandLine.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> arguments = SplitCommandLine(text);
    if (SplitCommandLine(JoinCommandLine(arguments)) != arguments)
        std::abort();
    const TString line(text.c_str(), int(size));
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
