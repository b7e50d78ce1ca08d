#include "core/graphics/TextureData.h"

#include "core/files/VirtualFiles.h"
#include "core/graphics/PngDecoder.h"

#include <cstring>

namespace {

uint32_t PowerOfTwoAtLeast(uint32_t value)
{
    uint32_t side = 1;
    while (side < value)
        side *= 2;
    return side;
}

}  // namespace

bool TTextureData::LoadImageFile(const TString& name, const TString& mask)
{
    if (name.Find(".png") < 0 || !FileExists(name))
        return false;
    uint8_t* pixels = nullptr;
    uint32_t imageWidth = 0, imageHeight = 0, side = 0;
    bool alpha = false;
    if (!DecodePng(name.CStr(), pixels, imageWidth, imageHeight, side, alpha))
        return false;
    if (flags & kAlphaFromImage)
        flags = alpha ? (flags | kAlpha) : (flags & ~kAlpha);
    uint32_t w = PowerOfTwoAtLeast(imageWidth), h = PowerOfTwoAtLeast(imageHeight);
    // The decoder's rows are side pixels apart; the surface's, w.
    for (uint32_t row = 1; row < h && w < side; ++row)
        std::memmove(pixels + size_t(row) * w * 4, pixels + size_t(row) * side * 4, size_t(w) * 4);
    fileName = name;
    maskName = mask;
    bool made = CreateSurface(w, h, false);
    width = imageWidth;
    height = imageHeight;
    // A surface that could not be made waits for a restore.
    if (made)
        LoadFromMemory(w, h, reinterpret_cast<const uint32_t*>(pixels));
    FreePngPixels(pixels);
    return true;
}
