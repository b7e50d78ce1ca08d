/*
 * Hands out textures shared through the asset manager, draws them as quads in 2D and copies pixels
 * between them. Get, GetMasked and GetSimple each turn their arguments into a key and data flags
 * for Load, which returns the texture already held under that key or loads the picture. Pixels,
 * size and flags live in mData, which the platform creates; without it the object's own fields
 * hold size and flags, and drawing and copying do nothing. Draw and CopyPixels pass on a shared
 * pointer to the texture itself, so it must be owned by one.
 */
#include "core/graphics/Texture.h"

#include "core/graphics/Renderer.h"
#include "core/runtime/AssetManager.h"
#include "core/runtime/Platform.h"
#include "core/settings/Config.h"

#include <algorithm>
#include <cinttypes>
#include <utility>

namespace {

// A damaged picture is told by its decoder; one the asset tree lacks would
// leave a blank on the screen with nothing in the log.
void LogMissingPicture(const TString& fileName, const TString& maskName)
{
    // Names one file at most: the picture if it is absent, else the mask. An empty mask name means
    // no mask was asked for.
    TString missing;
    if (!ImageFileExists(fileName))
        missing = fileName;
    else if (maskName.Length() > 0 && !ImageFileExists(maskName))
        missing = maskName;
    else
        return;
    TAssetManager::LogOnce("TTexture::Get: No picture file found: %s", missing.CStr());
}

}  // namespace

TTexture::TTexture()
{
    // Without a platform mData stays null, so members test it before use.
    if (TPlatform* platform = TPlatform::GetInstance())
        mData.reset(platform->CreateTextureData());
}

TTexture::~TTexture()
{
    // An empty file name marks a texture that may be stored under its address. A later texture can
    // be given the same address, so the entry must not outlast this one.
    if (!mData || mData->fileName.Length() == 0)
        if (TAssetManager* assets = TAssetManager::GetInstance())
            assets->Erase(MakeRenderTargetKey(reinterpret_cast<uintptr_t>(this)));
}

// Backslashes become slashes, so both spellings of a path share one texture. With alpha and
// mipmap, "ui/a.png" gives "ui/a.png:a:m:tex".
TString TTexture::MakeAssetKey(const TString& name, bool alpha, bool mipmap, bool simple)
{
    TString key = name;
    key.Replace("\\", "/", TString::AllOccurrences);
    if (alpha)
        key += ":a";
    if (mipmap)
        key += ":m";
    if (simple)
        key += ":s";
    return key + ":tex";
}

// The number is written in hexadecimal without a prefix: 0x1a2b gives "1a2b:tex:r".
TString TTexture::MakeRenderTargetKey(uintptr_t number) { return TString::Format("%" PRIxPTR ":tex:r", number); }

// Gives null for a null asset, for one of another class and for one that no shared pointer owns.
// The class check is what makes the static cast valid.
TTexturePtr TTexture::CastFrom(TAsset* asset)
{
    if (!asset || !asset->IsKindOf(ClassId()))
        return nullptr;
    return std::static_pointer_cast<TTexture>(asset->weak_from_this().lock());
}

// An empty key stands for the texture's address, which is known only once it is made. Without an
// asset manager the texture is still returned, just not stored.
TTexturePtr TTexture::MakeStored(const TString& key)
{
    auto texture = std::make_shared<TTexture>();
    if (TAssetManager* assets = TAssetManager::GetInstance())
        assets->Store(key.Length() > 0 ? key : MakeRenderTargetKey(reinterpret_cast<uintptr_t>(texture.get())),
                      texture);
    return texture;
}

TTexturePtr TTexture::Load(const TString& key, uint8_t dataFlags, const TString& fileName, const TString& maskName)
{
    // A texture found here is returned as it is; the flags and file names passed in are not
    // applied to it.
    if (TAssetManager* assets = TAssetManager::GetInstance())
        if (TTexturePtr live = CastFrom(assets->Find(key).get()))
            return live;
    TTexturePtr texture = MakeStored(key);
    TTextureData* data = texture->mData.get();
    if (!data)
        return nullptr;
    data->flags = dataFlags;
    if (!data->LoadImageFile(fileName, maskName)) {
        // Null is returned for any failed load, but this logs only when a file is absent.
        LogMissingPicture(fileName, maskName);
        return nullptr;
    }
    return texture;
}

TTexturePtr TTexture::Get(const TString& fileName, uint32_t flags)
{
    // If both alpha flags are given, on wins; with neither, the picture decides.
    uint8_t dataFlags = (flags & kGetAlphaOn)    ? TTextureData::kAlpha
                        : (flags & kGetAlphaOff) ? 0
                                                 : TTextureData::kAlphaFromImage;
    if (flags & kGetMipmap)
        dataFlags |= TTextureData::kMipmap;
    return Load(MakeAssetKey(fileName, flags & kGetAlphaOn, flags & kGetMipmap, false), dataFlags, fileName, TString());
}

