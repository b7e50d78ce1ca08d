#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/base/String.h"
#include "game/shell/ScenarioRecord.h"

class CGameItem;

// A carried item as the saved game holds it: the twelve fields of its scene
// table row, its list flag, and for the mini-game inventory its slot.
struct SavedItem {
    TString name;
    TString text;
    float x = 0, y = 0;
    TString spriteName;
    int32_t layer = 0;
    int32_t state = 0;
    int32_t inScene = 0;
    TString effect;
    TString bigSpriteName;
    TString dialogText;
    TString inventorySpriteName;
    bool notListed = false;
    int32_t miniSlot = -1;
};

// The contents of a saved game file: the progress keys with their values,
// and (unless the file was written without a game object) the scenario
// records, both inventories and the screen to resume at, twice (-1 where the
// file ends before them), then the help marks of the records, when any is
// set.
struct SavedGame {
    std::vector<std::pair<TString, TString>> keys;
    bool hasGame = false;
    std::vector<ScenarioRecord> records;
    std::vector<SavedItem> inventory;
    std::vector<SavedItem> miniInventory;
    int32_t screen = -1;
    int32_t screenAgain = -1;
};

// The file's bytes: little-endian 32-bit integers, strings as a byte count
// and the bytes, flags as 1 or 0, no header. The help marks follow the
// screens as a count and the ids of the scenarios marked, and only when a
// record is marked: an older reader stops before them.
std::vector<uint8_t> EncodeSavedGame(const SavedGame& game);

// Reads a whole file. Every count must be at least 0 and every string fit in
// the bytes left; the file may end after the keys, anywhere in the screens
// or right after them (no help marks); fewer than four bytes after the
// screens are not read. A help mark whose id no record has is dropped.
// False, with the reason, for a file that breaks the layout: game is then
// left as it was.
bool DecodeSavedGame(const uint8_t* data, size_t size, SavedGame& game, TString& error);

SavedItem SavedItemOf(const CGameItem& item);
// The carried item a saved one stands for, its pictures loaded.
std::unique_ptr<CGameItem> ItemOfSaved(const SavedItem& saved);
