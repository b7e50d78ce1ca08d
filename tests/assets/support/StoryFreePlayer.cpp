#include "tests/assets/support/StoryFreePlayer.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>
#include <sstream>

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "game/maps/GameMaps.h"
#include "game/maps/MapsWnd.h"
#include "game/overlay/InventoryWindow.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/UseablePlace.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/ScenarioRecord.h"
#include "game/shell/ScreenTable.h"
#include "tests/assets/solver/SceneSolver.h"
#include "tests/assets/solver/ScreenPuzzles.h"
#include "tests/assets/support/GameStateSnapshot.h"
#include "tests/assets/support/PlayedClaimState.h"

namespace {

// The task of a step while it is taken, however the step ends.
class TStepUnderWay {
public:
    TStepUnderWay(std::string& current, const std::string& task) : mCurrent(current) { mCurrent = task; }
    ~TStepUnderWay() { mCurrent.clear(); }
    TStepUnderWay(const TStepUnderWay&) = delete;
    TStepUnderWay& operator=(const TStepUnderWay&) = delete;

private:
    std::string& mCurrent;
};

// Steps in all, and steps without the game moving on, before a run counts
// as going round in circles.
constexpr int kMostSteps = 4000;
constexpr int kMostIdleSteps = 120;
// A player's pause after a click that uses a thing or takes a way.
constexpr int kPauseAfterAUseOrWay = 70;
// How long a new page of the item list may take to fill.
constexpr int kItemPageRefillPasses = 400;
// How long a screen that offers nothing and no map is given to lead on by
// itself (a prize's flight and the words after it).
constexpr int kBareScreenLeadOnPasses = 600;
// How long a player looks on before leaving a screen by the map: a
// prize handed over takes two seconds to reach the inventory.
constexpr int kHandOverPasses = 180;
// How long a click on a map's place or a way is given to change screen.
constexpr int kWayPasses = 90;

// What was tried anywhere is noted under this screen.
constexpr int32_t kAnyScreen = -2;
// The steps a dead end's failure tells.
constexpr size_t kStepsTold = 30;
// The boxes read as play ends, at most, for the words in them to be told.
constexpr int kBoxesReadAtTheEnd = 8;

const char* MomentName(WalkthroughDriver::EMoment moment)
{
    switch (moment) {
    case WalkthroughDriver::EMoment::Arrival:
        return "arrival";
    case WalkthroughDriver::EMoment::WordsOpen:
        return "words";
    case WalkthroughDriver::EMoment::Flight:
        return "flight";
    case WalkthroughDriver::EMoment::PuzzleHalfSolved:
        return "half-solved";
    }
    return "moment";
}

// A place that leads to another screen when clicked, with a thing in hand
// or without.
bool IsWay(const CUseablePlace& place) { return place.target.Length() > 0 || place.action.Find("open") == 0; }

// The same number for the same name on every machine.
uint32_t NameHash(const std::string& name)
{
    uint32_t hash = 2166136261u;
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    return hash;
}

bool IsScreenOfKind(int32_t screen, TScreenKind kind)
{
    const TScreenRow* entry = FindScreenRow(screen);
    return entry && entry->kind == kind;
}

// The travel map's layout for the chapter the story is in.
TScreenMap TravelLayout()
{
    CGameMain* game = CGameMain::GetInstance();
    switch (game ? game->ReadChapterID() : -1) {
    case 0:
        return TScreenMap::Museum;
    case 2:
        return TScreenMap::Village;
    case 3:
        return TScreenMap::Temples;
    default:
        return TScreenMap::None;
    }
}

std::vector<std::string> CarriedNames()
{
    std::vector<std::string> names;
    CGameMain* game = CGameMain::GetInstance();
    for (size_t i = 0; const CGameItem* item = game ? game->GetInventoryItem(i) : nullptr; ++i)
        names.push_back(item->name.CStr());
    return names;
}

// What the game holds of the player's finds: each scenario's count.
std::map<int32_t, int32_t> FoundCounts()
{
    std::map<int32_t, int32_t> found;
    if (CProfileManager* profiles = CProfileManager::GetInstance())
        for (const ScenarioRecord& record : profiles->GetScenarioRecords())
            found[record.id] = record.foundCount;
    CGameMain* game = CGameMain::GetInstance();
    for (size_t i = 0; const CGameScenario* scenario = game ? game->GetScenario(i) : nullptr; ++i)
        found[scenario->mId] = RecordOf(*scenario).foundCount;
    return found;
}

std::string ListedOrNothing(const std::vector<std::string>& parts)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : ", ") + part;
    return text.empty() ? "nothing" : text;
}

}  // namespace

const char* WalkAwayName(EWalkAway way)
{
    switch (way) {
    case EWalkAway::ByTheMap:
        return "ByTheMap";
    case EWalkAway::ByTheMenu:
        return "ByTheMenu";
    case EWalkAway::ByClosing:
        return "ByClosing";
    case EWalkAway::None:
        break;
    }
    return "";
}

std::string HuntTask(int32_t screen) { return "hunt " + std::to_string(screen); }

std::string PuzzleTask(int32_t screen) { return "puzzle " + std::to_string(screen); }

std::string WayTask(const std::string& place, int32_t screen)
{
    return "way " + place + " of " + std::to_string(screen);
}

std::string UseTask(const std::string& thing, int32_t screen) { return thing + " on " + std::to_string(screen); }

void StoryFreePlayer::PlayAfresh(const TWordsMemory& words)
{
    mOrder.seed(mSeed);
    mTurns = mIdleTurns = 0;
    mTurnProgress.clear();
    mWords = words;
}

