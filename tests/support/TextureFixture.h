#pragma once
// The real display on the soft device at 800 x 600, with image files made by
// the test and registered as memory files for the texture loader.

#include "core/graphics/Texture.h"
#include "tests/support/DisplayFixture.h"

#include <functional>
#include <string>
#include <vector>

class TextureFixture : public DisplayFixture {
protected:
    using TPixelAt = std::function<uint32_t(uint32_t x, uint32_t y)>;

    void SetUp() override;
    void TearDown() override;

    void AddFile(const std::string& name, std::string bytes);
    // An RGBA image (or RGB, its alpha dropped) of ARGB pixels.
    void AddPng(const std::string& name, uint32_t width, uint32_t height, const TPixelAt& argb, bool alpha = true);
    void AddJpeg(const std::string& name, uint32_t width, uint32_t height, const TPixelAt& argb);
    void AddJpeg2000(const std::string& name, uint32_t width, uint32_t height, const TPixelAt& argb);
    // The texture's image through Lock, rows of its width; empty when it
    // cannot be locked.
    static std::vector<uint32_t> Pixels(const TTexturePtr& texture);
    // Image files: a pattern that tells every pixel apart, opaque.
    static uint32_t Pattern(uint32_t x, uint32_t y) { return 0xFF000000u | (x * 40) << 16 | (y * 40) << 8 | 0x80; }

private:
    std::vector<std::string> mNames;
    std::vector<std::unique_ptr<std::string>> mBytes;
};