TTexturePtr TTexture::GetMasked(const TString& imageName, const TString& maskName, bool mipmap)
{
    // For "a.png" and "b.png" with mipmaps the key is "a.png:b.png:m:tex". Alpha is on for every
    // masked texture, so the key does not mention it.
    TString key = imageName + ":" + maskName + (mipmap ? ":m" : "") + ":tex";
    uint8_t dataFlags = TTextureData::kAlpha | (mipmap ? TTextureData::kMipmap : 0);
    return Load(key, dataFlags, imageName, maskName);
}

TTexturePtr TTexture::GetSimple(const TString& fileName)
{
    // The ":s" in the key keeps this texture apart from the one Get makes of the same file.
    return Load(MakeAssetKey(fileName, false, false, true), TTextureData::kSimple | TTextureData::kAlphaFromImage,
                fileName, TString());
}

TTexturePtr TTexture::CreateRenderTarget(int32_t width, int32_t height, bool alpha)
{
    // The empty key stores it under its address, and as no file name is set here, the destructor
    // finds that entry again.
    TTexturePtr texture = MakeStored(TString());
    TTextureData* data = texture->mData.get();
    // Sizes are checked before the casts below, which would turn -1 into 4294967295.
    if (!data || width <= 0 || height <= 0)
        return nullptr;
    data->flags = (alpha ? TTextureData::kAlpha : 0) | TTextureData::kMadeInMemory;
    if (!data->CreateSurface(uint32_t(width), uint32_t(height), true))
        return nullptr;
    return texture;
}

uint8_t TTexture::GetFlags() const { return mData ? mData->flags : mFlags; }

void TTexture::SetFlags(uint8_t flags)
{
    if (mData)
        mData->flags = flags;
    else
        mFlags = flags;
}

// Changes only the recorded size and creates no surface. Draw uses this size as its default source
// rectangle, so it also changes how much of the surface is shown.
void TTexture::SetSize(int32_t width, int32_t height)
{
    if (mData) {
        mData->width = uint32_t(width);
        mData->height = uint32_t(height);
    } else {
        mWidth = width;
        mHeight = height;
    }
}

int32_t TTexture::GetWidth() const { return mData ? int32_t(mData->width) : mWidth; }

int32_t TTexture::GetHeight() const { return mData ? int32_t(mData->height) : mHeight; }

void TTexture::Draw(const TDrawSpec& spec)
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (!mData || !renderer || !renderer->IsIn2d() || IsSimple())
        return;
    const TRect source =
        (spec.flags & TDrawSpec::kUseSourceRect) ? spec.sourceRect : TRect(0, 0, GetWidth(), GetHeight());
    const float w = float(source.right - source.left), h = float(source.bottom - source.top);
    // The quad is laid around the transform's origin: a 64 by 32 source starts at (-32, -16), or
    // at minus the given origin, counted from the source's top left corner.
    const TVec2 pivot = (spec.flags & TDrawSpec::kUseOrigin) ? -spec.origin : TVec2(-w / 2, -h / 2);
    TVec2 corners[4] = {pivot, pivot + TVec2(w, 0), pivot + TVec2(w, h), pivot + TVec2(0, h)};
    // The corners run top left, top right, bottom right, bottom left. Swapping their positions
    // while the texture coordinates stay put flips the picture within the same rectangle, even
    // with an origin off its centre.
    if (spec.flags & TDrawSpec::kMirrorY) {
        std::swap(corners[0].y, corners[2].y);
        std::swap(corners[1].y, corners[3].y);
    }
    if (spec.flags & TDrawSpec::kMirrorX) {
        std::swap(corners[0].x, corners[1].x);
        std::swap(corners[2].x, corners[3].x);
    }
    // Divides by the surface's size, which may exceed the picture's: 100 pixels of a surface 128
    // wide end at 0.78125.
    const float surfaceW = float(mData->surfaceWidth), surfaceH = float(mData->surfaceHeight);
    const TVec2 texCoords[2] = {TVec2(float(source.left) / surfaceW, float(source.top) / surfaceH),
                                TVec2(float(source.right) / surfaceW, float(source.bottom) / surfaceH)};
    TVertex vertices[4];
    BuildQuadVertices(TVec2(0, 0), vertices, corners, texCoords, spec.transform, spec.alpha, spec.color);

    if (IsEnabled("softwaretextureculling")) {
        TRect clip = renderer->GetClipRect();
        // A clip rectangle without width skips the test, and the quad is drawn.
        if (clip.left < clip.right) {
            const TRect viewport = renderer->GetViewport();
            // Moves the clip into the viewport's coordinates to match the vertices: a left edge of
            // 110 in a viewport starting at 100 becomes 10.
            clip = TRect(clip.left - viewport.left, clip.top - viewport.top, clip.right - viewport.left,
                         clip.bottom - viewport.top);
            float minX = vertices[0].position.x, maxX = minX, minY = vertices[0].position.y, maxY = minY;
            for (const TVertex& v : vertices) {
                minX = std::min(minX, v.position.x);
                maxX = std::max(maxX, v.position.x);
                minY = std::min(minY, v.position.y);
                maxY = std::max(maxY, v.position.y);
            }
            // Compares the box around all four corners, so a rotated quad is dropped only when its
            // whole box lies outside; one that just touches the edge is drawn. Returning here
            // leaves the renderer's texture and blend mode as they were.
            if (float(clip.right) < minX || maxX < float(clip.left) || float(clip.bottom) < minY ||
                maxY < float(clip.top))
                return;
        }
    }
    renderer->SetTexture(std::static_pointer_cast<TTexture>(weak_from_this().lock()));
    // A mode set here stays set after the draw.
    if (spec.blendMode != TDrawSpec::kKeepBlendMode)
        renderer->SetBlendMode(spec.blendMode);
    TVertexSet set;
    set.mode = TVertexSet::kLit;
    // Points at the local array, so the vertices last only until this method returns.
    set.vertices = vertices;
    set.count = 4;
    renderer->DrawVertices(TRenderer::kTriangleFan, set);
}

