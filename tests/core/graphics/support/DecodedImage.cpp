/*
 * Runs the PNG, JPEG and JPEG 2000 decoders for tests and gathers their results in one form. Bytes
 * given directly are first registered as a memory file, then take the same path as a named file.
 */
#include "tests/core/graphics/support/DecodedImage.h"

#include <gtest/gtest.h>

#include "core/files/MemoryFile.h"
#include "core/graphics/Jpeg2000Decoder.h"
#include "core/graphics/JpegDecoder.h"
#include "core/graphics/PngDecoder.h"

uint32_t TDecodedImage::Pixel(uint32_t x, uint32_t y) const
{
    // Rows are size pixels apart, not width, so the padding has to be counted in. Byte 0 is blue
    // and byte 3 alpha.
    const uint8_t* p = pixels.get() + (size_t(y) * size + x) * 4;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

std::string TDecodedImage::Row(uint32_t y) const
{
    return std::string(reinterpret_cast<const char*>(pixels.get()) + size_t(y) * size * 4, size_t(size) * 4);
}

TDecodedImage DecodeFile(EImageFormat format, const char* name, bool alphaIn)
{
    TDecodedImage image;
    image.alpha = alphaIn;
    uint8_t* pixels = nullptr;
    switch (format) {
    case EImageFormat::kPng:
        image.ok = DecodePng(name, pixels, image.width, image.height, image.size, image.alpha);
        // The shared pointer calls its deleter even for a null pointer, so the release function
        // also runs after a refused file.
        image.pixels.reset(pixels, FreePngPixels);
        break;
    case EImageFormat::kJpeg:
        // This decoder reports no alpha, so image.alpha keeps the value of alphaIn.
        image.ok = DecodeJpeg(name, pixels, image.width, image.height, image.size);
        image.pixels.reset(pixels, FreeJpegPixels);
        break;
    case EImageFormat::kJpeg2000:
        image.ok = DecodeJpeg2000(name, pixels, image.width, image.height, image.size, image.alpha);
        image.pixels.reset(pixels, FreeJpeg2000Pixels);
        break;
    }
    return image;
}

TDecodedImage DecodeBytes(EImageFormat format, const std::string& bytes, bool alphaIn)
{
    // A memory file needs an address even for no bytes.
    static const char kNothing = 0;
    RegisterMemoryFile("decoder-test.img", bytes.empty() ? &kNothing : bytes.data(), bytes.size());
    TDecodedImage image = DecodeFile(format, "decoder-test.img", alphaIn);
    // The registration is withdrawn before bytes, which belongs to the caller, can go away.
    RegisterMemoryFile("decoder-test.img", nullptr, 0);
    return image;
}

void ExpectRefused(EImageFormat format, const std::vector<TRefusedFile>& files)
{
    for (const TRefusedFile& file : files) {
        const TDecodedImage image = DecodeBytes(format, file.bytes);
        EXPECT_FALSE(image.ok) << file.what;
        EXPECT_EQ(image.pixels, nullptr) << file.what;
    }
}
