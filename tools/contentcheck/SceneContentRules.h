#pragma once

#include <string>
#include <vector>

#include "core/base/Rect.h"

class CGameScenario;

// The rules of a scene's content that its player relies on, checked on the
// scenario the game's loader made of a scene table. A findable item (one
// the item list may ask for: no "_shd" shadow, no box item, no scene
// object kept out of the lists) lies inside the play area, has a list
// picture of its own, and keeps more than half of its solid pixels clear
// of the listed items drawn over it. Box items and places lie inside the
// play area too.
//
// The rules of the genre's search: a findable item keeps a solid area a
// click finds of at least a 35 px square (its solid pixels in view and not
// under a listed item drawn over it, counted, so that a long key of 25 x 60
// passes); it is tucked in, neither in plain view nor buried (the layers
// and items drawn over it hide a quarter to a half of it); and it is no
// bare line art (at least a third of its solid pixels lie inside its
// filled shapes, two pixels from any edge).
class TSceneContentRules {
public:
    static constexpr int kSmallestSide = 35;
    // Percent of an item's solid pixels.
    static constexpr int kLeastCover = 25;
    static constexpr int kMostCover = 50;
    static constexpr int kLeastFilled = 33;

    // Each broken rule as "SCENE ITEM: what", SCENE the scenario's name.
    // The play area is where the screen shows the scene: right of a
    // hidden-object scene's panel, above a mini-game's bar.
    static std::vector<std::string> Check(const CGameScenario& scenario, const TRect& playArea);
};
