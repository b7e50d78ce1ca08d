#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <openjpeg.h>
#include <png.h>

// Encoders for the image files that decoder tests, fuzz seeds and benchmarks
// need, written with the image libraries themselves. Each returns the
// file's bytes.

struct TPngSpec {
    uint32_t width = 0;
    uint32_t height = 0;
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    // Rows top to bottom as the file stores them (samples packed, 16-bit
    // samples big-endian).
    std::vector<uint8_t> rows;
    std::vector<png_color> palette;
    // A transparency chunk: alpha per palette entry, or one colour.
    std::vector<uint8_t> paletteAlpha;
    bool hasTransparentColor = false;
    png_color_16 transparentColor{};
    double gamma = 0;  // a gamma chunk when above 0
    bool interlaced = false;
};
std::string WritePng(const TPngSpec& spec);
// An 8-bit PNG of the colours the function gives each pixel (ARGB), with
// their alpha or without.
std::string WriteArgbPng(uint32_t width, uint32_t height, const std::function<uint32_t(uint32_t x, uint32_t y)>& argb,
                         bool alpha = true);

// components: 1 grey, 3 RGB or 4 CMYK, samples interleaved.
std::string WriteJpeg(uint32_t width, uint32_t height, int components, const std::vector<uint8_t>& samples,
                      int quality = 95, bool progressive = false);

struct TJ2kComponent {
    std::vector<int32_t> samples;  // rows of ceil(width / step) samples
    uint32_t step = 1;             // subsampling in both directions
    uint32_t precision = 8;
    bool opacity = false;
};
struct TJ2kSpec {
    uint32_t width = 0;
    uint32_t height = 0;
    OPJ_COLOR_SPACE colorSpace = OPJ_CLRSPC_SRGB;
    std::vector<TJ2kComponent> components;
    bool codestream = false;  // a bare codestream instead of a JP2 file
};
// Lossless; empty when the library refuses the image.
std::string WriteJpeg2000(const TJ2kSpec& spec);
