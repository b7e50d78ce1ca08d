// The reader of the virtual X server's window dumps over any bytes: no
// crash or over-read, a refused dump leaves the picture as it was, and an
// accepted one holds exactly its width times height opaque pixels.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/xvfb/support/XwdImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TArgbImage image(1, 1, 0x12345678);
    std::string error;
    if (!DecodeXwd(data, size, image, error)) {
        if (error.empty() || image.width != 1 || image.pixels[0] != 0x12345678)
            std::abort();
        return 0;
    }
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != size_t(image.width) * size_t(image.height))
        std::abort();
    for (uint32_t pixel : image.pixels)
        if (pixel >> 24 != 0xFF)
            std::abort();
    return 0;
}
