/*
 * Sets a place's silhouette on the grid and tests points against it; without a texture no point is
 * inside.
 */
#include "game/scenes/village/CardPuzzleSlot.h"

#include "game/scenario/SceneDrawing.h"

namespace {

// The rectangle alone decides, not the picture's alpha.
constexpr int32_t kAnyPixel = -1;

}  // namespace

CCardPuzzleSlot::CCardPuzzleSlot(const TPoint& corner, const TTexturePtr& silhouette) : corner(corner)
{
    if (!silhouette)
        return;
    // The spec takes the middle: a corner x of 100 and a width of 60 give 130.
    this->silhouette = TSprite::Create(0, silhouette);
    this->silhouette->spec = TDrawSpec(TVec2(float(corner.x) + float(silhouette->GetWidth()) * 0.5f,
                                             float(corner.y) + float(silhouette->GetHeight()) * 0.5f),
                                       1.0f, 1.0f, 0);
}

bool CCardPuzzleSlot::Contains(const TPoint& point) const
{
    return silhouette && silhouette->HitTest(point, IdentitySpec(), kAnyPixel, -1);
}
