/*
 * Keeps a darkness mask as a texture and has a lamp cone stamped into its pixels as the light
 * moves. Make and SetCone supply the two textures; while either is missing, MoveLight only records
 * the point.
 */
#include "game/scenes/museum/DarkFilter.h"

#include "game/scenes/ImageLock.h"
#include "game/scenes/museum/LightCone.h"

void DarkFilter::Make(const TString& picture, int32_t width, int32_t height)
{
    if (picture.Length() > 0) {
        mFilter = TTexture::Get(picture, 0);
        return;
    }
    mFilter = TTexture::CreateRenderTarget(width, height, true);
    // A new surface holds whatever the device gives: the room starts dark.
    TImageLock lock(mFilter);
    if (!lock.IsLocked())
        return;
    for (int32_t y = 0; y < lock.image.height; ++y) {
        // The stride counts pixels, not bytes: with a stride of 8, row 2 starts at pixel 16.
        uint32_t* row = lock.image.pixels + size_t(y) * size_t(lock.image.stride);
        for (int32_t x = 0; x < lock.image.width; ++x)
            row[x] = uint32_t(LightCone::kDarkness) << 24;
    }
}

void DarkFilter::MoveLight(TPoint point, bool lampOn)
{
    // Switching the lamp on at an unchanged point therefore stamps nothing until the point
    // changes.
    if (point == mLastPoint)
        return;
    if (lampOn && mFilter && mCone) {
        TImageLock filter(mFilter);
        TImageLock cone(mCone);
        if (filter.IsLocked() && cone.IsLocked())
            LightCone::Stamp(filter.image, cone.image, point, mLastPoint);
    }
    mLastPoint = point;
}

int32_t DarkFilter::AlphaAt(TPoint point) const
{
    TImageLock lock(mFilter);
    if (!lock.IsLocked() || point.x < 0 || point.y < 0 || point.x >= lock.image.width || point.y >= lock.image.height)
        return 0;
    return int32_t(lock.image.pixels[size_t(point.y) * size_t(lock.image.stride) + size_t(point.x)] >> 24);
}
