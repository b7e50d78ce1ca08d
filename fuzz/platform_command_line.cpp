// The run function's reading of the command line: the platform's switches,
// the cheat code and the "options=" pairs.

#include "core/Config.h"
#include "core/SettingsCommandLine.h"
#include "win32/RunOptions.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string line(reinterpret_cast<const char*>(data), size);
    TRunOptions options = ReadRunOptions(line);
    (void)options;
    // The settings side reads a NUL-terminated line, as the process hands it over.
    TString text(line.c_str());
    ReadCheatCode(text);
    ApplyOptions(text);
    ClearConfig();
    return 0;
}
