// Every screen of the screen table is reached some way, chosen by its
// kind and its map place: the main menu at the start, after the opening;
// the chapter map from the menu's play button, after the story of a new
// game, and the house from it; the screens a scene leads to (the house's
// puzzles, the museum's back rooms, the Ixtlacoya mini-game, the statue's
// arm) from the games play leaves before them
// (the walkthrough's legs check each), by the scene's first words or a
// click on its place with the item in hand; the chapter map's museum and
// the travel map's rooms of each layout (museum, village, temples) by
// clicks on their areas in the running game; the travel map from a scene's
// map button; the rest, which the story does not lead to yet, through the
// screen switch the maps use. Each way asserts the screen it makes actual,
// its window built and its picture drawn.
// Then no dead ends: at each stage of the story (the progress keys the maps
// read, as play leaves them), every place it has opened is reached from
// every screen a player stands on by clicks only: the map button, the
// travel map, and from the museum's plan the first chapter's map. And every
// puzzle that a place leads into offers a way out, its bar's map button or
// a back to the place: taken, it reaches the place, from which the puzzle
// is entered again.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <cstdlib>
#include <list>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/Window.h"
#include "core/windows/WindowFlags.h"
#include "core/windows/WindowManager.h"
#include "game/dialogs/BoxGuard.h"
#include "game/maps/ChapterPlaces.h"
#include "game/maps/MapsWnd.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/PuzzleSceneWindow.h"
#include "game/scenes/SceneWindow.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProgressKeys.h"
#include "game/shell/ScreenTable.h"
#include "host/window/WinConstants.h"
#include "tests/assets/solver/SceneSolver.h"
#include "tests/assets/support/GameScreenFixture.h"
#include "tests/assets/support/StoryStages.h"

namespace {

enum class TWay {
    Opening,     // the opening clicked through, at the start
    PlayButton,  // the main menu's play button, the story of a new game first
    ChapterMap,  // a place of the chapter map, clicked
    MapButton,   // a scene's map button
    Museum,      // a room of the travel map's museum layout, clicked
    Village,     // a place of its village layout, clicked
    Temples,     // a place of its temple layout, clicked
    Scene,       // a scene's first words or a place in it, clicked
    Switch,      // the screen switch of the maps, by id
};

// The screens a scene leads to: by its first words as the player enters it
// (no place; the key marks them read), or by a place in it, clicked with
// the item in hand where it takes one, from the game play leaves before it.
struct TSceneWay {
    int32_t id;
    int32_t scene;
    const char* place;
    const char* wordsRead;
    const TPreparedGame* from;
};

const TSceneWay kSceneWays[] = {
    {20002, 10001, nullptr, "ProfHauseOpened", &kTheStoryRead},
    {20001, 10001, "safe", nullptr, &kTheLetterPieced},
    {20007, 10001, "bag", nullptr, &kTheSafeDone},
    {10003, 10002, "door", nullptr, &kTheHouseDone},
    {20003, 10003, nullptr, "MuseumBackReceptionOpened", &kTheHouseDone},
    {20009, 10005, "calendar", nullptr, &kTheShowRoomsDone},
    {20004, 10004, "showcase", nullptr, &kTheArmsToolsFound},
};

bool IsLedToByAScene(int32_t id)
{
    return std::any_of(std::begin(kSceneWays), std::end(kSceneWays),
                       [id](const TSceneWay& way) { return way.id == id; });
}

struct TReach {
    int32_t id;
    TWay way;
    TScreenPlace place;
};

// The way to each screen of the screen table: the menu and the two maps
// by their own ways, a scripted screen with a map place through its map,
// the rest through the switch.
TWay WayTo(const TScreenRow& screen)
{
    if (screen.kind == TScreenKind::Menu)
        return TWay::Opening;
    if (screen.kind == TScreenKind::Map)
        return screen.id == 30001 ? TWay::PlayButton : TWay::MapButton;
    if (!screen.windowType)
        return TWay::Switch;
    if (IsLedToByAScene(screen.id))
        return TWay::Scene;
    switch (screen.place.map) {
    case TScreenMap::Chapter:
        return TWay::ChapterMap;
    case TScreenMap::Museum:
        return TWay::Museum;
    case TScreenMap::Village:
        return TWay::Village;
    case TScreenMap::Temples:
        return TWay::Temples;
    case TScreenMap::None:
        break;
    }
    return TWay::Switch;
}

std::vector<TReach> ReachesBy(TWay way)
{
    std::vector<TReach> reaches;
    for (const TScreenRow& screen : ScreenRows())
        if (WayTo(screen) == way)
            reaches.push_back({screen.id, way, screen.place});
    return reaches;
}

TPoint Middle(const TRect& rect) { return TPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2); }