void StoryFreePlayer::PlayTo(const TPlayGoal& goal, uint32_t seed, const TWalkAways& walkAways,
                             const std::vector<std::string>& lastTasks)
{
    mSeed = seed;
    PlayAfresh(mWords);
    mWalkAways = walkAways;
    mLastTasks = lastTasks;
    ResumeAtScreenChanges(false);
    PlayOn(goal);
    ReadTheWordsLeftOpen();
    // Words put off until play came to their place, and it never did.
    if (!::testing::Test::HasFatalFailure())
        for (const TClaim* claim : mWords.waiting)
            ClaimFails(*claim, "silent place");
    TellTheClaims();
}

void StoryFreePlayer::PlayOn(const TPlayGoal& goal)
{
    for (; !::testing::Test::HasFatalFailure(); ++mTurns) {
        try {
            NoteThingsBack();
            if (PlayIsOver(GoalReached(goal)))
                break;
            Settle();
            FollowScreenChange();
            if (::testing::Test::HasFatalFailure())
                return;
            if (PlayIsOver(GoalReached(goal)))
                break;
            if (!OnAMap())
                mCardsRead = false;
            const std::string now = GameStateSnapshot::Take().Progress();
            const std::string milestone = Progress();
            if (now != mTurnProgress) {
                mTurnProgress = now;
                mIdleTurns = 0;
                mStuckHunts.clear();
            }
            if (milestone != mProgress) {
                mProgress = milestone;
                mTried.clear();
                mIdleScreens.clear();
                mLastTasksDue = false;
            }
            if (mTurns == kMostSteps || ++mIdleTurns > kMostIdleSteps) {
                DeadEnd("play goes round in circles: nothing was won in the last " + std::to_string(kMostIdleSteps) +
                        " steps");
                return;
            }
            mStoryPart = StoryPart();
            if (Screen() != mArrivedAt) {
                mArrivedAt = Screen();
                mHuntFirst = (mOrder() & 1) == 0;
            }
            // Following words leaves the screen as a walk does.
            if (FollowTheWords())
                throw TWalkedAway{};
            if (StepOnScreen() || AwaitLeadingOn())
                continue;
            Note("nothing to do on " + std::to_string(Screen()));
            mIdleScreens.insert(Screen());
            if (TravelOn() || TakeUpTheLastTasks())
                continue;
            DeadEnd("nothing is left to do here, and no place on the maps leads to anything");
            return;
        } catch (const TWalkedAway&) {
            // Back, the player looks at everything afresh: what the walk
            // cut short is to be done again.
            ForgetScreen();
            mCardsRead = false;
            mArrivedAt = -2;
            mTried.clear();
            mIdleScreens.clear();
            mStuckHunts.clear();
        }
    }
    for (const auto& [thing, moment] : mGoneThings)
        ADD_FAILURE() << thing << " was carried before the player walked away at " << moment
                      << ", and play never gave it back";
    for (const std::string& task : mLastTasks) {
        if (!mLastTasksPutOff.contains(task))
            std::printf("task never met: %s\n", task.c_str());
        else if (!mLastTasksTakenUp.contains(task) && !::testing::Test::HasFailure())
            std::printf("put off to the end: %s\n", task.c_str());
    }
}

void StoryFreePlayer::TellTheClaims()
{
    // What `make explore` sums up.
    std::printf("checked %zu claims shown and followed %d places\n", mClaimsCheckedCount, mPlacesFollowed);
    for (const std::string& label : mClaimsShown)
        std::printf("shown %s\n", label.c_str());
}

bool StoryFreePlayer::PutOff(const std::string& task)
{
    if (mLastTasksDue || std::find(mLastTasks.begin(), mLastTasks.end(), task) == mLastTasks.end())
        return false;
    mLastTasksPutOff.insert(task);
    return true;
}

bool StoryFreePlayer::TakeUpTheLastTasks()
{
    if (mLastTasks.empty() || mLastTasksDue)
        return false;
    mLastTasksDue = true;
    for (const std::string& task : mLastTasksPutOff)
        if (mLastTasksTakenUp.insert(task).second)
            std::printf("left for last: %s\n", task.c_str());
    Note("nothing else leads on: " + ListedOrNothing(mLastTasks) + " are due");
    // What was found idle or tried was so without the task.
    mTried.clear();
    mIdleScreens.clear();
    mStuckHunts.clear();
    return true;
}

void StoryFreePlayer::LedOn(const std::string& task)
{
    std::printf("task %s %s\n", mStoryPart.c_str(), task.c_str());
    TaskLedOn(task);
}

bool StoryFreePlayer::GoalReached(const TPlayGoal& goal)
{
    if (!goal.key.empty() && Running() && GameState(goal.key) == "1")
        return true;
    // A task left for last may be one the story ends without.
    if (!ShownWindow("TheEndWnd"))
        return false;
    // The end screen takes its click once it has shown a second; the menu
    // then offers it again.
    EXPECT_TRUE(Until("the main menu after the end", [this] {
        if (ShownWindow("Resume"))
            return true;
        if (ShownWindow("TheEndWnd"))
            Click(512, 384);
        return false;
    }));
    return true;
}

std::map<std::string, std::string> StoryFreePlayer::ProgressKeys()
{
    std::map<std::string, std::string> keys;
    if (CProfileManager* profiles = CProfileManager::GetInstance())
        if (TGameState* state = TGameState::GetInstance())
            for (const TString& key : profiles->GetSavedKeys())
                keys[key.CStr()] = state->GetState(key).CStr();
    return keys;
}

std::string StoryFreePlayer::Progress() const
{
    std::string milestone;
    for (const auto& [key, value] : ProgressKeys())
        milestone += key + "=" + value + "\n";
    return milestone + ListedOrNothing(CarriedNames());
}

