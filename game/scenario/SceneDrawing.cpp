/*
 * Builds draw specifications and draws sprites with them. DrawWithSpec leaves the specification in
 * the sprite, so a later bounds query under IdentitySpec finds it where it was last drawn.
 */
#include "game/scenario/SceneDrawing.h"

#include <algorithm>

#include "core/graphics/Renderer.h"

const TDrawSpec& IdentitySpec()
{
    static const TDrawSpec identity(TVec2(0, 0), 1.0f, 1.0f, 0);
    return identity;
}

TDrawSpec SceneSpec(const TVec2& position, float alpha, float scale)
{
    TDrawSpec spec(position, alpha, scale, 0);
    spec.blendMode = TRenderer::kBlendNormal;
    return spec;
}

// A 64 by 32 texture at (10, 20) is centred at (42, 36); a null texture counts as 0 by 0.
TDrawSpec TopLeftSpec(const TTexturePtr& texture, float left, float top)
{
    const uint32_t w = texture ? uint32_t(texture->GetWidth()) : 0;
    const uint32_t h = texture ? uint32_t(texture->GetHeight()) : 0;
    return SceneSpec(TVec2(left + float(w) * 0.5f, top + float(h) * 0.5f), 1.0f, 1.0f);
}

void DrawWithSpec(TSprite& sprite, const TDrawSpec& spec)
{
    sprite.spec = spec;
    sprite.Draw(IdentitySpec(), -1);
}

// The longer side decides: 200 by 100 in a side of 50 gives 0.25.
float FitScale(const TTexturePtr& texture, float side)
{
    const int32_t longest = texture ? std::max(texture->GetWidth(), texture->GetHeight()) : 0;
    // A picture of no size has nothing to fit.
    return longest > 0 ? side / float(longest) : 1.0f;
}
