#include "tests/assets/story/support/MomentsOfChangePlayer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>

#include <gtest/gtest.h>

#include "core/windows/WindowManager.h"
#include "game/shell/GameMain.h"
#include "host/window/WinConstants.h"
#include "tests/assets/solver/SettlingBox.h"

namespace {

// The ways a player walks away at each moment of a change: those that
// take the game down and bring it back.
constexpr EWalkAway kWays[] = {EWalkAway::ByClosing, EWalkAway::ByTheMenu};

// A change has ended once nothing has moved for five seconds; none lasts
// more than a minute.
constexpr int kQuietMoments = 300;
constexpr int kMostMoments = 3600;

void CopyFolder(const std::string& from, const std::string& to)
{
    std::filesystem::remove_all(to);
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

// What a close left in the player folder: each file's name and bytes, but
// the log's.
std::string FolderContents(const std::string& folder)
{
    std::string contents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name.rfind("logfile", 0) == 0)
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        contents += entry.path().string() + "\n" +
                    std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()) + "\n";
    }
    return contents;
}

}  // namespace

void MomentsOfChangePlayer::WalkAwayThroughTheChange(const TPlayGoal& goal, uint32_t seed, const std::string& task,
                                                     uint32_t every)
{
    mTask = task;
    mEvery = every;
    mKeptFolder = outputFolder + "/kept";
    PlayTo(goal, seed);
    if (mPhase == EPhase::Seeking || mPhase == EPhase::Trying)
        std::printf("change never met: %s\n", task.c_str());
    else
        std::printf("the change %s has %d moments and %zu walk-aways, setting%s\n", task.c_str(), mMoments,
                    mWalks.size(), mWonKeys.empty() ? " no key" : "");
    for (const auto& [key, value] : mWonKeys)
        std::printf("  %s=%s\n", key.c_str(), value.c_str());
    std::printf("the walk-aways left %zu player folders and %zu games played on\n", mFoldersLeft.size(),
                mGamesLeft.size());
    // What `make explore` sums up.
    std::printf("walked away at %d moments of change\n", mWalkedAt);
}

void MomentsOfChangePlayer::BeforeChangingStep(const std::string& task)
{
    if (task != mTask || mPhase == EPhase::Judging || mPhase == EPhase::Done)
        return;
    // Kept where the task was first met, and again where it is met after
    // play won something since: the change's click comes soon after.
    if (mPhase == EPhase::Seeking ||
        (mPhase == EPhase::Trying && GameStateSnapshot::Take().Progress() != mKeptProgress))
        KeepTheGame();
    ++mTaskSteps;
    mStepClicks = 0;
}

void MomentsOfChangePlayer::Click(int x, int y)
{
    // A click on words is the player reading them, not a step's.
    if (StepTask() == mTask && !Dialog() &&
        (mPhase == EPhase::Trying || mPhase == EPhase::Measuring || mPhase == EPhase::Walking)) {
        ++mStepClicks;
        if (mPhase != EPhase::Trying && mTaskSteps == mChangeStep && mStepClicks == mChangeClick) {
            TakeOverTheClick(x, y);
            return;
        }
    }
    StoryFreePlayer::Click(x, y);
}

void MomentsOfChangePlayer::TaskLedOn(const std::string& task)
{
    if (task != mTask || mPhase != EPhase::Trying)
        return;
    mChangeStep = mTaskSteps;
    mChangeClick = mStepClicks;
    mPhase = EPhase::Measuring;
    PlayFromTheKeptGame();
}

bool MomentsOfChangePlayer::PlayIsOver(bool goalReached)
{
    switch (mPhase) {
    case EPhase::Judging:
        if (WonKeysHold())
            NextMoment();
        // The story may go on without what the change won: the player
        // never has it again.
        if (goalReached) {
            std::string keys;
            for (const auto& [key, value] : mWonKeys)
                keys += " " + key + "=" + value;
            DeadEnd("this part of the story ended, and what the change won never came again:" + keys);
            mPhase = EPhase::Done;
        }
        return goalReached;
    case EPhase::Measuring:
    case EPhase::Walking:
        if (goalReached) {
            ADD_FAILURE() << "the play from the game kept reached its goal without the click of " << mTask;
            mPhase = EPhase::Done;
        }
        return goalReached;
    case EPhase::Done:
        return true;
    case EPhase::Seeking:
    case EPhase::Trying:
        break;
    }
    return goalReached;
}

void MomentsOfChangePlayer::KeepTheGame()
{
    CloseAndResume([this] {
        CopyFolder(UserFolder(), mKeptFolder);
        return true;
    });
    mKeptWords = Words();
    mKeptProgress = GameStateSnapshot::Take().Progress();
    mPhase = EPhase::Trying;
    PlayFromTheKeptGame();
}

void MomentsOfChangePlayer::PlayFromTheKeptGame()
{
    if (mPhase != EPhase::Trying)
        CloseAndResume([this] {
            CopyFolder(mKeptFolder, UserFolder());
            return true;
        });
    mTaskSteps = 0;
    SetPlayContext("");
    PlayAfresh(mKeptWords);
    throw TWalkedAway{};
}

