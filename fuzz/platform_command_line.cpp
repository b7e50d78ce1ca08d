// The run function's reading of the command line (the settings' own switches
// have their harness in command_line.cpp).

#include "win32/display/RunOptions.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string line(reinterpret_cast<const char*>(data), size);
    TRunOptions options = ReadRunOptions(line);
    (void)options;
    return 0;
}
