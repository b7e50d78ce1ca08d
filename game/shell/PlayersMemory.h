#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/base/String.h"

// What the players' start remembers beside the list of players, in a file of
// its own in the player folder ("players.memory"), so that neither a list put
// back from an earlier moment nor a copy of a game in the folder can undo it:
// every game mark this home made, with the player and the file it was last
// known by, the marks whose player was deleted (a delete is final), and what
// the last start told the player (a thing is told once, and again only when
// it changed). Written whole (a temporary file renamed over it) and only when
// it changed; read with every length checked. A memory that is missing or
// does not read knows nothing, and the start decides as it would without it.
class TPlayersMemory {
public:
    struct TMark {
        TString mark;
        TString playerName;
        TString fileName;
        bool deleted = false;
    };

    static constexpr const char* kFileName = "players.memory";

    // The memory of the player folder; an empty one without a file, or when
    // the file does not read (logged).
    static TPlayersMemory Read();
    // Writes it when it changed since it was read or written; false when the
    // write failed.
    bool Save();
    // Whether a memory was read, or has been written.
    bool IsKnown() const { return mKnown; }

    // This home's mark, deleted or not; null for another home's.
    const TMark* Find(const TString& mark) const;
    // Remembers the mark as the player's and their game's file, unless it was
    // deleted.
    void Remember(const TString& mark, const TString& playerName, const TString& fileName);
    // The mark's player was deleted; a game file of no mark (an earlier
    // layout's) is remembered deleted by its file name.
    void ForgetPlayer(const TString& mark, const TString& playerName, const TString& fileName);
    bool IsDeletedMark(const TString& mark) const;
    bool IsDeletedFile(const TString& fileName) const;

    // What the last start told, each thing as a text of its own; a start
    // that tells nothing new writes nothing.
    bool WasTold(const std::string& told) const { return mTold.count(told) > 0; }
    void SetTold(std::set<std::string> told);

    // The memory's bytes, and the memory read from bytes: false (the memory
    // left empty) for anything but a whole memory.
    std::vector<uint8_t> Encode() const;
    static bool Decode(const uint8_t* data, size_t size, TPlayersMemory& memory);

private:
    std::vector<TMark> mMarks;
    // Files of no mark whose player was deleted.
    std::set<std::string> mDeletedFiles;
    std::set<std::string> mTold;
    bool mKnown = false;
    bool mChanged = false;
};
