#pragma once
// A game prepared for a test to start from: the player's name and the saved
// game's progress keys that differ from a new game's, resumed at the
// screen, with the items the player carries on the inventory bar and in the
// mini-game bar.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/shell/SavedGameFile.h"

// Progress keys by name, each with its value as the saved game holds it;
// of a key given twice, the later holds.
using TKeys = std::vector<std::pair<std::string, std::string>>;

struct TPreparedGame {
    std::string player;
    int32_t screen = -1;
    TKeys keys;
    std::vector<SavedItem> inventory = {};
    std::vector<SavedItem> miniInventory = {};
};

// An item carried on the bar, by its name, its pictures and what a click on
// it does.
SavedItem Carried(const char* name, const char* sprite, const char* inventorySprite, const char* effect = "");
// A thing carried with the pictures of the scene it was found in
// ("scene/name"), as the inventory bar shows it.
SavedItem FoundIn(const char* scene, const char* name, const char* effect = "");
// A piece of the Ixtlacoya show carried from the reception, where it is
// found.
SavedItem ShowPiece(const char* name);

// The story of a new game read and the chapter map's letter closed.
inline const TKeys kStoryBegun = {{"StartingLetter", "1"}, {"StartingLetterClose", "1"}};

// The keys with more set after them.
TKeys With(TKeys keys, const TKeys& more);
// The game of a stage resumed at another screen, more keys set after its
// own.
TPreparedGame At(const TPreparedGame& stage, int32_t screen, const TKeys& more = {});

// Games resumed at a puzzle, made by hand with just the keys its screen
// reads (not where play leads; those are StoryStages'): the torn letter as
// the study's first-visit words leave it, and the restorer's easel with the
// blade carried.
extern const TPreparedGame kAtTheTornLetter;
extern const TPreparedGame kAtTheEasel;
