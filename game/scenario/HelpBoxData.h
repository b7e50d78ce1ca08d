#pragma once

#include <vector>

#include "core/base/String.h"
#include "core/graphics/Sprite.h"

// What a scene's help box shows: texts of the string table and pictures of
// the scene's help folder.
struct CHelpBoxData {
    TString label;
    TString headline;
    std::vector<TString> pages;
    std::vector<TSpritePtr> images;
    // The help box has been shown for this scenario in this run.
    bool shown = false;
    // The player closed it, or visited the scene with help off: what the
    // saved game keeps, so that a game closed over the box shows it again.
    bool read = false;
};
