#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What a decoder handed back, its buffer released by the decoder's own
// release function.
struct TDecodedImage {
    bool ok = false;
    std::shared_ptr<uint8_t> pixels;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t size = 0;
    bool alpha = false;

    // The pixel as a colour word 0xAARRGGBB.
    uint32_t Pixel(uint32_t x, uint32_t y) const;
    // The bytes of row y, size x 4 of them.
    std::string Row(uint32_t y) const;
};

enum class EImageFormat { kPng, kJpeg, kJpeg2000 };

// Decodes the file of that name with the format's decoder; alphaIn is the
// alpha flag before the call.
TDecodedImage DecodeFile(EImageFormat format, const char* name, bool alphaIn = false);
// Decodes bytes from a memory file.
TDecodedImage DecodeBytes(EImageFormat format, const std::string& bytes, bool alphaIn = false);

struct TRefusedFile {
    const char* what;
    std::string bytes;
};
// Every file fails to decode and leaves no buffer.
void ExpectRefused(EImageFormat format, const std::vector<TRefusedFile>& files);
