/*
 * Moves a spot of light over a dark filter picture by rewriting only the alpha of its pixels, so
 * their colours stay. The filter itself carries the state between calls: each stamp darkens what
 * the last one lit, then writes the cone's alpha at the new centre. The caller must therefore pass
 * the last stamped centre as the previous one, or old light remains.
 */
#include "game/scenes/museum/LightCone.h"

#include <algorithm>

namespace {

const TRect kPanel(13, 481, 206, 631);

uint32_t WithAlpha(uint32_t pixel, uint8_t alpha) { return (pixel & 0x00FFFFFFu) | (uint32_t(alpha) << 24); }

uint8_t AlphaOf(uint32_t pixel) { return uint8_t(pixel >> 24); }

// The cone's rectangle with its centre on the point.
TRect ConeAt(TPoint centre, const TLockedPixels& cone)
{
    const int32_t left = centre.x - cone.width / 2;
    const int32_t top = centre.y - cone.height / 2;
    return TRect(left, top, left + cone.width, top + cone.height);
}

bool Usable(const TLockedPixels& picture)
{
    // The stride counts pixels, not bytes, since rows are stepped through a 32-bit pointer.
    return picture.pixels && picture.width > 0 && picture.height > 0 && picture.stride >= picture.width;
}

}  // namespace

bool LightCone::InPanel(TPoint point) { return kPanel.Contains(point); }

void LightCone::Stamp(const TLockedPixels& filter, const TLockedPixels& cone, TPoint centre, TPoint previous)
{
    if (!Usable(filter) || !Usable(cone))
        return;
    const TRect whole(0, 0, filter.width, filter.height);
    const TRect lit = ConeAt(centre, cone);
    const TRect old = TRect::Intersect(ConeAt(previous, cone), whole);
    for (int32_t y = old.top; y < old.bottom; ++y) {
        uint32_t* row = filter.pixels + size_t(y) * size_t(filter.stride);
        for (int32_t x = old.left; x < old.right; ++x)
            if (!lit.Contains(TPoint(x, y)))
                row[x] = WithAlpha(row[x], kDarkness);
    }
    // The centre alone decides: inside the panel the whole cone goes dark, even where it reaches
    // outside.
    const bool dark = InPanel(centre);
    const TRect shown = TRect::Intersect(lit, whole);
    for (int32_t y = shown.top; y < shown.bottom; ++y) {
        uint32_t* row = filter.pixels + size_t(y) * size_t(filter.stride);
        // Offsets count from the unclipped rectangle: with its left at -20, filter column 0 reads
        // cone column 20.
        const uint32_t* coneRow = cone.pixels + size_t(y - lit.top) * size_t(cone.stride);
        for (int32_t x = shown.left; x < shown.right; ++x) {
            const uint8_t light = dark ? kDarkness : std::min(AlphaOf(coneRow[x - lit.left]), kDarkness);
            row[x] = WithAlpha(row[x], light);
        }
    }
}
