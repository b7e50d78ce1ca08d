/*
 * Turns pixel functions into PNG, JPEG and JPEG 2000 files held in memory, and reads textures back
 * as packed rows. The Add methods for pictures encode first and then go through AddFile, which
 * keeps the bytes, notes the name and registers the file. TearDown erases the noted names.
 */
#include "tests/support/TextureFixture.h"

#include "core/files/MemoryFile.h"
#include "core/files/VirtualFiles.h"
#include "tests/core/support/ImageWriters.h"

void TextureFixture::SetUp()
{
    DisplayFixture::SetUp();
    OpenDisplay();
    ASSERT_TRUE(platform->SetDisplayMode(800, 600, false));
}

void TextureFixture::TearDown()
{
    // The names are erased while mBytes still holds the contents, as members are destroyed only
    // after TearDown.
    DisplayFixture::TearDown();
    for (const std::string& name : mNames)
        EraseFileName(name.c_str());
}

void TextureFixture::AddFile(const std::string& name, std::string bytes)
{
    // RegisterMemoryFile gets a raw address, so each string has its own heap object: when mBytes
    // grows, the pointers move but the strings do not.
    mBytes.push_back(std::make_unique<std::string>(std::move(bytes)));
    mNames.push_back(name);
    RegisterMemoryFile(name.c_str(), mBytes.back()->data(), mBytes.back()->size());
}

void TextureFixture::AddPng(const std::string& name, uint32_t width, uint32_t height, const TPixelAt& argb, bool alpha)
{
    AddFile(name, WriteArgbPng(width, height, argb, alpha));
}

void TextureFixture::AddJpeg(const std::string& name, uint32_t width, uint32_t height, const TPixelAt& argb)
{
    std::vector<uint8_t> samples;
    // Samples are interleaved red, green, blue, and the cast keeps the low byte of each shift:
    // 0xFF285080 gives 0x28, 0x50, 0x80.
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            for (int shift : {16, 8, 0})
                samples.push_back(uint8_t(argb(x, y) >> shift));
    AddFile(name, WriteJpeg(width, height, 3, samples, 100));
}

void TextureFixture::AddJpeg2000(const std::string& name, uint32_t width, uint32_t height, const TPixelAt& argb)
{
    TJ2kSpec spec;
    spec.width = width;
    spec.height = height;
    // Here each colour is a whole plane of its own, so the shift is the outer loop.
    for (int shift : {16, 8, 0}) {
        TJ2kComponent component;
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                component.samples.push_back(int32_t((argb(x, y) >> shift) & 0xFF));
        spec.components.push_back(component);
    }
    AddFile(name, WriteJpeg2000(spec));
}

std::vector<uint32_t> TextureFixture::Pixels(const TTexturePtr& texture)
{
    uint32_t* pixels = nullptr;
    uint32_t stride = 0;
    if (!texture || !texture->Lock(pixels, stride))
        return {};
    std::vector<uint32_t> image;
    for (int32_t y = 0; y < texture->GetHeight(); ++y)
        image.insert(image.end(), pixels + size_t(y) * stride, pixels + size_t(y) * stride + texture->GetWidth());
    texture->Unlock();
    return image;
}
