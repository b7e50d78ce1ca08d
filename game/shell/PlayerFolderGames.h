#pragma once

#include <cstdint>
#include <vector>

#include "core/base/String.h"

// A saved game in the player folder, found by its file name: a player's
// name, "_" and a number (PlayerFileName), matched letter for letter.
struct TFolderGame {
    // Under "user:".
    TString fileName;
    // Where it is on the disk (PlayerFolderLocation).
    TString location;
    // The player the game names, or for a file written before games named
    // their player, the one its file name gives (PlayerNameOfFile), which
    // several names may give.
    TString playerName;
    bool nameWritten = false;
    // The mark the player's game keeps across renames; "" in a file written
    // before games had one.
    TString gameMark;
    // Whether it reads as a saved game; a damaged one is still its player's.
    bool whole = false;
    // When it was last written (nanoseconds since 1970; 0 when the system
    // cannot tell): of games that could each be one player's, the one saved
    // last is the player's.
    int64_t lastWritten = 0;
};

// What the start finds in the player folder: every saved game, whole ones
// before damaged ones (each in the order of their file names), and the games
// a delete marked before it was stopped ("<game>.deleted").
class TPlayerFolderGames {
public:
    // Reads the folder; nothing without one.
    static TPlayerFolderGames Read();

    const std::vector<TFolderGame>& Games() const { return mGames; }
    // The game of the file name, letter case included; null when no saved
    // game is there.
    const TFolderGame* Find(const TString& fileName) const;
    // Whether the game is the player's: the name it holds is theirs, or,
    // for a game of an earlier version, its file name is the one their name
    // gives, and no other of the names gives it.
    static bool IsGameOf(const TFolderGame& game, const TString& playerName, const std::vector<TString>& names);
    // Of games that could each be one player's, the one saved last; null
    // when none is, or two were written at one moment, so that nothing
    // tells which is theirs.
    static const TFolderGame* LastSaved(const std::vector<const TFolderGame*>& games);

    // Whether a delete that was stopped marked the game of the file name.
    bool IsMarkedDeleted(const TString& fileName) const;
    // Removes the marks of stopped deletes, the delete finished.
    void RemoveDeleteMarks();

private:
    std::vector<TFolderGame> mGames;
    // Where the games are whose delete was stopped.
    std::vector<TString> mDeleted;
};

// Where a file of the player folder is on the disk, by its name as written:
// a name that differs from another only in letter case is another file. ""
// without a folder, or for a name that would lead out of it.
TString PlayerFolderLocation(const TString& fileName);

// Whether the file system's look-up, which finds a name not there as
// written by one that differs only in letter case, leads nowhere but to
// the location itself: false while another file answers for its name, which
// must then be neither read, written nor removed as the location's.
bool IsOnlyFileAt(const TString& location);

// The name a delete gives a saved game before the players' list lets go of
// its player: a program stopped at any step leaves the player whole or
// wholly gone, as the start finishes a delete it finds marked.
TString DeleteMarkOf(const TString& location);
