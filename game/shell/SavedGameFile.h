#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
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

// Whose game it is: the player's name exactly as the players' list holds it,
// and the mark of the player's game, made with their first game and kept
// across renames, so that a copy left by a rename is known as theirs.
struct SavedGameOwner {
    TString playerName;
    TString gameMark;
};

// The contents of a saved game file: the progress keys with their values,
// the scenario records (with their help marks), both inventories, the
// screen to resume at, twice (-1: none), the hint meter's charge (none in a
// file written before the file kept it) and the game's owner (none in a file
// written before games named their player).
struct SavedGame {
    std::vector<std::pair<TString, TString>> keys;
    std::vector<ScenarioRecord> records;
    std::vector<SavedItem> inventory;
    std::vector<SavedItem> miniInventory;
    int32_t screen = -1;
    int32_t screenAgain = -1;
    std::optional<float> hintCharge;
    std::optional<SavedGameOwner> owner;
};

// The file's bytes: the four letters "TWSC", the CRC-32 of everything after
// it, then the layout: the four letters "TWS3", then little-endian 32-bit
// integers, strings as a byte count and the bytes, flags as 1 or 0, floats
// by their bits. After the screens, the help marks: a count and the ids of
// the scenarios marked; then the hint charge, the player's name and the
// game's mark. The checksum tells any changed byte; the letters and the
// always-written count tell a whole file from one cut short, as in files
// written before the checksum: without them a file cut where the keys or the
// screens end would read as a shorter file of the same layout. A game
// without an owner is laid out as the files before the owner were, under the
// letters "TWS2", and one without a charge as the files before the charge,
// under "TWSG" (without its owner).
std::vector<uint8_t> EncodeSavedGame(const SavedGame& game);

// Reads a whole file or nothing. A file that holds a checksum must match it;
// one without it was written before it was, and is read by its layout alone.
// Every section must be there, every count at least 0, every string within
// the bytes left, the charge a number, and the file must end where its last
// section does. A layout with the letters "TWS2" was written before the
// owner, one with "TWSG" before the charge, and one without letters before
// them: it holds the same sections
// but the charge, its help marks only when one was set. A help mark whose id
// no record has is dropped. False, with the reason, for a file that breaks
// the layout or fails its checksum: game is then left as it was.
bool DecodeSavedGame(const uint8_t* data, size_t size, SavedGame& game, TString& error);

SavedItem SavedItemOf(const CGameItem& item);
// The carried item a saved one stands for, its pictures loaded.
std::unique_ptr<CGameItem> ItemOfSaved(const SavedItem& saved);