bool StoryFreePlayer::OnAMap()
{
    return IsScreenOfKind(Screen(), TScreenKind::Map) || ShownWindowOfKind(CGameMaps::ClassId()) ||
           ShownWindow("Mapholder");
}

bool StoryFreePlayer::StepOnScreen()
{
    if (OnAMap())
        return false;
    if (mHelpPlay.pressTheHint && !Tried("hint") && PressTheHintForHelp()) {
        FirstTry("hint");
        Note("the Hint on " + std::to_string(Screen()));
        return true;
    }
    if (SolveThePuzzle())
        return true;
    if (!Scenario())
        return false;
    if (mHuntFirst && PickOne(false))
        return true;
    if (TryACarriedThing() || TakeAWay())
        return true;
    return PickOne(false) || PickOne(true);
}

bool StoryFreePlayer::Tried(const std::string& what) const { return mTried.count({Screen(), what}) > 0; }

bool StoryFreePlayer::FirstTry(const std::string& what) { return mTried.insert({Screen(), what}).second; }

bool StoryFreePlayer::AwaitLeadingOn()
{
    if (OnAMap() || !FirstTry("waited"))
        return false;
    // A screen the player cannot leave is waited for longer.
    const int passes = ShownWindow("OpenMap") ? kHandOverPasses : kBareScreenLeadOnPasses;
    const int32_t from = Screen();
    const std::string progress = Progress();
    for (int pass = 0; pass < passes && !Dialog(); ++pass) {
        if (CGameMain::GetInstance()->GetActualScreen() != from || Progress() != progress)
            break;
        Passes(1);
    }
    return true;
}

bool StoryFreePlayer::SolveThePuzzle()
{
    const TScreenPuzzle* puzzle = FindScreenPuzzle(Screen());
    if (!puzzle || GameState(puzzle->solvedKey) == "1" || Tried("puzzle") || PutOff(PuzzleTask(Screen())))
        return false;
    const int32_t screen = Screen();
    const std::string task = PuzzleTask(screen);
    BeforeChangingStep(task);
    FirstTry("puzzle");
    Note("puzzle of " + std::to_string(screen));
    const std::unique_ptr<IPuzzlePlayer> player = puzzle->makePlayer();
    const TStepUnderWay step(mStepTask, task);
    // Told by the player, not by its key: the Ixtlacoya stone writes its
    // key some ticks after the last move, and the reception the museum
    // plan leads into clears the plan's until its own list is done.
    if (SolvePuzzle(*player) && Running())
        LedOn(task);
    return true;
}

bool StoryFreePlayer::PickOne(bool withSomethingInHand)
{
    CGameScenario* scenario = Scenario();
    if (!scenario || TSceneSolver(*scenario).AllFound())
        return false;
    if (!withSomethingInHand) {
        if (mStuckHunts.count(Screen()) || PutOff(HuntTask(Screen())))
            return false;
        const int32_t screen = Screen();
        // A pick with a thing in hand that spends it uses the thing there
        // (a cutter on a glass).
        const CGameItem* held = CGameMain::GetInstance()->GetSelectedInventoryItem();
        const std::string heldName = held ? held->name.CStr() : "";
        const std::string useTask = heldName.empty() ? "" : UseTask(heldName, screen);
        if (!useTask.empty())
            BeforeChangingStep(useTask);
        const std::string before = GameStateSnapshot::Take().Progress();
        // Found entries take their time to leave the page.
        for (int pass = 0; pass < kItemPageRefillPasses && Scenario() && !TSceneSolver(*Scenario()).NextClick(); ++pass)
            Passes(1);
        Note("pick on " + std::to_string(Screen()));
        bool picked = false;
        {
            const TStepUnderWay step(mStepTask, useTask);
            picked = Pick();
        }
        const std::vector<std::string> carried = CarriedNames();
        const bool spent = !heldName.empty() && std::find(carried.begin(), carried.end(), heldName) == carried.end();
        if (picked)
            LedOn(spent ? useTask : HuntTask(screen));
        if (!picked || GameStateSnapshot::Take().Progress() == before)
            mStuckHunts.insert(Screen());
        return true;
    }
    // A hunt that finds nothing may want a thing in hand, as a lamp in the
    // dark.
    CGameMain* game = CGameMain::GetInstance();
    if (!game->IsInventoryUsed())
        return false;
    for (const std::string& name : CarriedNames()) {
        if (Tried("hunt holding " + name) || PutOff(UseTask(name, Screen())))
            continue;
        if (PutOff(HuntTask(Screen())))
            return false;
        FirstTry("hunt holding " + name);
        PutDownTheHeldThing();
        Note("hunt holding " + name);
        if (TryTakingInHand(name))
            mStuckHunts.erase(Screen());
        return true;
    }
    return false;
}

