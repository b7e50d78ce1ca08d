/*
 * Builds the sprite of one picture layer from the keys of a window style.
 */
#include "game/scenes/ImageLayer.h"

#include "core/graphics/Texture.h"
#include "core/windows/WindowStyle.h"

TSpritePtr MakeImageLayer(const TWindowStyle& style, const TImageLayerKeys& keys)
{
    const TString image = style.GetString(keys.image, "");
    if (image.Length() == 0)
        return nullptr;
    const float width = float(style.GetInt(keys.width, 0));
    const float height = float(style.GetInt(keys.height, 0));
    const float x = float(style.GetInt(keys.x, 0));
    const float y = float(style.GetInt(keys.y, 0));
    TSpritePtr sprite = TSprite::Create(0, TTexture::Get(image, 0));
    // The specification is given the centre, so half the size is added: left 10 and width 100 give
    // 60.
    sprite->spec = TDrawSpec(TVec2(x + width * 0.5f, y + height * 0.5f), 1.0f, 1.0f, 0);
    return sprite;
}
