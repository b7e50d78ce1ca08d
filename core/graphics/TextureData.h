#pragma once
// The device-side image of one texture: made by the display for the device
// in use (IPlatformImpl::CreateTextureData) and owned by its TTexture, which
// forwards to it whatever touches pixels. Pixels that cross this interface
// are 32-bit words with alpha in the top byte, then red, green and blue.

#include "core/base/String.h"

#include <cstdint>

class TTextureData {
public:
    // Flag bits
    static constexpr uint8_t kAlpha = 0x02;
    static constexpr uint8_t kAlphaFromImage = 0x04;  // the image decides kAlpha
    static constexpr uint8_t kSimple = 0x10;          // a plain pixel store, never drawn

    virtual ~TTextureData() = default;

    // Drops the device surface (the display is being torn down).
    virtual void ReleaseSurface() = 0;
    // Rebuilds the surface after the display was reset, from the file.
    virtual void Restore() = 0;
    // Writes width x height pixels, rows strideInPixels apart, into the surface.
    virtual bool LoadFromMemory(uint32_t strideInPixels, uint32_t rows, const uint32_t* pixels) = 0;
    // Makes the surface for an image of this size; false when none could be made.
    virtual bool CreateSurface(uint32_t width, uint32_t height, bool clear) = 0;
    // The surface's pixels and their row stride in pixels, until Unlock.
    virtual bool Lock(uint32_t*& pixels, uint32_t& strideInPixels) = 0;
    virtual void Unlock() = 0;

    // Loads a PNG image into this data: the file's size becomes the image
    // size, the surface the next power of two in each direction. The names
    // are kept for Restore. False when the file cannot be decoded.
    bool LoadImageFile(const TString& fileName, const TString& maskName);

    TString fileName;
    TString maskName;
    uint32_t width = 0, height = 0;
    uint32_t surfaceWidth = 0, surfaceHeight = 0;
    uint32_t offsetX = 0, offsetY = 0;
    uint8_t flags = 0;
};
