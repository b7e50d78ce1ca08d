#include "game/scenes/village/BoatWire.h"

#include "core/graphics/Texture.h"

TSpritePtr LoadBoatPicture(const TString& file, const TPoint& corner)
{
    const TTexturePtr texture = TTexture::Get(TString("images/sprites/") + file, 0);
    if (!texture)
        return nullptr;
    TSpritePtr picture = TSprite::Create(0, texture);
    picture->spec = TDrawSpec(TVec2(float(corner.x) + float(texture->GetWidth()) * 0.5f,
                                    float(corner.y) + float(texture->GetHeight()) * 0.5f),
                              1.0f, 1.0f, 0);
    picture->SetVisible(false);
    return picture;
}

CBoatWire::CBoatWire(const TWireEntry& entry) : name(entry.name), picture(LoadBoatPicture(entry.file, entry.corner)) {}
