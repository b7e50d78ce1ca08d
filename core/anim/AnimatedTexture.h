#pragma once

#include <cstdint>
#include <memory>

#include "core/anim/AnimatedTextureData.h"
#include "core/base/Rect.h"
#include "core/graphics/DrawSpec.h"
#include "core/graphics/Texture.h"

class TAnimatedTexture;
using TAnimatedTexturePtr = std::shared_ptr<TAnimatedTexture>;

// A texture whose image is a sheet of frames, read from an animation
// description (".xml" or ".anm") together with the script that plays them.
// One frame is current at a time and drawing draws only that frame; every
// user of a shared texture selects its own frame just before it draws.
class TAnimatedTexture : public TTexture {
public:
    TW_ASSET_CLASS(TAnimatedTexture, TTexture)

    explicit TAnimatedTexture(const TString& descriptionName);
    ~TAnimatedTexture() override;

    // The live texture of the same description, image and mask, or a new
    // one; empty when the description or the sheet cannot be loaded. A
    // non-empty image or mask replaces the one the description names.
    static TAnimatedTexturePtr Create(const TString& name, const TString& image, const TString& mask);
    // Asset maps load ".xml" and ".anm" names as animated textures.
    static void RegisterAssetKind();
    // "description:image:mask".
    static TString MakeAssetKey(const TString& name, const TString& image, const TString& mask);
    // The path up to and including its last "/" or "\".
    static TString DirectoryOf(const TString& path);
    // Empty unless the texture is an animated one.
    static TAnimatedTexturePtr CastFromTexture(const TTexturePtr& texture);

    // The current frame only: its registration point, transform, rectangle
    // of the sheet and alpha (see MakeDrawSpec); nothing without a frame.
    void Draw(const TDrawSpec& spec) override;
    // The current frame's size; 0 without one.
    int32_t GetWidth() const override;
    int32_t GetHeight() const override;

    int32_t GetFrameCount() const { return mData->GetFrameCount(); }
    int32_t GetCurrentFrame() const { return mData->currentFrame; }
    // -1 (none) up to the last frame; anything else is ignored.
    void SetCurrentFrame(int32_t n);
    // The frame's rectangle in the sheet; all zero when n is not a frame.
    TRect GetFrameRect(int32_t n) const;
    // The frame's registration point; (0, 0) when n is not a frame.
    void GetFrameOffset(int32_t n, int32_t& x, int32_t& y) const;
    // Null when n is not a frame.
    const TAnimFrame* GetFrame(int32_t n) const { return mData->GetFrame(n); }
    TString GetScript() const { return mData->script; }
    TString GetDirectory() const { return mData->directory; }
    const TAnimatedTextureData& GetData() const { return *mData; }

    // The drawing parameters of the current frame from the sheet: its
    // registration point as the origin unless one is given, its transform
    // before the given ones, its rectangle as the source (a given source
    // rectangle is taken within the frame), its alpha. False when there is
    // nothing to draw.
    bool MakeDrawSpec(const TDrawSpec& spec, TDrawSpec& frameSpec) const override;

private:
    bool Load(const TString& image, const TString& mask);
    bool ParseXml(const TString& path);
    bool ParseAnm(const TString& path);
    // The sheet, with its mask when there is one: looked for beside the
    // description first, then under its own name. Without a display there
    // are no pixels to load, but the sheet must still exist.
    bool LoadImage();

    std::unique_ptr<TAnimatedTextureData> mData;
};