bool StoryFreePlayer::TryACarriedThing()
{
    CGameMain* game = CGameMain::GetInstance();
    CGameScenario* scenario = Scenario();
    if (!scenario || !game->IsInventoryUsed())
        return false;
    const TSceneSolver solver(*scenario);
    for (size_t index = 0; index < game->GetInventoryCount(); ++index) {
        const CGameItem* carried = game->GetInventoryItem(index);
        if (!carried)
            break;
        const TString name = carried->name;
        // Where the thing may go, most likely first: a box or a place of its
        // name, a socket of its name, a door that takes it, then every
        // other place of the scene.
        std::vector<std::pair<std::string, TPoint>> targets;
        if (const std::optional<TPoint> box = solver.BoxPoint(name))
            targets.emplace_back("box " + std::string(name.CStr()), *box);
        for (const auto& item : scenario->mItems)
            if (item->name == name && !item->picked && item->inScene == 0 && item->state != CGameItem::kStateBox)
                targets.emplace_back("socket " + std::string(name.CStr()),
                                     TPoint(int32_t(item->x + item->width / 2), int32_t(item->y + item->height / 2)));
        // A way put off is not taken with a thing in hand either.
        const auto wayPutOff = [&](const CUseablePlace& place) {
            return IsWay(place) && PutOff(WayTask(place.name.CStr(), Screen()));
        };
        for (const auto& place : scenario->mPlaces)
            if (place->name == name && !wayPutOff(*place))
                targets.emplace_back("place " + std::string(place->name.CStr()), CentreOf(place->rect));
        for (const auto& place : scenario->mPlaces)
            if (place->name != name && !wayPutOff(*place))
                targets.emplace_back("place " + std::string(place->name.CStr()), CentreOf(place->rect));
        // A thing that is read, not used, is not taken in hand anywhere.
        if (mTried.count({kAnyScreen, "read " + std::string(name.CStr())}))
            continue;
        for (const auto& [label, point] : targets) {
            if (Tried(std::string(name.CStr()) + " on " + label))
                continue;
            const std::string task = UseTask(name.CStr(), Screen());
            if (PutOff(task))
                break;
            BeforeChangingStep(task);
            FirstTry(std::string(name.CStr()) + " on " + label);
            const TStepUnderWay step(mStepTask, task);
            PutDownTheHeldThing();
            Note(std::string(name.CStr()) + " on " + label + " of " + std::to_string(Screen()));
            if (!TryTakingInHand(name.CStr())) {
                mTried.insert({kAnyScreen, "read " + std::string(name.CStr())});
                return true;
            }
            MoveMouse(point.x, point.y);
            Passes(2);
            Click(point.x, point.y);
            Passes(kPauseAfterAUseOrWay);
            CloseDialogs();
            FollowScreenChange();
            // What fits is handed over, or spent on the way it opens; a way
            // taken with a thing in hand that it does not need keeps it.
            const std::vector<std::string> carried = CarriedNames();
            if (std::find(carried.begin(), carried.end(), name.CStr()) == carried.end())
                LedOn(task);
            return true;
        }
    }
    return false;
}

bool StoryFreePlayer::TakeAWay()
{
    CGameScenario* scenario = Scenario();
    if (!scenario)
        return false;
    for (const auto& place : scenario->mPlaces) {
        const std::string task = WayTask(place->name.CStr(), Screen());
        if (!IsWay(*place) || !place->enabled || Tried("way " + std::string(place->name.CStr())) || PutOff(task))
            continue;
        FirstTry("way " + std::string(place->name.CStr()));
        PutDownTheHeldThing();
        Note("way " + std::string(place->name.CStr()) + " of " + std::to_string(Screen()));
        const TPoint point = CentreOf(place->rect);
        const int32_t from = Screen();
        MoveMouse(point.x, point.y);
        Passes(2);
        Click(point.x, point.y);
        for (int pass = 0; pass < kWayPasses && CGameMain::GetInstance()->GetActualScreen() == from; ++pass)
            Passes(1);
        CloseDialogs();
        FollowScreenChange();
        if (Screen() != from)
            LedOn(task);
        return true;
    }
    return false;
}

bool StoryFreePlayer::OpenTheMap()
{
    if (OnAMap())
        return true;
    if (!ShownWindow("OpenMap"))
        return false;
    PutDownTheHeldThing();
    const std::string from = "the map from screen " + std::to_string(Screen());
    mCardsRead = false;
    return ClickWindow("OpenMap") && Until(from, [this] { return OnAMap(); });
}

std::vector<std::pair<int32_t, TPoint>> StoryFreePlayer::MapPlaces()
{
    if (!mCardsRead)
        ReadTheMapCards();
    std::vector<std::pair<int32_t, TPoint>> places = PlacesOfTheMapShown();
    std::shuffle(places.begin(), places.end(), mOrder);
    return places;
}

void StoryFreePlayer::ReadTheMapCards()
{
    mCardsRead = true;
    // A map shows a place's card only while the pointer is over it; the
    // museum's plan shows the rooms' on the way in also before it enters
    // them.
    for (const auto& [screen, point] : PlacesOfTheMapShown(true)) {
        if (!OnAMap())
            return;
        MoveMouse(point.x, point.y);
        Passes(2);
        CheckShownClaims();
    }
}

std::vector<std::pair<int32_t, TPoint>> StoryFreePlayer::PlacesOfTheMapShown(bool withEveryCard)
{
    std::vector<std::pair<int32_t, TPoint>> places;
    TWindow* chapterMap = ShownWindowOfKind(CGameMaps::ClassId());
    TWindow* travelMap = ShownWindow("Mapholder");
    TWindow* map = chapterMap ? chapterMap : travelMap;
    const TScreenMap layout = chapterMap ? TScreenMap::Chapter : TravelLayout();
    if (!map || layout == TScreenMap::None)
        return places;
    for (const TScreenRow& entry : ScreenRows()) {
        if (entry.place.map != layout)
            continue;
        if (entry.place.HasArea()) {
            places.emplace_back(entry.id, CentreOf(entry.place.area));
        } else if (TWindow* area = map->FindChild(entry.place.window)) {
            places.emplace_back(entry.id, CentreOf(area->GetScreenRect()));
        }
    }
    if (TWindow* town = travelMap ? ShownWindow("ChapterMap") : nullptr)
        places.emplace_back(30001, CentreOf(town->GetScreenRect()));
    // The museum's plan also leads into the rooms on the way in.
    if (layout == TScreenMap::Museum)
        for (const auto& [screen, area] : withEveryCard ? CMapsWnd::PassageAreas() : CMapsWnd::WayInAreas())
            places.emplace_back(screen, CentreOf(area));
    return places;
}