void MomentsOfChangePlayer::TakeOverTheClick(int x, int y)
{
    const GameStateSnapshot before = GameStateSnapshot::Take();
    if (mPhase == EPhase::Measuring) {
        mAtTheClick = before;
    } else if (before != mAtTheClick) {
        ADD_FAILURE() << "the play from the game kept met the click of " << mTask << " in another state:\n"
                      << mAtTheClick.Diff(before);
        mPhase = EPhase::Done;
        throw TWalkedAway{};
    }
    // What the change won is told from the keys before its click: the
    // click itself may set them, on the frame that takes it.
    const std::map<std::string, std::string> keysBefore = ProgressKeys();
    // The first moment is the frame that takes the button's release.
    Press(x, y);
    Post(WM_LBUTTONUP, 0, MakePointLParam(x, y));
    Passes(1);
    if (mPhase == EPhase::Measuring) {
        Measure(keysBefore);
        if (mWalks.empty()) {
            mPhase = EPhase::Done;
            throw TWalkedAway{};
        }
        mPhase = EPhase::Walking;
        mNext = 0;
        PlayFromTheKeptGame();
    }
    WalkAwayAtTheMoment();
}

void MomentsOfChangePlayer::OneMoment()
{
    if (Dialog() && !BoxStillSettling(*Manager().GetRootWindow()))
        CloseTopDialog();
    else
        Passes(1);
}

void MomentsOfChangePlayer::Measure(const std::map<std::string, std::string>& keysBefore)
{
    CGameMain* game = CGameMain::GetInstance();
    const int32_t screen = game->GetActualScreen();
    const auto look = [&] { return std::make_tuple(GameStateSnapshot::Take(), game->GetActualScreen(), Dialog()); };
    std::vector<std::vector<EWalkAway>> openWays;
    const auto noteTheWays = [&] {
        openWays.emplace_back();
        for (EWalkAway way : kWays)
            if (CanWalk(way))
                openWays.back().push_back(way);
    };
    noteTheWays();
    auto last = look();
    int lastChange = 0;
    int screenChange = 0;
    // The change has ended where the screen moves on, or once nothing has
    // moved for a while; what it won is told once nothing moves.
    for (int moment = 1; moment - lastChange <= kQuietMoments && moment <= kMostMoments && Running(); ++moment) {
        OneMoment();
        const auto now = look();
        if (now != last)
            lastChange = moment;
        last = now;
        if (!screenChange || moment == screenChange + 1)
            noteTheWays();
        if (!screenChange && std::get<1>(now) != screen)
            screenChange = moment;
    }
    mMoments = (screenChange ? screenChange : lastChange) + 1;
    // A button's click reaches the game on the frame after the moment: the
    // frame that moves the screen on, or words that open on it, take it as
    // they would a player's, so its way was not open at the moment.
    const auto heldOn = [&](size_t moment, EWalkAway way) {
        const std::vector<EWalkAway>& ways = openWays[moment];
        return int(moment) != screenChange && std::find(ways.begin(), ways.end(), way) != ways.end();
    };
    for (size_t moment = 0; moment + 1 < openWays.size(); ++moment)
        std::erase_if(openWays[moment],
                      [&](EWalkAway way) { return way != EWalkAway::ByClosing && !heldOn(moment + 1, way); });
    for (int moment = 0; moment < mMoments; moment += int(mEvery))
        for (EWalkAway way : openWays[size_t(moment)])
            mWalks.push_back({moment, way});
    for (const auto& [key, value] : ProgressKeys())
        if (value == "1" && keysBefore.count(key) && keysBefore.at(key) != value)
            mWonKeys[key] = value;
}

void MomentsOfChangePlayer::WalkAwayAtTheMoment()
{
    const TWalk& walk = mWalks[mNext];
    for (int passed = 0; passed < walk.moment && Running(); ++passed)
        OneMoment();
    // A close that leaves the player folder as an earlier one left it
    // leads where that one led.
    bool leftAsBefore = false;
    const bool walked = WalkAwayKeepingFinds(walk.way, MomentName(), [&] {
        leftAsBefore = !mFoldersLeft.insert(FolderContents(UserFolder())).second;
        return !leftAsBefore;
    });
    ++mWalkedAt;
    if (leftAsBefore)
        NextMoment();
    if (!walked) {
        ADD_FAILURE() << "the player could not walk away " << MomentName() << ", as the first play did";
        mPhase = EPhase::Done;
        throw TWalkedAway{};
    }
    const GameStateSnapshot left = GameStateSnapshot::Take();
    if (std::find(mGamesLeft.begin(), mGamesLeft.end(), left) != mGamesLeft.end())
        NextMoment();
    mGamesLeft.push_back(left);
    SetPlayContext(" after walking away " + MomentName());
    mPhase = EPhase::Judging;
    throw TWalkedAway{};
}

void MomentsOfChangePlayer::NextMoment()
{
    if (++mNext == mWalks.size()) {
        mPhase = EPhase::Done;
        throw TWalkedAway{};
    }
    mPhase = EPhase::Walking;
    PlayFromTheKeptGame();
}

bool MomentsOfChangePlayer::WonKeysHold()
{
    for (const auto& [key, value] : mWonKeys)
        if (GameState(key) != value)
            return false;
    return true;
}

std::string MomentsOfChangePlayer::MomentName() const
{
    const TWalk& walk = mWalks[mNext];
    return std::string(WalkAwayName(walk.way)) + " at moment " + std::to_string(walk.moment) + " of " +
           std::to_string(mMoments) + " of " + mTask;
}
