#pragma once
// A picture asset: its device image (TTextureData, made by the display in
// use) and the way it is found by file name and shared through the asset
// manager. Only the plain pixel stores of the cursor images are made here.

#include "core/graphics/TextureData.h"
#include "core/runtime/Asset.h"

#include <memory>

class TTexture;
using TTexturePtr = std::shared_ptr<TTexture>;

class TTexture : public TAsset {
public:
    TW_ASSET_CLASS(TTexture, TAsset)

    TTexture();
    ~TTexture() override;

    // A plain pixel store of the picture file (a PNG), never drawn by the
    // renderer: the cursor images. Shared under the name's simple key; empty
    // when the picture cannot be loaded.
    static TTexturePtr GetSimple(const TString& fileName);
    // The asset manager's key of a picture with these load flags: the name
    // with "/" for "\", then ":a", ":m", ":s" as asked, then ":tex".
    static TString MakeAssetKey(const TString& name, bool alpha, bool mipmap, bool simple);

    void ReleaseResources() override;
    void RestoreResources() override;

    uint32_t GetWidth() const { return mData ? mData->width : 0; }
    uint32_t GetHeight() const { return mData ? mData->height : 0; }
    bool HasAlpha() const { return mData && (mData->flags & TTextureData::kAlpha); }
    // The pixels and their row stride (in pixels) until Unlock.
    bool Lock(uint32_t*& pixels, uint32_t& strideInPixels);
    void Unlock();

private:
    std::unique_ptr<TTextureData> mData;
};
