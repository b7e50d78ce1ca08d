#pragma once

#include <string>
#include <vector>

#include "tools/scenepictures/SceneTable.h"
#include "tools/scenepictures/SpriteOrigins.h"

// One rule of picturetool for an item's picture: the line, and the
// picture it makes and the one it reads, both in the built asset tree.
struct TItemPictureRule {
    std::string text, output, input;
};

// The item pictures a scene table asks for, of the items whose sprites lie
// in the screen's own folder, images/sprites/SCREEN/, each once:
// - a list picture (50x50, named by the game's list naming rule) for each
//   item the game lists, from its sprite's best source;
// - the inventory picture (48x48) an item names in the screen's folder,
//   from the same;
// - a "_shd" sprite: the shadow silhouette of the sprite without "_shd".
std::vector<TItemPictureRule> ItemPictureRules(const TSceneTable& table, const TSpriteOrigins& origins);

// The screen picture laid together from the built pictures in ROOT as the
// game draws the scene at its start, as composer's source, and the pictures
// it lays: the background, the stills by their layer, then each background
// layer (but those the scene starts with hidden) with the items in the
// scene on it. Empty when the script names the
// screen's own picture, or the table places nothing. False, with
// "file:line: what" on the error output, for a picture not in ROOT or a
// window without its size.
bool ScreenComposition(const TSceneTable& table, const std::string& root, std::string& source,
                       std::vector<std::string>& pictures);