bool StoryFreePlayer::TryMapPlace(int32_t screen, const TPoint& point)
{
    CGameMain* game = CGameMain::GetInstance();
    const int32_t from = game->GetActualScreen();
    Note("map place " + std::to_string(screen));
    // A map shows a place's picture only while the pointer is over it.
    MoveMouse(point.x, point.y);
    Passes(2);
    // The map's card of the place, under the pointer.
    CheckShownClaims();
    Click(point.x, point.y);
    // Whatever comes of the click, a map shown after it is a new visit.
    mCardsRead = false;
    for (int pass = 0; pass < kWayPasses && Running() && game->GetActualScreen() == from; ++pass)
        Passes(1);
    // A place done or still shut says so, and the player reads it.
    if (game->GetActualScreen() == from) {
        mMapPlaceSpoke = Dialog() != nullptr;
        CheckShownClaims();
        CloseDialogs();
        return false;
    }
    // A place whose words lead on at once holds nothing to stay for.
    FollowScreenChange();
    if (Screen() != screen)
        mIdleScreens.insert(screen);
    return true;
}

bool StoryFreePlayer::TravelOn()
{
    if (!OpenTheMap())
        return false;
    const int32_t here = Screen();
    for (const auto& [screen, point] : MapPlaces()) {
        if (screen == here || mIdleScreens.count(screen))
            continue;
        // A place that led back into the screen here closed the map.
        if (!OpenTheMap())
            return false;
        if (TryMapPlace(screen, point))
            return true;
        mIdleScreens.insert(screen);
    }
    if (ShownWindow("MapBack"))
        ClickWindow("MapBack");
    Passes(2);
    return false;
}

bool StoryFreePlayer::TryTakingInHand(const std::string& name)
{
    if (TakeFromTheBar(name))
        return true;
    // A thing that is read rather than used shows itself instead.
    CloseDialogs();
    return false;
}

void StoryFreePlayer::PutDownTheHeldThing()
{
    // Its own slot, empty while it is in hand; on a bar scrolled away from
    // it, another slot's thing would be taken up instead.
    CGameMain* game = CGameMain::GetInstance();
    const int32_t held = game ? game->GetSelectedInventoryIndex() : -1;
    if (held < 0 || !game->GetSelectedInventoryItem())
        return;
    if (const std::optional<TPoint> slot = BarSlotInView(size_t(held))) {
        Click(slot->x, slot->y);
        Passes(2);
    }
}

void StoryFreePlayer::Note(const std::string& step)
{
    CGameMain* game = CGameMain::GetInstance();
    const int32_t actual = game ? game->GetActualScreen() : -1;
    mSteps.push_back(step + (actual != Screen() ? " (the game says screen " + std::to_string(actual) + ")" : ""));
}

void StoryFreePlayer::DeadEnd(const std::string& why)
{
    std::ostringstream text;
    text << "dead end on screen " << Screen() << mPlayContext << ": " << why << "\n  windows:";
    for (TModalWindow* modal : Manager().GetModalStack())
        text << " " << modal->GetName().CStr();
    text << "\n  keys set by play:" << KeysSetByPlay() << "\n  carried: " << ListedOrNothing(CarriedNames());
    if (CGameScenario* scenario = Scenario()) {
        const TSceneSolver solver(*scenario);
        std::vector<std::string> listed;
        for (const TString& name : solver.ListedNames())
            listed.push_back(name.CStr());
        text << "\n  found " << solver.FoundCount() << " of " << solver.FindableCount()
             << ", listed: " << ListedOrNothing(listed);
    }
    std::vector<std::string> tried;
    for (const auto& [screen, what] : mTried)
        if (screen == Screen())
            tried.push_back(what);
    text << "\n  tried here: " << ListedOrNothing(tried);
    std::vector<std::string> idle;
    for (int32_t screen : mIdleScreens)
        idle.push_back(std::to_string(screen));
    text << "\n  places found idle: " << ListedOrNothing(idle);
    text << "\n  the last steps:";
    for (size_t i = mSteps.size() > kStepsTold ? mSteps.size() - kStepsTold : 0; i < mSteps.size(); ++i)
        text << "\n    " << mSteps[i];
    Screenshot("dead_end");
    ADD_FAILURE() << text.str();
}

void StoryFreePlayer::NoteThingsBack()
{
    for (const std::string& thing : CarriedNames())
        mGoneThings.erase(thing);
}

bool StoryFreePlayer::PressTheHintForHelp()
{
    CGameMain* game = CGameMain::GetInstance();
    CGameScenario* scenario = Scenario();
    if (!game || !scenario || !scenario->mHelp || scenario->mItemHuntActive || Dialog() || !ShownWindow("Hint") ||
        game->GetHintCharge() < CGameMain::kFullHintCharge)
        return false;
    PutDownTheHeldThing();
    mHintBoxDue = ClickWindow("Hint");
    return mHintBoxDue && WaitForDialog();
}

bool StoryFreePlayer::TickTheHelpBox()
{
    TModalWindow* box = Dialog();
    if (!box || box->GetName() != "HelpBoxDlg")
        return false;
    const bool wasOff = CGameMain::GetInstance()->IsHelpOff();
    return ClickWindow("ShowHelp") && CGameMain::GetInstance()->IsHelpOff() != wasOff;
}

void StoryFreePlayer::PlayTheHelpBox()
{
    TModalWindow* box = Dialog();
    if (!box || box->GetName() != "HelpBoxDlg")
        return;
    ++mHelpBoxesMet;
    const bool asked = std::exchange(mHintBoxDue, false);
    if (!asked && mHelpPlay.offAtTheFirstBox && !mHelpTurnedOff) {
        mHelpTurnedOff = true;
        EXPECT_TRUE(TickTheHelpBox()) << "the help box's tick did not turn help off";
        Note("help off by the box's tick on " + std::to_string(Screen()));
    } else if (asked && mHelpTurnedOff && ++mHintBoxes == mHelpPlay.onAgainAtHintBox) {
        EXPECT_TRUE(TickTheHelpBox()) << "the help box's tick did not turn help on";
        Note("help on by the tick of the box the Hint brought on " + std::to_string(Screen()));
    }
}

