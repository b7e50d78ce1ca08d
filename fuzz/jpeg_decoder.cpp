// Decodes the input as a JPEG file.
#include "core/graphics/JpegDecoder.h"
#include "fuzz/image_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Declared first, so its destructor unregisters the memory file last, after the decoder has
    // run and the pixels are freed.
    TFuzzImageFile file(data, size);
    uint8_t* pixels = nullptr;
    uint32_t width = 0, height = 0, side = 0;
    DecodeJpeg(TFuzzImageFile::kName, pixels, width, height, side);
    FreeJpegPixels(pixels);
    return 0;
}
