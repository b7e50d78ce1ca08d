#pragma once

#include <span>

#include "core/base/String.h"

// A story of the game (a row of "SplashList" in scripts/splashwindow.lua
// whose picture has captions) and the progress key that keeps the reader's
// place in it: 1 the first caption, 0 a story not begun or read to its end.
struct TStoryCaption {
    const char* story;
    const char* key;
};

// Every story with captions, in the order the game tells them.
std::span<const TStoryCaption> StoryCaptions();
// The story's key; null for a name that is no story with captions (the
// opening pictures, a movie).
const char* StoryCaptionKey(const TString& story);
