#pragma once
// Histories of a players' folder, played through the game's own start and
// its players' steps on the fake host's folder, each start checked against
// what must hold whatever came before. The steps are made by a generator
// (the shell tests' RapidCheck property, the fuzz harness's bytes); the
// history keeps what it needs of the past: the lists of earlier moments, the
// marks whose delete was asked for, what was told. Uses no test framework.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class TFakeFileSystem;

struct THistoryStep {
    enum class EKind : uint8_t {
        NewPlayer,     // a player of the names' table (which: the name)
        Choose,        // the player of that number becomes current
        Save,          // the current player's game saved, one key changed
        Delete,        // the current player deleted
        CopyGame,      // a player's game copied under a name of the table
        ForeignGame,   // another home's game of a name of the table
        EarlierGame,   // a game of an earlier layout of a name of the table
        RemoveList,    // "prefs.dat" removed
        RemoveCopy,    // "prefs.dat.backup" removed
        RemoveMemory,  // "players.memory" removed
        DamageList,    // "prefs.dat" cut short
        TwinList,      // a player's entry written twice in the list
        PutBackList,   // the list and its copy of an earlier moment put back
        Start,         // the game closed as a player closes it, and started
        Kill,          // the game killed, and started
        Count
    };
    EKind kind = EKind::Start;
    uint8_t which = 0;
    // Not 0: the program is killed after which - 1 changes of the disk
    // while it does the step (a player made, saved or deleted).
    uint8_t killAfter = 0;
};

// The step in words, for a history shown broken.
std::string ShowStep(const THistoryStep& step);
// The steps of bytes, three a step; for the fuzz harness.
std::vector<THistoryStep> StepsOfBytes(const uint8_t* data, size_t size);

class TPlayerHistory {
public:
    // Names of every letter case, of other scripts and at the length limit.
    static const std::vector<std::string>& Names();

    // On the fake host's player folder, which it empties; the game's
    // settings and game object made by the caller.
    TPlayerHistory(const std::string& folder, TFakeFileSystem& files);
    ~TPlayerHistory();

    // Plays the steps, then a start; "" while every start kept what must
    // hold, else the step and what broke.
    std::string Play(const std::vector<THistoryStep>& steps);
    int Starts() const { return mStarts; }

private:
    using TFiles = std::map<std::string, std::string>;

    std::string Step(const THistoryStep& step);
    // The profiles made as the game's start makes them, then checked.
    std::string Start();
    void Close(bool killed);
    void KeepList();
    std::string CheckStart(const TFiles& before, bool again);
    std::string CheckTold(const TFiles& after);
    void WriteGame(const std::string& file, const std::string& owner, const std::string& mark, bool withOwner);

    std::string mFolder;
    TFakeFileSystem& mFiles;
    bool mRunning = false;
    // The last step was a start that was not killed.
    bool mStartedLast = false;
    int mStarts = 0;
    int mCounter = 0;
    // The list and its copy at earlier moments.
    std::vector<std::pair<std::string, std::string>> mLists;
    // Marks whose delete was asked for, and those surely deleted.
    std::set<std::string> mDeleteAsked, mDeleted;
    // Files of the players whose delete was asked for.
    std::set<std::string> mDeleteAskedFiles;
    // Marks whose delete was asked for before the memory was removed: the
    // home may not know of it any more.
    std::set<std::string> mDeleteForgotten;
    // The file each mark's last whole save wrote.
    std::map<std::string, std::string> mSavedTo;
    // Marks of another home's games written beside this home's memory.
    std::set<std::string> mForeign;
    // What was told of a file (its bytes then) and of a player without a
    // game.
    std::map<std::string, std::string> mToldFiles;
    std::set<std::string> mToldWithout;
};
