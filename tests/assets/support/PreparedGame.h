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

struct TPreparedGame {
    std::string player;
    int32_t screen = -1;
    std::vector<std::pair<std::string, std::string>> keys;
    std::vector<SavedItem> inventory = {};
    std::vector<SavedItem> miniInventory = {};
};

// An item carried on the bar, by its name, its pictures and what a click on
// it does.
SavedItem Carried(const char* name, const char* sprite, const char* inventorySprite, const char* effect = "");
// A thing carried with the pictures of the scene it was found in
// ("scene/name"), as the inventory bar shows it.
SavedItem FoundIn(const char* scene, const char* name, const char* effect = "");

// Games resumed at a puzzle, made by hand with just the keys its screen
// reads (not where play leads; those are StoryStages'): the torn letter as
// the study's first-visit words leave it, and the restorer's easel with the
// blade carried.
extern const TPreparedGame kAtTheTornLetter;
extern const TPreparedGame kAtTheEasel;
