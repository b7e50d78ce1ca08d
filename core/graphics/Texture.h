#pragma once
// The asset through which an image reaches the screen, shared through
// TTexturePtr. Textures are got by file name and load flags and shared
// through the asset manager under a key of both, so every user of one image
// with one set of flags holds the same texture. A texture owns its device
// image (TTextureData, made by the display in use) and forwards to it
// whatever touches pixels; it draws itself as a quad through the renderer.

#include "core/graphics/DrawSpec.h"
#include "core/graphics/TextureData.h"
#include "core/runtime/Asset.h"

#include <cstdint>
#include <memory>

class TTexture : public TAsset {
public:
    TW_ASSET_CLASS(TTexture, TAsset)

    // Flag bits
    static constexpr uint8_t kAlpha = TTextureData::kAlpha;
    // A plain pixel store that is never drawn through the renderer (the
    // cursor image); the renderer neither draws with it nor into it.
    static constexpr uint8_t kSimple = TTextureData::kSimple;
    static constexpr uint8_t kRenderTarget = TTextureData::kMadeInMemory;

    // Flags of Get
    static constexpr uint32_t kGetMipmap = 1;
    static constexpr uint32_t kGetAlphaOn = 2;
    static constexpr uint32_t kGetAlphaOff = 4;

    // With the device image of the platform's display, when there is one.
    TTexture();
    // A render target leaves the asset manager with it.
    ~TTexture() override;

    // The image file with its load flags (kGet...; without an alpha flag the
    // image decides). Empty when the image cannot be loaded. A texture that is
    // alive under the same name and flags is returned as it is.
    static TTexturePtr Get(const TString& fileName, uint32_t flags = 0);
    // The image with the mask's red channel as its alpha.
    static TTexturePtr GetMasked(const TString& imageName, const TString& maskName, bool mipmap);
    // A plain pixel store of the image file.
    static TTexturePtr GetSimple(const TString& fileName);
    // An empty texture to draw into; empty when its surface cannot be made.
    static TTexturePtr CreateRenderTarget(int32_t width, int32_t height, bool alpha);
    // The asset manager's key of a picture with these load flags: the name
    // with "/" for "\", then ":a", ":m", ":s" as asked, then ":tex".
    static TString MakeAssetKey(const TString& name, bool alpha, bool mipmap, bool simple);
    // The key of a texture without a file: its address, "%x:tex:r".
    static TString MakeRenderTargetKey(uintptr_t number);
    // The texture an asset is, sharing its ownership; empty for other kinds.
    static TTexturePtr CastFrom(TAsset* asset);
    // Asset maps load ".jpg", ".png" and ".jp2" names as textures.
    static void RegisterAssetKind();

    uint8_t GetFlags() const;
    // The flag byte and the image size, set directly (in the device image
    // when there is one).
    void SetFlags(uint8_t flags);
    void SetSize(int32_t width, int32_t height);
    bool IsSimple() const { return (GetFlags() & kSimple) != 0; }
    bool HasAlpha() const { return (GetFlags() & kAlpha) != 0; }

    // Draws the image as a quad with the drawing parameters, inside 2D drawing.
    virtual void Draw(const TDrawSpec& spec);
    // The drawing parameters Draw really uses under the given ones, which is
    // what a sprite measures; false when Draw draws nothing. A plain image
    // draws with the given ones as they are.
    virtual bool MakeDrawSpec(const TDrawSpec& spec, TDrawSpec& drawn) const;
    // Draws centred at (x, y), turned by the angle (radians).
    virtual void DrawAt(float x, float y, float alpha, float scale, float angle, uint32_t flags);
    // Copies the source texture's rectangle (null: all of it) to (x, y) of
    // this one; nothing while a frame or render target is open. The copy is
    // kept within both textures.
    virtual void CopyPixels(int32_t x, int32_t y, const TRect* sourceRect, const TTexturePtr& source);
    // The image's size in pixels.
    virtual int32_t GetWidth() const;
    virtual int32_t GetHeight() const;

    void ReleaseResources() override;
    void RestoreResources() override;
    // The pixels (alpha in the top byte, then red, green, blue) and their
    // row stride in pixels, until Unlock; false without a surface.
    bool Lock(uint32_t*& pixels, uint32_t& strideInPixels);
    void Unlock();
    // The image size with its margins on both sides, each rounded up to an
    // even number.
    void GetSurfaceSize(int32_t& width, int32_t& height) const;
    // The image file's name, empty without one.
    TString GetFileName() const { return mData ? mData->fileName : TString(); }
    // The image file's name, ".", the mask file's name.
    TString GetSourceName() const;
    // Null without a display.
    TTextureData* GetData() const { return mData.get(); }

private:
    // The texture of the key, alive or loaded now with these data flags.
    static TTexturePtr Load(const TString& key, uint8_t dataFlags, const TString& fileName, const TString& maskName);
    // A new texture stored in the asset manager under the key, or under its
    // render-target key when the key is empty.
    static TTexturePtr MakeStored(const TString& key);

    uint8_t mFlags = 0;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    std::unique_ptr<TTextureData> mData;
};