bool Shown(const TWindow* window) { return window && (window->GetFlags() & kWindowVisible); }

class ScreenReach : public GameScreenFixture {
protected:
    std::string TopModalName()
    {
        TModalWindow* top = Manager().GetTopModal();
        return top ? top->GetName().CStr() : "(none)";
    }

    // The screen's window is in the top modal window and its picture fills
    // most of the play area (right of the scenes' panel, above the
    // mini-games' bar): the items, buttons and bars drawn over it cover a
    // part only.
    void ExpectBuiltAndDrawn(int32_t id)
    {
        const TScreenRow* screen = FindScreenRow(id);
        ASSERT_NE(screen, nullptr);
        const std::string name = screen->Name();
        ASSERT_FALSE(name.empty());
        ASSERT_NE(FindInTopModal(name.c_str()), nullptr) << name;
        EXPECT_EQ(ScriptErrorsSince(0), std::vector<std::string>());
        const TArgbImage frame = DrawScreen();
        const TArgbImage picture = BuiltPicture(screen->Picture());
        ASSERT_EQ(picture.width, kWidth);
        ASSERT_EQ(picture.height, kHeight);
        int differing = 0;
        for (int y = 0; y < kPlayBottom; ++y)
            for (int x = kPlayLeft; x < kWidth; ++x)
                differing += !Near(frame.At(x, y), picture.At(x, y));
        EXPECT_LT(differing, (kWidth - kPlayLeft) * kPlayBottom / 4) << name;
    }

    // A player's click on the window's middle once it shows.
    void ClickWindow(const char* name)
    {
        ASSERT_TRUE(TickUntil([&] { return Shown(FindInTopModal(name)); }, 300)) << name;
        const TPoint middle = Middle(FindInTopModal(name)->GetScreenRect());
        Click(middle.x, middle.y);
    }

    void Type(const std::string& text)
    {
        for (char c : text) {
            windows.PostMessage(main, WM_CHAR, static_cast<unsigned char>(c), 0);
            Tick();
        }
    }

    // A click this soon after a window opened would be taken for the one
    // that activated it: the pointer rests a moment first.
    void Rest() { Tick(300); }

    void Unlock(const TReach& reach)
    {
        if (reach.place.openedBy)
            TGameState::GetInstance()->SetState(reach.place.openedBy, "1");
    }

    // The game as play leaves it at a stage of the story: its keys over a
    // new game's, the items it carries, its screen; the help boxes off.
    void StartFrom(const TPreparedGame& game)
    {
        for (const auto& [key, value] : game.keys)
            TGameState::GetInstance()->SetState(key.c_str(), value.c_str());
        for (const SavedItem& item : game.inventory)
            Game().AppendInventoryItem(ItemOfSaved(item));
        if (!Game().IsHelpOff())
            Run("ToggleHelp()");
        SwitchTo(game.screen);
        Rest();
        ReadTheTextBoxes();
    }

    // A click on the place of the map in the top modal window.
    void ClickPlace(const TReach& reach)
    {
        Rest();
        if (reach.place.HasArea()) {
            const TPoint middle = Middle(reach.place.area);
            Click(middle.x, middle.y);
            return;
        }
        // The rooms on the museum's way in are places of the plan only.
        for (const auto& [screen, wayIn] : CMapsWnd::WayInAreas()) {
            if (screen == reach.id && FindInTopModal("museummap")) {
                const TPoint middle = Middle(wayIn);
                MoveMouse(middle.x, middle.y);
                Tick();
                Click(middle.x, middle.y);
                return;
            }
        }
        TWindow* area = FindInTopModal(reach.place.window);
        ASSERT_NE(area, nullptr) << reach.place.window;
        // A place that shows only under the pointer takes a click there.
        const TPoint middle = Middle(area->GetScreenRect());
        MoveMouse(middle.x, middle.y);
        Tick();
        Click(middle.x, middle.y);
    }

    // The text boxes a scene opens as the player enters it, read to their
    // end.
    void ReadTheTextBoxes()
    {
        // A scene says its first words on its first step, which comes at
        // its own period (the statue showcase's is longer than a frame).
        Tick(32);
        EXPECT_TRUE(TickUntil(
            [&] {
                if (TopModalName() != "GeneralTextBoxDlg")
                    return true;
                // Read before it is clicked: a box takes no click in its
                // first half second.
                Tick(CBoxGuard::kSettleMilliseconds);
                ClickWindow("next_close");
                return false;
            },
            20));
    }

