// Decodes the input as a JPEG-2000 file, a JP2 file or a bare codestream.
#include "core/graphics/Jpeg2000Decoder.h"
#include "fuzz/image_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TFuzzImageFile file(data, size);
    uint8_t* pixels = nullptr;
    uint32_t width = 0, height = 0, side = 0;
    bool alpha = false;
    DecodeJpeg2000(TFuzzImageFile::kName, pixels, width, height, side, alpha);
    FreeJpeg2000Pixels(pixels);
    return 0;
}
