/*
 * Loads one card's picture from the folder and name joined, and sets its spec to half the
 * texture's size; a missing texture leaves the picture null.
 */
#include "game/scenes/village/CardPuzzleCard.h"

#include "core/graphics/Texture.h"

CCardPuzzleCard::CCardPuzzleCard(const TString& folder, const TString& name, int32_t suit) : name(name), suit(suit)
{
    const TTexturePtr texture = TTexture::Get(folder + name, 0);
    if (!texture)
        return;
    picture = TSprite::Create(0, texture);
    picture->spec =
        TDrawSpec(TVec2(float(texture->GetWidth()) * 0.5f, float(texture->GetHeight()) * 0.5f), 1.0f, 1.0f, 0);
}