    // From a scene, the travel map through the scene's map button.
    void OpenTravelMap()
    {
        Rest();
        const TPoint button = Middle(Game().GetHudButtons().openMap);
        Click(button.x, button.y);
        Tick();
        ASSERT_EQ(TopModalName(), "Mapholder");
    }

    // A click on the place, on the map in the top modal window, enters it
    // (or the screen its first words lead on to).
    void Enter(const TReach& place)
    {
        Arrive(place);
        ExpectBuiltAndDrawn(Game().GetActualScreen());
    }

    // A click on the place, on the map in the top modal window, makes its
    // screen actual and builds its window, the map gone. Its first words
    // may lead on to another screen as they close.
    void Arrive(const TReach& place)
    {
        ClickPlace(place);
        // The airport's flight lands at the map's next step.
        EXPECT_TRUE(TickUntil([&] { return Game().GetActualScreen() == place.id; }, 30));
        EXPECT_NE(TopModalName(), "Mapholder");
        ASSERT_EQ(Game().GetActualScreen(), place.id);
        ReadTheTextBoxes();
        // The screen the first words led on to says its own.
        if (Game().GetActualScreen() != place.id)
            ReadTheTextBoxes();
        Tick();
        // Built, under what its arrival opens by itself (an altar's hall hands
        // over its piece of the map once its search is done).
        const std::string name = FindScreenRow(Game().GetActualScreen())->Name();
        const auto& stack = Manager().GetModalStack();
        EXPECT_TRUE(std::any_of(stack.begin(), stack.end(), [&](TModalWindow* modal) {
            return modal->FindChild(name.c_str()) != nullptr;
        })) << name;
    }

    // Goes from the screen shown to the place by clicks only: from the
    // chapter map through its open place, from a scene through its map
    // button, then on the travel map the place, or the town that leads to
    // the chapter map and the place on it.
    void GoByClicks(const TReach& place, int32_t chapterPlace)
    {
        if (Game().GetActualScreen() == 30001) {
            Rest();
            if (place.id == chapterPlace) {
                Arrive(place);
                return;
            }
            Arrive(ReachOf(chapterPlace));
        }
        if (Game().GetActualScreen() != 30002)
            OpenTravelMap();
        if (place.place.map == TScreenMap::Chapter) {
            Rest();
            ClickWindow("ChapterMap");
            Tick();
            ASSERT_EQ(Game().GetActualScreen(), 30001);
            EXPECT_NE(TopModalName(), "Mapholder");
            Rest();
        }
        Arrive(place);
    }

    static TReach ReachOf(int32_t id)
    {
        const TScreenRow* screen = FindScreenRow(id);
        return {id, WayTo(*screen), screen->place};
    }

    // The places of the travel map's layout, each entered from the one
    // before through the map over it.
    void EnterThePlacesOf(TWay layout)
    {
        for (const TReach& place : ReachesBy(layout)) {
            SCOPED_TRACE(place.id);
            Unlock(place);
            OpenTravelMap();
            Enter(place);
        }
    }

private:
    static constexpr int kPlayLeft = 192;
    static constexpr int kPlayBottom = 660;

    static bool Near(uint32_t a, uint32_t b)
    {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 2)
                return false;
        return true;
    }
};

// A new player's way: the opening, the menu, the story, the chapter map and
// its places, and from the first place the museum's rooms on the travel map.
TEST_F(ScreenReach, TheMenuTheChapterMapAndTheMuseumByAPlayersClicks)
{
    {
        SCOPED_TRACE(-1);
        // As the game starts it.
        Game().BeginBusy();
        Game().SwapSplashScreen("photos&trailers");
        Game().EndBusy();
        ASSERT_TRUE(TickUntil(
            [&] {
                if (FindInTopModal("mainmenu"))
                    return true;
                Click(900, 400);
                return false;
            },
            300));
        EXPECT_EQ(Game().GetActualScreen(), -1);
        // Its items fade in.
        ASSERT_TRUE(TickUntil([&] { return Game().IsMainMenuFaded(); }, 600));
        ExpectBuiltAndDrawn(-1);
    }
    ClickWindow("PlayGame");
    // No player yet: the play button asks for one first, and the game
    // starts once the player is named.
    ASSERT_TRUE(TickUntil([&] { return Shown(FindInTopModal("newGame")); }, 60));
    ClickWindow("nameedit");
    Type("Tess");
    ClickWindow("NewPlayerOK");
    ASSERT_TRUE(TickUntil([&] { return TopModalName() == "SplashWindowDlg"; }, 60));
    // The help boxes of the scenes' first visits would stand in the way.
    if (!Game().IsHelpOff())
        Run("ToggleHelp()");
    {
        SCOPED_TRACE(30001);
        // The story's pictures of a new game, each ended by a click.
        ASSERT_TRUE(TickUntil(
            [&] {
                if (FindInTopModal("chapter01maps"))
                    return true;
                if (TopModalName() == "SplashWindowDlg")
                    Click(900, 400);
                return false;
            },
            600));
        EXPECT_EQ(Game().GetActualScreen(), 30001);
        // The letter's last words on the map.
        ASSERT_TRUE(TickUntil([&] { return TopModalName() == "GeneralTextBoxDlg"; }, 60));
        ReadTheTextBoxes();
        ExpectBuiltAndDrawn(30001);
    }

    // The one place a new game opens, the house, whose first-visit text
    // leads on to the torn letter.
    const TReach house = ReachOf(10001);
    ASSERT_EQ(house.way, TWay::ChapterMap);
    Rest();
    Enter(house);
    EXPECT_EQ(Game().GetActualScreen(), 20002);
}

