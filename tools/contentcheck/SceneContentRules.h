#pragma once

#include <string>
#include <vector>

#include "core/base/Rect.h"

class CGameScenario;

// The rules of a scene's content that its player relies on, checked on the
// scenario the game's loader made of a scene table. A findable item (one
// the item list may ask for: no "_shd" shadow, no box item, no scene
// object kept out of the lists) lies inside the play area, is at least
// 35 px across, has a list picture of its own, and keeps more than half of
// its solid pixels clear of the listed items drawn over it. Box items and
// places lie inside the play area too.
//
// "Across" is measured by area: the picture's box must hold at least as
// many pixels as a 35 px square, so a long thin item (a key, a quill) of
// 30 x 60 passes while a 30 x 30 one does not.
class TSceneContentRules {
public:
    static constexpr int kSmallestSide = 35;

    // Each broken rule as "SCENE ITEM: what", SCENE the scenario's name.
    // The play area is where the screen shows the scene: right of a
    // hidden-object scene's panel, above a mini-game's bar.
    static std::vector<std::string> Check(const CGameScenario& scenario, const TRect& playArea);
};
