#pragma once
// The asset through which an image reaches the screen, shared through
// TTexturePtr. It carries the image's size and its flag byte, and owns its
// device image (TTextureData, made by the display in use) for whatever
// touches pixels. Only the plain pixel stores of the cursor images are
// loaded from files so far.

#include "core/graphics/TextureData.h"
#include "core/runtime/Asset.h"

#include <cstdint>
#include <memory>

class TTexture;
using TTexturePtr = std::shared_ptr<TTexture>;

class TTexture : public TAsset {
public:
    TW_ASSET_CLASS(TTexture, TAsset)

    // Flag bits
    static constexpr uint8_t kAlpha = TTextureData::kAlpha;
    // A plain pixel store that is never drawn through the renderer (the
    // cursor image); the renderer neither draws with it nor into it.
    static constexpr uint8_t kSimple = TTextureData::kSimple;

    // With the device image of the platform's display, when there is one.
    TTexture();
    ~TTexture() override;

    // A plain pixel store of the picture file (a PNG), shared under the
    // name's simple key; empty when the picture cannot be loaded.
    static TTexturePtr GetSimple(const TString& fileName);
    // The asset manager's key of a picture with these load flags: the name
    // with "/" for "\", then ":a", ":m", ":s" as asked, then ":tex".
    static TString MakeAssetKey(const TString& name, bool alpha, bool mipmap, bool simple);

    uint8_t GetFlags() const { return mFlags; }
    void SetFlags(uint8_t flags) { mFlags = flags; }
    bool IsSimple() const { return (mFlags & kSimple) != 0; }
    bool HasAlpha() const { return (mFlags & kAlpha) != 0; }

    // The image's size in pixels.
    virtual int32_t GetWidth() const;
    virtual int32_t GetHeight() const;
    void SetSize(int32_t width, int32_t height);

    // The device image; null without a display.
    TTextureData* GetData() const { return mData.get(); }

    void ReleaseResources() override;
    void RestoreResources() override;
    // The pixels (alpha in the top byte, then red, green, blue) and their
    // row stride in pixels, until Unlock; false without a device image.
    bool Lock(uint32_t*& pixels, uint32_t& strideInPixels);
    void Unlock();

private:
    uint8_t mFlags = 0;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    std::unique_ptr<TTextureData> mData;
};