// With the house done as play leaves it, the chapter map's museum; the
// travel map over its back hall, put away with its button, and the
// museum's rooms through it once the reception's double door, beyond which
// they lie, is gone through.
TEST_F(ScreenReach, TheMuseumAndItsRoomsOnceTheHouseIsDone)
{
    StartFrom(kTheHouseDone);
    Enter(ReachOf(10002));
    {
        SCOPED_TRACE(30002);
        OpenTravelMap();
        EXPECT_EQ(Game().GetActualScreen(), 10002);
        ExpectBuiltAndDrawn(30002);
        Rest();
        Click(694 + 120, 626 + 28);
        Tick();
        EXPECT_NE(TopModalName(), "Mapholder");
    }
    TGameState::GetInstance()->SetState(ProgressKey::MuseumBackFinished, "1");
    EnterThePlacesOf(TWay::Museum);
}

// The travel map's other layouts, once the story has moved on: each place
// entered from the one before, starting on the last.
class ScreenReachLayout : public ScreenReach, public ::testing::WithParamInterface<TWay> {};

TEST_P(ScreenReachLayout, EachPlaceOfTheTravelMapIsEnteredByAClickOnIt)
{
    const TWay layout = GetParam();
    TGameState::GetInstance()->SetState("ChapterID", layout == TWay::Village ? "2" : "3");
    if (!Game().IsHelpOff())
        Run("ToggleHelp()");
    SwitchTo(ReachesBy(layout).back().id);
    // A place may greet the player with its text boxes a moment after.
    Rest();
    ReadTheTextBoxes();
    EnterThePlacesOf(layout);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ScreenReachLayout, ::testing::Values(TWay::Village, TWay::Temples),
                         [](const ::testing::TestParamInfo<TWay>& info) {
                             return info.param == TWay::Village ? "Village" : "Temples";
                         });

// Progress keys with their values.
// A stage of the story: a game play leaves, with the keys of what the
// story will set beyond it. (The games are other files' globals: a stage
// points at its game and reads its keys when the test runs.)
struct TStage {
    const char* name;
    const TPreparedGame* game;
    TKeys more = {};

    TKeys Keys() const
    {
        TKeys keys = game->keys;
        keys.insert(keys.end(), more.begin(), more.end());
        return keys;
    }
};

// The stages as play leaves them (the walkthrough's legs check each where
// they reach it); the later chapters as the story will set them.
const TStage kStages[] = {
    {"TheLetterPieced", &kTheLetterPieced},
    {"TheHouseDone", &kTheHouseDone},
    {"TheBackRoomsDone", &kTheBackRoomsDone},
    {"TheLibraryDoorOpen", &kTheLibraryDoorOpen},
    {"TheMuseumDone", &kTheMuseumDone},
    {"TheVillage", &kTheLibraryDoorOpen, {{"MuseumFinished", "1"}, {"ChapterID", "2"}}},
    {"TheTemples", &kTheLibraryDoorOpen, {{"MuseumFinished", "1"}, {"ChapterID", "3"}}},
};

void PrintTo(const TStage& stage, std::ostream* out) { *out << stage.name; }

class ScreenReachStage : public ScreenReach, public ::testing::WithParamInterface<TStage> {
protected:
    static bool IsSet(const char* key) { return !key || TGameState::GetInstance()->GetState(key) != TString("0"); }

    // The chapter map opens its places one after the other: the last it
    // shows open (the airport once the house and the museum are finished),
    // until the story has left the town; 0 for none.
    static int32_t ChapterMapPlace()
    {
        if (TGameState::GetInstance()->GetState("ChapterID").ToInt() != 0)
            return 0;
        int32_t open = 0;
        for (const TChapterPlace& place : ChapterPlaces())
            if (ReadChapterPlaceState(place).open)
                open = FindScreenAtPlace(TScreenMap::Chapter, place.window)->id;
        return open;
    }

