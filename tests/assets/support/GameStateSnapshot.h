#pragma once
// What a save and a resume must keep of a running game, read from the game
// itself: the progress keys that the saved game holds with their values,
// both inventories item by item, and the item states of every scenario the
// game keeps with whether its help box has been opened (a loaded scenario
// as it is now, any other as its record holds it), with the screen the
// player is on. Two snapshots compare entry
// by entry; a mismatch reads as one line per entry that differs.

#include <map>
#include <string>

struct SavedGame;

class GameStateSnapshot {
public:
    // The running game's state, read in the test's turn; empty without a
    // game object.
    static GameStateSnapshot Take();

    bool operator==(const GameStateSnapshot& other) const { return mEntries == other.mEntries; }
    bool operator!=(const GameStateSnapshot& other) const { return !(*this == other); }

    // One line "what: before -> after" for each entry that differs ("none"
    // where a side lacks it); empty when none does.
    std::string Diff(const GameStateSnapshot& after) const;

    // The saved game's progress keys and both inventories as entries (its
    // scenario records and screen left out).
    static GameStateSnapshot Of(const SavedGame& saved);
    // The entries whose names begin with the prefix ("key ", "mini-inventory
    // ") as the other snapshot has them.
    void TakeEntriesFrom(const GameStateSnapshot& other, const std::string& prefix);

    // The value of an entry ("key ChapterID", "inventory 0", "scenario
    // 10013", "scenario 10013 item 04"); "" when the snapshot lacks it.
    std::string Entry(const std::string& name) const;
    size_t Size() const { return mEntries.size(); }

    // What play has won so far, one line an entry: the progress keys, what
    // is carried and each scenario's counts, without the screen and the
    // items' flights.
    std::string Progress() const;

private:
    std::map<std::string, std::string> mEntries;
};
