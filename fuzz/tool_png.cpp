// Decodes the input as a PNG picture for the content tools.
#include "tools/imaging/PngCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TImage image;
    std::string error;
    DecodePng(std::vector<uint8_t>(data, data + size), image, error);
    return 0;
}
