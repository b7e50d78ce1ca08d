#pragma once
// How the scene model places and draws its pictures: a picture's own draw
// specification is set and the sprite drawn under an identity one, so that
// it keeps the place of its last drawing.

#include <cstdint>

#include "core/graphics/Sprite.h"

// Position (0, 0), alpha 1, scale 1, no flags.
const TDrawSpec& IdentitySpec();

// A picture centred at the position, with no flags, blended normally: a
// picture drawn adding never leaves the renderer adding for those after it.
TDrawSpec SceneSpec(const TVec2& position, float alpha, float scale);

// Centred on the picture whose top-left corner lies at (left, top): the
// texture's width and height halved are added. Alpha 1, scale 1.
TDrawSpec TopLeftSpec(const TTexturePtr& texture, float left, float top);

// Sets the sprite's own specification and draws it (with its children).
void DrawWithSpec(TSprite& sprite, const TDrawSpec& spec);

// The scale that fits the texture into a square of that side.
float FitScale(const TTexturePtr& texture, float side);
