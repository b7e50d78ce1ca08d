#pragma once
// A story-free player that walks away at every moment of one change of the
// game: a carried thing spent, from the click that uses it until its effect
// has ended (a door opening, a glass's effect, a part laid, a flight), or a
// puzzle solved, from its solving move until the screen has moved on. A
// moment is a frame, or the reading of words that came up meanwhile.
//
// It plays its order (see StoryFreePlayer) until it meets a step of the
// change's task, where it keeps the game: closed, which saves it, and its
// player folder copied. From the game kept it plays on until a step of the
// task leads on; that step's last click is the change's click. It plays
// from the game kept once more, up to the click and on, moment by moment,
// until the screen changes or nothing has moved for a while: the change's
// moments, the ways of walking away open at each, and the keys it set.
// Then, for each moment and each way open there (the window's close and a
// Resume, the menu and a Resume), it plays from the game kept up to that
// moment, walks away, and plays on until the keys the change set hold: a
// dead end there, or the part of the story ending without them, fails the
// run, naming the moment and the way. A walk-away that leaves the game as
// an earlier one left it (the player folder a close wrote, the game a
// resume shows) is played on no further. Each play from the game kept
// repeats the same order, and must meet the change's click in the same
// state.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/assets/support/GameStateSnapshot.h"
#include "tests/assets/support/StoryFreePlayer.h"

class MomentsOfChangePlayer : public StoryFreePlayer {
protected:
    // Plays to the goal as PlayTo does, walking away at every moment of the
    // task's change (one in `every` moments, for a sample); the run says
    // "change never met: TASK" when its order reached the goal without it.
    void WalkAwayThroughTheChange(const TPlayGoal& goal, uint32_t seed, const std::string& task, uint32_t every = 1);
    // The moments walked away at, counted once for each way.
    int MomentsWalkedAway() const { return mWalkedAt; }

    void Click(int x, int y) override;
    void BeforeChangingStep(const std::string& task) override;
    void TaskLedOn(const std::string& task) override;
    bool PlayIsOver(bool goalReached) override;

private:
    enum class EPhase { Seeking, Trying, Measuring, Walking, Judging, Done };

    // Keeps the game as it is and plays on from it (by a throw).
    [[noreturn]] void KeepTheGame();
    // The game kept resumed, and play begun afresh there (by a throw).
    [[noreturn]] void PlayFromTheKeptGame();
    // The change's click, given by the player at once, and the change
    // measured or walked away from.
    void TakeOverTheClick(int x, int y);
    // Reads the words that came up, or lets a frame pass.
    void OneMoment();
    // The change played to its end: its moments, the ways open at each,
    // and the keys it set since the keys before its click.
    void Measure(const std::map<std::string, std::string>& keysBefore);
    void WalkAwayAtTheMoment();
    // On to the next walk-away, or done: play begins afresh (by a throw).
    [[noreturn]] void NextMoment();
    bool WonKeysHold();
    std::string MomentName() const;

    EPhase mPhase = EPhase::Seeking;
    std::string mTask;
    uint32_t mEvery = 1;
    std::string mKeptFolder;
    TWordsMemory mKeptWords;
    std::string mKeptProgress;
    // Since the game kept was resumed: the steps of the task, and the
    // clicks of the step under way.
    int mTaskSteps = 0;
    int mStepClicks = 0;
    // The change's click: the click of the task's step that led on.
    int mChangeStep = 0;
    int mChangeClick = 0;
    GameStateSnapshot mAtTheClick;
    int mMoments = 0;
    std::map<std::string, std::string> mWonKeys;
    // Each walk-away of the sample, by its moment and way, and the one
    // walked now.
    struct TWalk {
        int moment;
        EWalkAway way;
    };
    std::vector<TWalk> mWalks;
    size_t mNext = 0;
    int mWalkedAt = 0;
    // The player folders that closes left and the games that resumes
    // showed, each played on once.
    std::set<std::string> mFoldersLeft;
    std::vector<GameStateSnapshot> mGamesLeft;
};