void StoryFreePlayer::AtMoment(EMoment moment, const std::string& what)
{
    if (moment == EMoment::WordsOpen)
        PlayTheHelpBox();
    NoteThingsBack();
    CheckShownClaims();
    if (mWalking) {
        const std::vector<std::string> carried = CarriedNames();
        mCarriedOnTheWayBack.insert(carried.begin(), carried.end());
    }
    if (mWalking || mWalkAways.way == EWalkAway::None || mWalkAways.every == 0)
        return;
    const std::string name = std::string(MomentName(moment)) + " " + std::to_string(Screen()) + " " + what;
    if (!mMomentsMet.insert(name).second || NameHash(name) % mWalkAways.every != mWalkAways.residue)
        return;
    mCarriedOnTheWayBack.clear();
    const std::vector<std::string> carried = CarriedNames();
    if (!WalkAwayKeepingFinds(mWalkAways.way, name))
        return;
    // Some things are carried only while their words show (a map piece the
    // game takes back): a thing gone must come back by play. The resumed
    // screen may show its words again and take the thing back as the
    // player settles in: seen carried on the way back, it came.
    const std::vector<std::string> now = CarriedNames();
    for (const std::string& thing : carried)
        if (std::find(now.begin(), now.end(), thing) == now.end() && !mCarriedOnTheWayBack.contains(thing))
            mGoneThings.emplace(thing, name);
    ++mWalkedAway;
    throw TWalkedAway{};
}

bool StoryFreePlayer::WalkAwayKeepingFinds(EWalkAway way, const std::string& moment, const TWhileClosed& whileClosed)
{
    mWalking = true;
    const std::map<int32_t, int32_t> found = FoundCounts();
    const bool walked = Walk(way, whileClosed);
    if (walked) {
        Note("walked away at " + moment);
        // Flights under way when the player left land before the count.
        ForgetScreen();
        FollowScreenChange();
        Settle();
        const std::map<int32_t, int32_t> foundNow = FoundCounts();
        for (const auto& [scenario, count] : found)
            EXPECT_GE(foundNow.count(scenario) ? foundNow.at(scenario) : 0, count)
                << "scenario " << scenario << " lost finds when the player walked away at " << moment;
    }
    mWalking = false;
    return walked;
}

bool StoryFreePlayer::CanWalk(EWalkAway way)
{
    switch (way) {
    case EWalkAway::ByTheMap:
        // A puzzle over its hall leaves the hall's map button shown beneath
        // it, out of the player's reach: only a location offers its own.
        return !Dialog() && ShownWindow("OpenMap") && IsScreenOfKind(Screen(), TScreenKind::Location);
    case EWalkAway::ByTheMenu:
        return !Dialog() && ShownWindow("MainMenu");
    case EWalkAway::ByClosing:
        return Running();
    case EWalkAway::None:
        break;
    }
    return false;
}

bool StoryFreePlayer::Walk(EWalkAway way, const TWhileClosed& whileClosed)
{
    if (!CanWalk(way))
        return false;
    switch (way) {
    case EWalkAway::ByTheMap:
        return WalkAwayByTheMap();
    case EWalkAway::ByTheMenu:
        return WalkAwayByTheMenu();
    case EWalkAway::ByClosing:
        return CloseAndResume(whileClosed);
    case EWalkAway::None:
        break;
    }
    return false;
}

bool StoryFreePlayer::WalkAwayByTheMap()
{
    const int32_t origin = Screen();
    if (!OpenTheMap())
        return false;
    const std::vector<std::pair<int32_t, TPoint>> places = MapPlaces();
    bool away = false;
    for (const auto& [screen, point] : places)
        if (screen != origin && OpenTheMap() && (away = TryMapPlace(screen, point)))
            break;
    if (!away) {
        if (ShownWindow("MapBack"))
            ClickWindow("MapBack");
        Passes(2);
        return true;
    }
    // And back, where the map has a place for the screen left.
    Settle();
    if (!OpenTheMap())
        return true;
    for (const auto& [screen, point] : MapPlaces())
        if (screen == origin && TryMapPlace(screen, point))
            return true;
    if (ShownWindow("MapBack"))
        ClickWindow("MapBack");
    Passes(2);
    return true;
}

bool StoryFreePlayer::WalkAwayByTheMenu()
{
    PutDownTheHeldThing();
    TWindow* menu = ShownWindow("MainMenu");
    if (!menu)
        return false;
    // At once, as a quick hand clicks it: the game goes to its menu on the
    // frame after the one the player chose to leave at.
    const TPoint button = CentreOf(menu->GetScreenRect());
    ClickAtOnce(button.x, button.y);
    if (!Until("the main menu", [this] { return ShownWindow("Resume") != nullptr; }))
        return false;
    return ResumeFromTheMenu();
}

bool StoryFreePlayer::CloseAndResume(const TWhileClosed& whileClosed)
{
    if (Running() && !CloseRun())
        return false;
    // Words closed over come back on the Resume, and are read there: their
    // claims are checked when they show again.
    mWords.untilRead.clear();
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>()) << "as the window closed on screen " << Screen();
    if (whileClosed && !whileClosed())
        return false;
    StartRun();
    ReachMainMenu();
    return ResumeFromTheMenu();
}

bool StoryFreePlayer::ResumeFromTheMenu()
{
    if (::testing::Test::HasFatalFailure())
        return false;
    ClickMenuButton("Resume");
    return Until("the resumed game", [this] {
        CGameMain* game = CGameMain::GetInstance();
        return game && game->GetActualScreen() >= 0 && ScreenModal();
    });
}