    // The travel map's places of the chapter whose key is set, and the
    // chapter map's open place while the museum's plan leads there.
    static std::vector<TReach> OpenedPlaces()
    {
        const std::string chapter = TGameState::GetInstance()->GetState("ChapterID").CStr();
        const TWay layout = chapter == "2" ? TWay::Village : chapter == "3" ? TWay::Temples : TWay::Museum;
        std::vector<TReach> opened;
        if (layout == TWay::Museum && ChapterMapPlace() != 0)
            opened.push_back(ReachOf(ChapterMapPlace()));
        // Once the museum is done, the airport is the way on: the plan's
        // rooms are behind the player.
        if (layout == TWay::Museum && IsSet("MuseumFinished"))
            return opened;
        // The plan's rooms lie beyond the reception's double door: shut
        // until the player has gone through it.
        if (layout == TWay::Museum && !IsSet(ProgressKey::MuseumBackFinished))
            return opened;
        for (const TReach& place : ReachesBy(layout))
            if (FindScreenRow(place.id)->windowType && IsSet(place.place.openedBy))
                opened.push_back(place);
        return opened;
    }

    // Whether the scene's first words, which lead on at once, are still to
    // be read: the player never stands there then.
    static bool LeadsOnByItsWords(int32_t id)
    {
        return std::any_of(std::begin(kSceneWays), std::end(kSceneWays), [id](const TSceneWay& way) {
            return way.scene == id && way.wordsRead && !IsSet(way.wordsRead);
        });
    }

    // The old library abroad and its restorer make the chapter one the
    // travel map has no places for, and the dark room of a finished museum
    // sends the player on the voyage at once: their story alone leads on
    // from there.
    static bool IsLeftByItsStoryAlone(int32_t id)
    {
        return id == 10010 || id == 20008 || (id == 10009 && IsSet("MuseumFinished"));
    }

    // The scenes, each with its map button, the travel map, and the
    // chapter map while it has a place to enter.
    static std::vector<int32_t> ScreensStoodOn()
    {
        std::vector<int32_t> screens;
        for (const TScreenRow& screen : ScreenRows())
            if (screen.kind == TScreenKind::Location && screen.windowType && !LeadsOnByItsWords(screen.id) &&
                !IsLeftByItsStoryAlone(screen.id))
                screens.push_back(screen.id);
        screens.push_back(30002);
        if (ChapterMapPlace() != 0)
            screens.push_back(30001);
        return screens;
    }
};

