#pragma once
// The device-side image of one texture: made by the display for the device
// in use (IPlatformImpl::CreateTextureData) and owned by its TTexture, which
// forwards to it whatever touches pixels. Pixels that cross this interface
// are 32-bit words with alpha in the top byte, then red, green and blue
// (blue, green, red, alpha in memory), rows a given stride apart.

#include "core/base/Matrix.h"
#include "core/base/Rect.h"
#include "core/base/String.h"
#include "core/base/Vector.h"
#include "core/graphics/Vertex.h"

#include <cstdint>
#include <memory>

class TTexture;
using TTexturePtr = std::shared_ptr<TTexture>;

// The extensions of the pictures a texture is loaded from, in the order a
// name without one tries them.
inline constexpr const char* kPictureExtensions[] = {".png", ".jpg", ".jp2"};

class TTextureData {
public:
    // Flag bits
    static constexpr uint8_t kDrawable = 0x01;  // drawn into, with a depth buffer of its own
    static constexpr uint8_t kAlpha = 0x02;
    static constexpr uint8_t kAlphaFromImage = 0x04;  // the decoded image decides kAlpha
    static constexpr uint8_t kMipmap = 0x08;
    static constexpr uint8_t kSimple = 0x10;        // a plain pixel store, never drawn
    static constexpr uint8_t kSlow = 0x20;          // larger than 1024 allowed, kept in system memory
    static constexpr uint8_t kMadeInMemory = 0x80;  // made by size (render targets), no file

    // Largest side of a surface made from a file without kSlow.
    static constexpr uint32_t kMaxFastSide = 1024;

    virtual ~TTextureData() = default;

    // Drops the device surface (the display is being torn down).
    virtual void ReleaseSurface() = 0;
    // Rebuilds the surface after the display was reset: from the image and
    // mask files, or empty for a texture made by size.
    virtual void Restore() = 0;
    // Writes the image (width x height pixels, rows strideInPixels apart)
    // into the surface.
    virtual bool LoadFromMemory(uint32_t strideInPixels, uint32_t rows, const uint32_t* pixels) = 0;
    // Makes the surface for an image of this size, cleared when asked. The
    // surface may come out larger (surfaceWidth, surfaceHeight), the image
    // then lying offsetX, offsetY into it.
    virtual bool CreateSurface(uint32_t width, uint32_t height, bool clear) = 0;
    // Copies the rectangle (null: the whole image) of this surface to (x, y)
    // of the target's surface, or of the screen for an empty target.
    virtual void CopyTo(int32_t x, int32_t y, const TRect* sourceRect, TTexturePtr target) = 0;
    // Fills the surface with 0.
    virtual void Clear() = 0;
    // The surface's pixels and their row stride in pixels, until Unlock.
    virtual bool Lock(uint32_t*& pixels, uint32_t& strideInPixels) = 0;
    virtual void Unlock() = 0;

    // Loads an image file into this data. Options may follow the name after
    // a "?" ("slow", "simple", "alpha", "mipmap"); a name without an image
    // extension is tried with ".png", ".jpg" and ".jp2"; the mask's red
    // channel becomes the image's alpha. The names are kept for Restore.
    // False when the file cannot be found or decoded, or is too large.
    bool LoadImageFile(const TString& fileName, const TString& maskName);

    TString fileName;
    TString maskName;
    uint32_t width = 0, height = 0;
    uint32_t surfaceWidth = 0, surfaceHeight = 0;
    uint32_t offsetX = 0, offsetY = 0;
    uint8_t flags = 0;
};

// Whether the image of the name exists: the name (cut at its first "?") as it
// is, or with ".jp2", ".png" or ".jpg" appended.
bool ImageFileExists(const TString& name);

// The least power of two the value does not pass: the side of a surface
// whose image starts at its corner.
uint32_t PowerOfTwoAtLeast(uint32_t value);

// The four vertices of a textured quad. Each corner is transformed (and
// written back into corners), moved by offset, at depth 0.1 and rhw 0.5;
// texCoords holds the top-left and bottom-right texture coordinates, taken
// by the corners clockwise from the top left. Colour and alpha are clamped
// to 0..1.
void BuildQuadVertices(const TVec2& offset, TVertex vertices[4], TVec2 corners[4], const TVec2 texCoords[2],
                       const TMat3& transform, float alpha, const TVec4& colour);