void StoryFreePlayer::CheckShownClaims()
{
    if (!Running())
        return;
    if (!mClaimsRead) {
        mClaimsRead = true;
        std::string error;
        EXPECT_TRUE(mShownClaims.Load(error)) << error;
    }
    const std::vector<TShownClaim> shown = mShownClaims.ShownUnder(*Manager().GetRootWindow());
    CheckClaimsOfWordsGone(shown);
    const std::vector<TShownClaim> inBoxes = ShownInBoxes();
    const std::string state = Progress();
    for (const TShownClaim& named : shown) {
        const TClaim* claim = named.claim;
        mClaimsShown.insert(claim->label);
        // Words are followed once closed: the first that send somewhere.
        const auto toFollow = [&] {
            if (claim->sendsSomewhere && !mWords.toFollow && !mWords.followed.contains(claim->label))
                mWords.toFollow = claim;
        };
        // Words in a box are told once read, in the state their close
        // leaves (words that open by themselves set their key as they
        // close): not as they show.
        if (std::find(inBoxes.begin(), inBoxes.end(), named) != inBoxes.end()) {
            if (std::none_of(mWords.untilRead.begin(), mWords.untilRead.end(),
                             [&](const TWordsInABox& read) { return read.words == named; })) {
                mWords.untilRead.push_back({named, CardTitlesShown()});
                toFollow();
            }
            continue;
        }
        // A map's card, a list's board or a screen's line, as it shows.
        if (!mWords.checked.insert(claim->label + "\n" + named.DescribeThings() + "\n" + state).second)
            continue;
        ++mClaimsCheckedCount;
        toFollow();
        if (!named.Holds(NowState()) && mClaimsFailed.insert(claim->label).second)
            ClaimFails(*claim, "false claim", named.DescribeThings());
    }
}

void StoryFreePlayer::ReadTheWordsLeftOpen()
{
    for (int box = 0; box < kBoxesReadAtTheEnd && !mWords.untilRead.empty() && Running() && Dialog() &&
                      !::testing::Test::HasFatalFailure();
         ++box) {
        CloseTopDialog();
        Passes(2);
    }
}

std::vector<TShownClaim> StoryFreePlayer::ShownInBoxes()
{
    std::vector<TShownClaim> inBoxes;
    for (TModalWindow* box : BoxesOverTheScreen())
        for (TShownClaim& shown : mShownClaims.ShownUnder(*box))
            inBoxes.push_back(std::move(shown));
    return inBoxes;
}

bool StoryFreePlayer::CheckTheRowShown(const std::string& label, uint32_t budgetMs)
{
    ResumeAtScreenChanges(false);
    // Words that come before the row's (a room's first words, a plan shown
    // before the words that speak of it) are read on the way, as a player
    // reads them once they have stood a moment.
    constexpr int kReadingPasses = 30;
    int passesUnderOtherWords = 0;
    const auto shown = [&] {
        CheckShownClaims();
        if (mClaimsShown.contains(label))
            return true;
        passesUnderOtherWords = Dialog() ? passesUnderOtherWords + 1 : 0;
        if (passesUnderOtherWords > kReadingPasses) {
            passesUnderOtherWords = 0;
            CloseTopDialog();
        }
        return false;
    };
    if (!Until("the text of " + label, shown, budgetMs))
        return false;
    CloseDialogs();
    for (const TClaim& claim : mShownClaims.Claims())
        if (claim.label == label && claim.sendsSomewhere) {
            mWords.toFollow = &claim;
            FollowTheWords();
        }
    return true;
}

void StoryFreePlayer::WordsRead()
{
    if (Running())
        CheckClaimsOfWordsGone(mShownClaims.ShownUnder(*Manager().GetRootWindow()));
}

void StoryFreePlayer::CheckClaimsOfWordsGone(const std::vector<TShownClaim>& shown)
{
    // Words that went by themselves, unread, claimed what holds as they
    // went.
    std::erase_if(mWords.untilRead, [&](const TWordsInABox& read) {
        if (std::find(shown.begin(), shown.end(), read.words) != shown.end())
            return false;
        ++mClaimsCheckedCount;
        const TShownClaim& words = read.words;
        if (!words.Holds(WithCardsShown(NowState(), read.cardTitles)) && mClaimsFailed.insert(words.claim->label).second)
            ClaimFails(*words.claim, "false claim", words.DescribeThings());
        return true;
    });
}

TClaimState StoryFreePlayer::NowState() { return PlayedClaimState(); }

std::string StoryFreePlayer::KeysSetByPlay() const
{
    // A board's record is told by its length: its cells say nothing here.
    constexpr size_t kLongestValueTold = 12;
    std::string keys;
    for (const auto& [key, newGame] : NewGameKeys()) {
        const TString now = TGameState::GetInstance() ? TGameState::GetInstance()->GetState(key) : TString();
        if (now == newGame)
            continue;
        const std::string value = now.CStr();
        keys += std::string(" ") + key.CStr() + "=" +
                (value.size() > kLongestValueTold ? std::to_string(value.size()) + " characters" : value);
    }
    return keys;
}

void StoryFreePlayer::ClaimFails(const TClaim& claim, const std::string& what, const std::string& named)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::ostringstream text;
    text << what << " in " << (test ? test->name() : "this order") << ": " << claim.label << " on screen " << Screen()
         << mPlayContext << " claims " << claim.condition;
    if (!named.empty())
        text << " of " << named;
    if (claim.sendsSomewhere)
        text << ", sending the player to " << claim.place.Describe();
    std::set<std::string> keys, things;
    claim.parsed->Names(keys, things);
    text << "\n  its keys:";
    for (const std::string& key : keys)
        text << " " << key << "=" << GameState(key);
    text << "\n  keys set by play:" << KeysSetByPlay() << "\n  carried: " << ListedOrNothing(CarriedNames());
    ADD_FAILURE() << text.str();
}

