#pragma once

#include <vector>

#include "core/base/String.h"
#include "core/graphics/Sprite.h"

class TLuaTable;

// One row of a "SplashList": a flat script list read eight cells at a time,
// a missing cell reading as empty. Photos of the opening sequence are rows
// too, with the picture's sprite; a movie's sprite is empty.
struct SplashEntry {
    static constexpr int kCells = 8;

    TString key;
    // A ".swf" movie or a picture; the opening sequence's folder.
    TString item;
    // A script opened at the end; the opening sequence's final item.
    TString nextScreen;
    TString closeName;
    // Script names separated by ",".
    TString preloadList;
    TString textConfig;
    TString music;
    TString sound;
    TSpritePtr sprite;

    // The rows of the list in order; a last row may be short.
    static std::vector<SplashEntry> ReadRows(const TLuaTable& list);
};
