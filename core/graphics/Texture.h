#pragma once

#include <cstdint>
#include <memory>

#include "core/runtime/Asset.h"

// The asset through which an image reaches the screen, shared through
// TTexturePtr. It carries the image's size and its flag byte; the renderer
// asks it whether it is simple and how large it is.
class TTexture : public TAsset {
public:
    TW_ASSET_CLASS(TTexture, TAsset)

    // Flag bits
    // A plain pixel store that is never drawn through the renderer (the
    // cursor image); the renderer neither draws with it nor into it.
    static constexpr uint8_t kSimple = 0x10;

    uint8_t GetFlags() const { return mFlags; }
    void SetFlags(uint8_t flags) { mFlags = flags; }
    bool IsSimple() const { return (mFlags & kSimple) != 0; }

    // The image's size in pixels.
    virtual int32_t GetWidth() const;
    virtual int32_t GetHeight() const;
    void SetSize(int32_t width, int32_t height);

private:
    uint8_t mFlags = 0;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
};

using TTexturePtr = std::shared_ptr<TTexture>;