std::optional<TPoint> StoryFreePlayer::MapPointOf(int32_t screen)
{
    const TScreenRow* row = FindScreenRow(screen);
    if (!row || !OpenTheMap())
        return std::nullopt;
    const auto pointOnTheMap = [&]() -> std::optional<TPoint> {
        for (const auto& [place, point] : MapPlaces())
            if (place == screen && OnAMap())
                return point;
        return std::nullopt;
    };
    // The chapter map lies behind the travel map's way to it.
    if (!pointOnTheMap() && row->place.map == TScreenMap::Chapter && !ShownWindowOfKind(CGameMaps::ClassId()))
        for (const auto& [place, point] : MapPlaces())
            if (place == ScreenId(EScreen::ChapterMap))
                TryMapPlace(place, point);
    return pointOnTheMap();
}

bool StoryFreePlayer::ReachScreen(int32_t screen)
{
    mMapPlaceSpoke = false;
    if (Screen() != screen)
        if (const std::optional<TPoint> point = MapPointOf(screen))
            TryMapPlace(screen, *point);
    return Screen() == screen && Scenario();
}

bool StoryFreePlayer::ClickForAReaction(const TPoint& point)
{
    CGameMain* game = CGameMain::GetInstance();
    const int32_t from = game->GetActualScreen();
    const std::string progress = Progress();
    const std::map<int32_t, int32_t> found = FoundCounts();
    // Words or a window over what was shown (a map shown over a scene is a
    // window of its own already).
    const size_t windows = Manager().GetModalStack().size();
    const auto reacted = [&] {
        auto* chapterMap = static_cast<CGameMaps*>(ShownWindowOfKind(CGameMaps::ClassId()));
        return Manager().GetModalStack().size() > windows || game->GetActualScreen() != from ||
               Progress() != progress || FoundCounts() != found || (chapterMap && chapterMap->HasMovie());
    };
    Click(point.x, point.y);
    bool any = false;
    for (int pass = 0; pass < kWayPasses && Running() && !any; ++pass) {
        any = reacted();
        Passes(1);
    }
    CloseDialogs();
    FollowScreenChange();
    return any;
}

bool StoryFreePlayer::WaitForThePlace(const TClaim& claim)
{
    if (!mWords.waited.insert(claim.label).second)
        return false;
    mWords.waiting.push_back(&claim);
    return true;
}

bool StoryFreePlayer::FollowTheWords()
{
    if (Dialog())
        return false;
    if (!mWords.toFollow) {
        const auto here = std::find_if(mWords.waiting.begin(), mWords.waiting.end(),
                                       [this](const TClaim* claim) { return claim->place.screen == Screen(); });
        if (here == mWords.waiting.end())
            return false;
        mWords.toFollow = *here;
        mWords.waiting.erase(here);
    }
    const TClaim& claim = *mWords.toFollow;
    const TClaimPlace& place = claim.place;
    // A place elsewhere is sought by the maps: from a screen that offers
    // none (a puzzle, a close-up) the player remembers it until one does.
    if (Screen() != place.screen && !OnAMap() && !ShownWindow("OpenMap"))
        return false;
    mWords.toFollow = nullptr;
    mWords.followed.insert(claim.label);
    // Words that led there by themselves were followed; a way left for last
    // is not taken up by words either.
    if ((place.OnMap() && Screen() == place.screen) || (!place.OnMap() && PutOff(WayTask(place.name, place.screen))))
        return false;
    Note("following the words " + claim.label + " to " + place.Describe());
    PutDownTheHeldThing();
    std::optional<TPoint> point;
    bool huntPutOff = false;
    if (place.OnMap()) {
        point = MapPointOf(place.screen);
    } else if (!ReachScreen(place.screen)) {
        // The screen led on by itself to another (its first words into a
        // puzzle), or the map's place said what it waits for: the player is
        // answered, and comes to the place once play brings them to its
        // screen.
        // (The maps, taken up to reach it, show still where they led nowhere.)
        const bool ledOn = Screen() != place.screen && !OnAMap();
        if ((ledOn || mMapPlaceSpoke) && WaitForThePlace(claim))
            return true;
    } else {
        const TSceneSolver solver(*Scenario());
        point = solver.PlacePoint(place.name.c_str());
        // A thing to find is clicked while its hunt is left for last only
        // as long as the list does not name it: the click then finds
        // nothing. A thing taken already is no place to click.
        for (const auto& item : Scenario()->mItems) {
            if (point || item->name != place.name.c_str() || item->picked || !item->inScene)
                continue;
            if (Scenario()->IsOnItemList(item->name) && PutOff(HuntTask(place.screen)))
                huntPutOff = true;
            else
                point = solver.PointOn(*item);
        }
    }
    // A place the words send to that cannot be reached, or is no more,
    // tells the player nothing.
    if (!point) {
        if (!huntPutOff)
            ClaimFails(claim, "silent place");
        return true;
    }
    ++mPlacesFollowed;
    MoveMouse(point->x, point->y);
    // A player who meets no answer looks on a moment, reads what came
    // meanwhile and clicks again: a picture handed over may hold the screen
    // a few seconds, and the click may have closed a close-up over the
    // place (the study's letter), whose going brings the scene's help.
    bool reacted = ClickForAReaction(*point);
    if (!reacted) {
        Passes(kHandOverPasses);
        CloseDialogs();
        reacted = ClickForAReaction(*point);
    }
    if (!reacted)
        ClaimFails(claim, "silent place");
    return true;
}
