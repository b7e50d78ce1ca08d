#pragma once

#include <cstdint>
#include <functional>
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
};

class TPlayersMemory;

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
    // Of games that could each be one player's, the one that is: the only
    // one, or the one the players' memory knows as their mark's game; null
    // when nothing tells which (never their files' times).
    static const TFolderGame* KnownOf(const std::vector<const TFolderGame*>& games, const TPlayersMemory& memory);
    // Takes the games the test holds out of the folder's games, and gives
    // them back: no player is led to them nor made of them.
    std::vector<TFolderGame> SetAside(const std::function<bool(const TFolderGame&)>& test);

    // Whether a delete that was stopped marked the game of the file name.
    bool IsMarkedDeleted(const TString& fileName) const;
    // Marks the game as a delete does, for RemoveDeleteMarks to remove it:
    // the delete of its player, stopped before it reached the game, goes on.
    bool MarkDeleted(const TFolderGame& game);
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
