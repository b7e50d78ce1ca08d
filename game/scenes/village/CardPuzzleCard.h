#pragma once

#include <cstdint>

#include "core/base/String.h"
#include "core/graphics/Sprite.h"

// One card's picture, big on the grid or small in the mini-game bar: its
// name (the file name, the same for a card's big and small picture and the
// name of its bar item), its suit, and its picture centred on its texture,
// none when the file did not load.
class CCardPuzzleCard {
public:
    CCardPuzzleCard(const TString& folder, const TString& name, int32_t suit);

    const TString name;
    const int32_t suit;
    TSpritePtr picture;
};