TEST_P(ScreenReachStage, EveryOpenedPlaceIsReachedFromEveryScreenByClicks)
{
    const auto setStageKeys = [] {
        TGameState::GetInstance()->SetState("ChapterID", "0");
        for (const auto& [key, value] : GetParam().Keys())
            TGameState::GetInstance()->SetState(key.c_str(), value.c_str());
    };
    setStageKeys();
    if (!Game().IsHelpOff())
        Run("ToggleHelp()");
    const std::vector<TReach> places = OpenedPlaces();
    ASSERT_FALSE(places.empty());
    for (int32_t start : ScreensStoodOn()) {
        for (const TReach& place : places) {
            SCOPED_TRACE(std::to_string(start) + " to " + std::to_string(place.id));
            // A screen that does not say whether it offers the map keeps the
            // button of the scene the player came from, which offered it
            // (the old archive, reached last, does not).
            Game().SetMapAvailable(true);
            setStageKeys();
            SwitchTo(start);
            Rest();
            ReadTheTextBoxes();
            // A screen of another chapter makes the chapter its own as it
            // is built: the stage's chapter (the town's when the stage names
            // none) comes back for the way on.
            setStageKeys();
            GoByClicks(place, ChapterMapPlace());
            if (HasFatalFailure())
                return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, ScreenReachStage, ::testing::ValuesIn(kStages),
                         [](const ::testing::TestParamInfo<TStage>& info) { return info.param.name; });

// The town leads to the chapter map from the museum's plan only, and only
// while the story is in the town: later the chapter map would be a dead end.
TEST_F(ScreenReach, TheTownIsOfferedWhileTheStoryIsInTheTown)
{
    const struct {
        const char* chapter;
        const char* houseFinished;
        const char* museumFinished;
        bool offered;
    } cases[] = {
        {"0", "0", "0", true},  {"0", "1", "0", true},  {"0", "1", "1", true},  {"1", "1", "1", false},
        {"2", "1", "1", false}, {"3", "1", "1", false}, {"2", "0", "0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.chapter) + c.houseFinished + c.museumFinished);
        TGameState::GetInstance()->SetState("ChapterID", c.chapter);
        TGameState::GetInstance()->SetState("ProfHauseFinished", c.houseFinished);
        TGameState::GetInstance()->SetState("MuseumFinished", c.museumFinished);
        SwitchTo(30002);
        EXPECT_EQ(FindInTopModal("ChapterMap") != nullptr, c.offered);
    }
}

// Each screen a scene leads to, from the game play leaves before it: the
// scene reached the way a player reaches it, then its first words, or a
// click on its place with the item the scene's table names taken in hand
// from the inventory bar.
class ScreenReachFromAScene : public ScreenReach, public ::testing::WithParamInterface<TSceneWay> {
protected:
    // The way a scene leads to the screen, or null for a place of a map.
    static const TSceneWay* SceneWayTo(int32_t id)
    {
        const auto way = std::find_if(std::begin(kSceneWays), std::end(kSceneWays),
                                      [id](const TSceneWay& candidate) { return candidate.id == id; });
        return way == std::end(kSceneWays) ? nullptr : &*way;
    }

    // From the screen shown to the screen: a place of the chapter map, or
    // the scene that leads there and its way on.
    void Follow(int32_t id)
    {
        if (Game().GetActualScreen() == id)
            return;
        const TSceneWay* way = SceneWayTo(id);
        if (!way) {
            // From a scene, its map button opens the travel map first.
            const TScreenRow* shown = FindScreenRow(Game().GetActualScreen());
            if (shown && shown->kind != TScreenKind::Map)
                OpenTravelMap();
            Arrive(ReachOf(id));
            return;
        }
        Follow(way->scene);
        // The scene's first words, read, may lead on.
        ReadTheTextBoxes();
        Tick();
        if (HasFatalFailure() || Game().GetActualScreen() == id)
            return;
        ASSERT_EQ(Game().GetActualScreen(), way->scene);
        ASSERT_NE(way->place, nullptr) << "the first words of " << way->scene << " did not lead on";
        auto* scene = static_cast<CSceneWindow*>(FindInTopModal(FindScreenRow(way->scene)->Name().c_str()));
        ASSERT_TRUE(scene && scene->GetScenario());
        const TSceneSolver solver(*scene->GetScenario());
        if (const std::optional<TString> item = solver.ItemTheDoorTakes())
            TakeInHand(*item);
        const std::optional<TPoint> place = solver.PlacePoint(way->place);
        ASSERT_TRUE(place.has_value()) << way->place;
        Rest();
        MoveMouse(place->x, place->y);
        Click(place->x, place->y);
        // A door swings open before the next screen is built.
        ASSERT_TRUE(TickUntil([&] { return Game().GetActualScreen() == id; }, 200));
        Tick();
    }

    // A click on the item's slot of the inventory bar.
    void TakeInHand(const TString& name)
    {
        int32_t slot = -1;
        for (size_t i = 0; const CGameItem* item = Game().GetInventoryItem(i); ++i)
            if (item->name == name)
                slot = int32_t(i);
        ASSERT_GE(slot, 0) << name.CStr() << " is not carried";
        TWindow* bar = FindInTopModal("InventoryWindow");
        ASSERT_NE(bar, nullptr);
        const TRect& rect = bar->GetScreenRect();
        const TPoint point = TSceneSolver::BarSlotPoint(TPoint(rect.left, rect.top), slot);
        // The bar knows the pointer is over it from its next frame.
        MoveMouse(point.x, point.y);
        Rest();
        Click(point.x, point.y);
        Tick();
        ASSERT_TRUE(Game().GetSelectedInventoryItem() && Game().GetSelectedInventoryItem()->name == name);
    }
};

TEST_P(ScreenReachFromAScene, IsEnteredFromItsSceneByPlay)
{
    const TSceneWay& way = GetParam();
    StartFrom(*way.from);
    Follow(way.id);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Game().GetActualScreen(), way.id);
    // A screen's own first words may stand over it; they lead on.
    if (TopModalName() != "GeneralTextBoxDlg")
        ExpectBuiltAndDrawn(way.id);
}

void PrintTo(const TSceneWay& way, std::ostream* out) { *out << way.id; }

INSTANTIATE_TEST_SUITE_P(Ways, ScreenReachFromAScene, ::testing::ValuesIn(kSceneWays),
                         [](const ::testing::TestParamInfo<TSceneWay>& info) {
                             return "screen_" + std::to_string(info.param.id);
                         });

TEST_F(ScreenReach, TheRestOpenThroughTheScreenSwitch)
{
    for (const TReach& screen : ReachesBy(TWay::Switch)) {
        SCOPED_TRACE(screen.id);
        TModalWindow* top = Manager().GetTopModal();
        ASSERT_NE(top, nullptr);
        const std::list<TWindow*> before = top->GetChildren();
        SwitchTo(screen.id);
        EXPECT_EQ(Game().GetActualScreen(), screen.id);
        if (Game().GetScreenScript(screen.id).Length() == 0)
            EXPECT_EQ(top->GetChildren(), before);
        else
            ExpectBuiltAndDrawn(screen.id);
    }
}

// How a place leads into its puzzle: its words as the player arrives, a
// click on its place (of the scene's table, or a window of its screen), or
// its own step once its search is done.
enum class TWayIn { Words, Place, SearchDone };

// A puzzle a place leads into, from a game play leaves before it (and the
// keys that open the way in now): the way in, the way out (its back to the
// place, or its bar's map button), and the way in again after it, where
// the way out leaves the place otherwise than the player found it.
struct TPuzzleWay {
    int32_t puzzle;
    int32_t place;
    const TPreparedGame* from;
    TKeys keys;
    TWayIn in;
    const char* placeName = nullptr;
    const char* back = nullptr;
    TWayIn inAgain = TWayIn::Words;
    bool againOtherwise = false;
};

void PrintTo(const TPuzzleWay& way, std::ostream* out) { *out << way.puzzle; }

// The puzzles of the screen table that no map leads to, each entered from
// its place; the last puzzle is the game's end, left by its end or the menu.
const TPuzzleWay kPuzzleWays[] = {
    {20001, 10001, &kTheLetterPieced, {}, TWayIn::Place, "safe"},
    {20002, 10001, &kTheStoryRead, {}, TWayIn::Words},
    {20005, 10009, &kTheArmFreed, {{"DRShutterOpened", "1"}, {"DRObjsOnPlace", "2"}}, TWayIn::Place, "trays"},
    {20007, 10001, &kTheSafeDone, {}, TWayIn::Place, "bag"},
    // The old archive has no travel map: its easel's back leads to it, whose
    // words lead to the easel again once its search is done.
    {20008,
     10010,
     &kTheMuseumDone,
     {{"ChapterID", "1"}, {"EBFirstDialog", "1"}, {"EBFindMap", "1"}, {"EBFindBlade", "1"}},
     TWayIn::Words,
     nullptr,
     "BackToArchive",
     TWayIn::SearchDone,
     true},
    {20009, 10005, &kTheShowRoomsDone, {}, TWayIn::Place, "calendar"},
    {20021, 10012, &kTheArchiveDone, {{"VillageMHStartDlg", "1"}, {"VillageMHShipChairDlg", "1"}}, TWayIn::SearchDone},
    // The reception is a place of the museum plan's way in only.
    {20003, 10003, &kTheHouseDone, {}, TWayIn::Words},
    // With both tools carried the arm's back gives way to its skip: the
    // bar's map is its way out.
    {20004, 10004, &kTheArmsToolsFound, {}, TWayIn::Place, "showcase"},
    {20006, 10008, &kTheShowRoomsDone, {{"MuseumBibSecondRound", "1"}}, TWayIn::SearchDone},
    // The storehouse's first words were read before its last.
    {20020, 10013, &kTheArchiveDone, {{"VillageStoreStartDlg", "1"}, {"VillageStorFinishDlg", "1"}}, TWayIn::Words},
    // An altar's hall whose search is done hands over its piece again and
    // leads on.
    {20022, 10021, &kTheCampDone, {{"EarthTempleDoorFinished", "1"}}, TWayIn::SearchDone},
    {20023, 10022, &kTheCampDone, {{"WaterTempleDoorFinished", "1"}}, TWayIn::SearchDone},
    {20024, 10023, &kTheCampDone, {{"FireTempleDoorFinished", "1"}}, TWayIn::SearchDone},
    {20025, 10024, &kTheCampDone, {{"AirTempleDoorFinished", "1"}}, TWayIn::SearchDone},
};

class ScreenReachPuzzleWay : public ScreenReach, public ::testing::WithParamInterface<TPuzzleWay> {
protected:
    void SetKeys(const TPuzzleWay& way)
    {
        for (const auto& [key, value] : way.from->keys)
            TGameState::GetInstance()->SetState(key.c_str(), value.c_str());
        for (const auto& [key, value] : way.keys)
            TGameState::GetInstance()->SetState(key.c_str(), value.c_str());
    }

    // From the place on screen into the puzzle by the way in: the boxes
    // that come closed at their buttons, as a player reads them.
    void EnterThePuzzle(const TPuzzleWay& way, TWayIn in)
    {
        ReadTheBoxes(way.puzzle);
        if (Game().GetActualScreen() == way.puzzle)
            return;
        ASSERT_EQ(Game().GetActualScreen(), way.place);
        ASSERT_NE(in, TWayIn::Words) << "the place's words did not lead into the puzzle";
        auto* scene = static_cast<CSceneWindow*>(FindInTopModal(FindScreenRow(way.place)->Name().c_str()));
        ASSERT_TRUE(scene && scene->GetScenario());
        if (in == TWayIn::SearchDone) {
            // Its search done, the place's step leads on by itself.
            scene->GetScenario()->mFoundCount = scene->GetScenario()->mHuntTotal;
        } else {
            const std::optional<TPoint> place = TSceneSolver(*scene->GetScenario()).PlacePoint(way.placeName);
            ASSERT_TRUE(place.has_value()) << way.placeName;
            Rest();
            MoveMouse(place->x, place->y);
            Tick();
            Click(place->x, place->y);
        }
        Tick();
        ReadTheBoxes(way.puzzle);
        ASSERT_EQ(Game().GetActualScreen(), way.puzzle);
    }

    // The boxes over the screen closed at their buttons until the screen is
    // the puzzle's or none comes.
    void ReadTheBoxes(int32_t puzzle)
    {
        for (int tick = 0; tick < 200 && Game().GetActualScreen() != puzzle; ++tick) {
            TModalWindow* top = Manager().GetTopModal();
            const std::optional<TPoint> button =
                top && TopModalName() != "GameScreen" ? TSceneSolver::DialogClosePoint(*top) : std::nullopt;
            if (button) {
                Tick(CBoxGuard::kSettleMilliseconds);
                Click(button->x, button->y);
            }
            Tick();
        }
    }
};

TEST_P(ScreenReachPuzzleWay, OffersAWayOutToItsPlaceAndIsEnteredAgainFromThere)
{
    const TPuzzleWay& way = GetParam();
    SetKeys(way);
    if (!Game().IsHelpOff())
        Run("ToggleHelp()");
    for (const SavedItem& item : way.from->inventory)
        Game().AppendInventoryItem(ItemOfSaved(item));
    // The old archive is reached from the chapter map, which takes the map
    // away; every other place offers it, or keeps it as the scene before.
    Game().SetMapAvailable(way.place != 10010);
    SwitchTo(way.place);
    Rest();
    EnterThePuzzle(way, way.in);
    ASSERT_FALSE(HasFatalFailure());
    Rest();
    ReadTheTextBoxes();

    if (way.back) {
        ClickWindow(way.back);
        ASSERT_TRUE(TickUntil([&] { return Game().GetActualScreen() == way.place; }, 60));
    } else {
        ASSERT_TRUE(Shown(FindInTopModal("OpenMap"))) << "the puzzle offers no map";
        // A place of another chapter makes the chapter its own: the stage's
        // comes back for the map.
        SetKeys(way);
        GoByClicks(ReachOf(way.place), way.place);
        ASSERT_FALSE(HasFatalFailure());
        if (Game().GetActualScreen() == way.puzzle)
            return;
    }
    ASSERT_EQ(Game().GetActualScreen(), way.place);
    if (way.againOtherwise) {
        // The place's search goes on first: nothing leads on by itself.
        Rest();
        ReadTheTextBoxes();
        EXPECT_EQ(Game().GetActualScreen(), way.place);
    }
    EnterThePuzzle(way, way.againOtherwise ? way.inAgain : way.in);
}

INSTANTIATE_TEST_SUITE_P(Puzzles, ScreenReachPuzzleWay, ::testing::ValuesIn(kPuzzleWays),
                         [](const ::testing::TestParamInfo<TPuzzleWay>& info) {
                             return "screen_" + std::to_string(info.param.puzzle);
                         });

// Every puzzle window of the screen table that no map leads to has its way
// in the table above; the last is the game's end.
TEST_F(ScreenReach, EveryPuzzleAPlaceLeadsIntoHasItsWayOut)
{
    for (const TScreenRow& screen : ScreenRows()) {
        if (!screen.windowType || screen.place.map != TScreenMap::None || screen.kind == TScreenKind::Finale)
            continue;
        SwitchTo(screen.id);
        TWindow* window = FindInTopModal(screen.Name().c_str());
        if (!window || !window->IsKindOf(CPuzzleSceneWindow::ClassId()))
            continue;
        const auto named = [&](const TPuzzleWay& way) { return way.puzzle == screen.id; };
        EXPECT_TRUE(std::any_of(std::begin(kPuzzleWays), std::end(kPuzzleWays), named))
            << screen.id << " has no way out in the table";
    }
}

}  // namespace
