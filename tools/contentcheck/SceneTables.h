#pragma once

#include <string>
#include <vector>

#include "tools/scenepictures/SceneTable.h"
#include "tools/scenepictures/SpriteOrigins.h"

// A scene table of the content sources with the origins of its screen's
// sprites.
struct TSourceScene {
    TSceneTable table;
    TSpriteOrigins origins;
    // The script's text.
    std::string text;
};

// Each scene table of the content sources (SOURCES/scripts/*.lua holding a
// "scenarioID"), in the scripts' name order; a script or table that cannot
// be read is one complaint, "file: what".
std::vector<TSourceScene> ReadSourceScenes(const std::string& sources, std::vector<std::string>& complaints);