bool TTexture::MakeDrawSpec(const TDrawSpec& spec, TDrawSpec& drawn) const
{
    drawn = spec;
    return true;
}

void TTexture::DrawAt(float x, float y, float alpha, float scale, float angle, uint32_t flags)
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (!mData || !renderer || !renderer->IsIn2d())
        return;
    TDrawSpec spec(TVec2(x, y), alpha, scale, flags);
    spec.transform.Rotate(angle);
    Draw(spec);
}

void TTexture::CopyPixels(int32_t x, int32_t y, const TRect* sourceRect, const TTexturePtr& source)
{
    TRenderer* renderer = TRenderer::GetInstance();
    // No copying inside a draw block; without a renderer there is no block to respect and the copy
    // goes ahead.
    if (!mData || !source || !source->mData || (renderer && renderer->InDrawBlock()))
        return;
    TRect rect = sourceRect ? *sourceRect : TRect(0, 0, source->GetWidth(), source->GetHeight());
    // A point left of or above this texture moves the rectangle's start.
    if (x < 0) {
        // With x at -10 the first ten source columns fall outside, so left grows by 10. This must
        // come before x is set to 0.
        rect.left -= x;
        x = 0;
    }
    if (y < 0) {
        rect.top -= y;
        y = 0;
    }
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    // Within this texture's room after (x, y), and within the source.
    const int64_t roomRight = int64_t(rect.left) + GetWidth() - x, roomBottom = int64_t(rect.top) + GetHeight() - y;
    rect.right = int32_t(std::min<int64_t>({rect.right, GetWidth(), source->GetWidth(), roomRight}));
    rect.bottom = int32_t(std::min<int64_t>({rect.bottom, GetHeight(), source->GetHeight(), roomBottom}));
    // Also catches a target point beyond the right or bottom edge, where the room is negative.
    if (rect.left >= rect.right || rect.top >= rect.bottom)
        return;
    if (auto self = std::static_pointer_cast<TTexture>(weak_from_this().lock()))
        source->mData->CopyTo(x, y, &rect, std::move(self));
}

void TTexture::ReleaseResources()
{
    if (mData)
        mData->ReleaseSurface();
}

void TTexture::RestoreResources()
{
    if (mData)
        mData->Restore();
}

bool TTexture::Lock(uint32_t*& pixels, uint32_t& strideInPixels)
{
    // Without mData this returns false and leaves both outputs untouched.
    return mData && mData->Lock(pixels, strideInPixels);
}

void TTexture::Unlock()
{
    if (mData)
        mData->Unlock();
}

void TTexture::GetSurfaceSize(int32_t& width, int32_t& height) const
{
    if (!mData) {
        width = mWidth;
        height = mHeight;
        return;
    }
    // Rounds up to an even number. A width of 101 with an offset of 3 on both sides is 107, which
    // becomes 108; the size returned without mData is not rounded.
    auto even = [](int64_t value) { return int32_t((value + 1) & ~int64_t(1)); };
    width = even(int64_t(mData->width) + 2 * int64_t(int32_t(mData->offsetX)));
    height = even(int64_t(mData->height) + 2 * int64_t(int32_t(mData->offsetY)));
}

// The dot is there even without a mask: "a.png" alone gives "a.png.".
TString TTexture::GetSourceName() const { return mData ? mData->fileName + "." + mData->maskName : TString("."); }
