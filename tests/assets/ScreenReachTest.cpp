// Every one of the game's 43 screens is reached some way: the main menu at
// the start, after the opening; the chapter map from the menu's play
// button, after the story of a new game; the chapter map's places and the
// travel map's rooms of each layout (museum, village, temples) by clicks on
// their areas in the running game; the travel map from a scene's map
// button; the rest, which the story does not lead to yet, through the
// screen switch the maps use. Each way asserts the screen it makes actual,
// its window built and its picture drawn. A screen of the game that no way
// here reaches fails by its id.

#include <cstdint>
#include <cstdlib>
#include <list>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/Window.h"
#include "core/windows/WindowFlags.h"
#include "core/windows/WindowManager.h"
#include "game/shell/GameMain.h"
#include "host/window/WinConstants.h"
#include "tests/assets/support/GameScreenFixture.h"

namespace {

enum class TWay {
    Opening,     // the opening clicked through, at the start
    PlayButton,  // the main menu's play button, the story of a new game first
    ChapterMap,  // a place of the chapter map, clicked
    MapButton,   // a scene's map button
    Museum,      // a room of the travel map's museum layout, clicked
    Village,     // a place of its village layout, clicked
    Temples,     // a place of its temple layout, clicked
    Switch,      // the screen switch of the maps, by id
};

struct TReach {
    int32_t id;
    TWay way;
    // Where a map's place is clicked: the middle of the window of that name,
    // or, without one, the point (the museum's rooms are fixed areas).
    const char* area;
    TPoint point;
    // The progress key the story sets to 1 before the place opens.
    const char* unlockedBy;
};

const TReach kReaches[] = {
    {-1, TWay::Opening, nullptr, {}, nullptr},
    {30001, TWay::PlayButton, nullptr, {}, nullptr},
    {10001, TWay::ChapterMap, "Profhause", {}, nullptr},
    {10002, TWay::ChapterMap, "Museum", {}, "ProfHauseFinished"},
    {30002, TWay::MapButton, nullptr, {}, nullptr},
    {10005, TWay::Museum, nullptr, {458, 290}, nullptr},
    {10007, TWay::Museum, nullptr, {530, 290}, nullptr},
    {10006, TWay::Museum, nullptr, {570, 281}, nullptr},
    {10004, TWay::Museum, nullptr, {458, 391}, nullptr},
    {10008, TWay::Museum, nullptr, {552, 426}, nullptr},
    {10009, TWay::Museum, nullptr, {455, 453}, "MuseumBibDoorOpened"},
    {10012, TWay::Village, "kereskedo", {}, nullptr},
    {10013, TWay::Village, "raktar", {}, nullptr},
    {10014, TWay::Village, nullptr, {620, 230}, nullptr},
    {10011, TWay::Village, "halasz", {}, nullptr},
    {10016, TWay::Temples, "t1", {}, nullptr},
    {10017, TWay::Temples, "t2", {}, nullptr},
    {10019, TWay::Temples, "t3", {}, nullptr},
    {10018, TWay::Temples, "t4", {}, nullptr},
    // The great temple's place on the temple map asks for it, but it has
    // no script: nothing enters it but the switch, which leaves the screen.
    {10020, TWay::Switch, nullptr, {}, nullptr},
    {10003, TWay::Switch, nullptr, {}, nullptr},
    {10010, TWay::Switch, nullptr, {}, nullptr},
    {10015, TWay::Switch, nullptr, {}, nullptr},
    {10021, TWay::Switch, nullptr, {}, nullptr},
    {10022, TWay::Switch, nullptr, {}, nullptr},
    {10023, TWay::Switch, nullptr, {}, nullptr},
    {10024, TWay::Switch, nullptr, {}, nullptr},
    {10025, TWay::Switch, nullptr, {}, nullptr},
    {10026, TWay::Switch, nullptr, {}, nullptr},
    {20001, TWay::Switch, nullptr, {}, nullptr},
    {20002, TWay::Switch, nullptr, {}, nullptr},
    {20003, TWay::Switch, nullptr, {}, nullptr},
    {20004, TWay::Switch, nullptr, {}, nullptr},
    {20005, TWay::Switch, nullptr, {}, nullptr},
    {20006, TWay::Switch, nullptr, {}, nullptr},
    {20007, TWay::Switch, nullptr, {}, nullptr},
    {20008, TWay::Switch, nullptr, {}, nullptr},
    {20009, TWay::Switch, nullptr, {}, nullptr},
    {20020, TWay::Switch, nullptr, {}, nullptr},
    {20021, TWay::Switch, nullptr, {}, nullptr},
    {20022, TWay::Switch, nullptr, {}, nullptr},
    {20023, TWay::Switch, nullptr, {}, nullptr},
    {20024, TWay::Switch, nullptr, {}, nullptr},
    {20025, TWay::Switch, nullptr, {}, nullptr},
};

std::vector<TReach> ReachesBy(TWay way)
{
    std::vector<TReach> reaches;
    for (const TReach& reach : kReaches)
        if (reach.way == way)
            reaches.push_back(reach);
    return reaches;
}

TPoint Middle(const TRect& rect) { return TPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2); }

bool Shown(const TWindow* window) { return window && (window->GetFlags() & kWindowVisible); }

class ScreenReach : public GameScreenFixture {
protected:
    // "scripts/NAME.lua" builds its screen's window under the name NAME,
    // over the picture "images/backgrounds/NAME/NAME".
    std::string WindowNameOf(int32_t id)
    {
        const std::string script = Game().GetScreenScript(id).CStr();
        const std::string folder = "scripts/", extension = ".lua";
        if (script.size() <= folder.size() + extension.size())
            return std::string();
        return script.substr(folder.size(), script.size() - folder.size() - extension.size());
    }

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
        const std::string name = WindowNameOf(id);
        ASSERT_FALSE(name.empty());
        ASSERT_NE(FindInTopModal(name.c_str()), nullptr) << name;
        EXPECT_EQ(ScriptErrorsSince(0), std::vector<std::string>());
        const TArgbImage frame = DrawScreen();
        const TArgbImage picture = BuiltPicture("images/backgrounds/" + name + "/" + name + ".png");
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
        if (reach.unlockedBy)
            TGameState::GetInstance()->SetState(reach.unlockedBy, "1");
    }

    // A click on the place of the map in the top modal window.
    void ClickPlace(const TReach& reach)
    {
        Rest();
        if (!reach.area) {
            Click(reach.point.x, reach.point.y);
            return;
        }
        TWindow* area = FindInTopModal(reach.area);
        ASSERT_NE(area, nullptr) << reach.area;
        const TPoint middle = Middle(area->GetScreenRect());
        Click(middle.x, middle.y);
    }

    // The text boxes a scene opens as the player enters it, read to their
    // end.
    void ReadTheTextBoxes()
    {
        EXPECT_TRUE(TickUntil(
            [&] {
                if (TopModalName() != "GeneralTextBoxDlg")
                    return true;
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

    // A click on the place, on the map in the top modal window, enters it.
    void Enter(const TReach& place)
    {
        ClickPlace(place);
        Tick();
        EXPECT_NE(TopModalName(), "Mapholder");
        EXPECT_EQ(Game().GetActualScreen(), place.id);
        ReadTheTextBoxes();
        ExpectBuiltAndDrawn(place.id);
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
    // No player yet: the play button asks for one first.
    ASSERT_TRUE(TickUntil([&] { return Shown(FindInTopModal("newGame")); }, 60));
    ClickWindow("nameedit");
    Type("Tess");
    ClickWindow("NewPlayerOK");
    ASSERT_TRUE(TickUntil([&] { return !Shown(FindInTopModal("newGame")); }, 60));
    // The help boxes of the scenes' first visits would stand in the way.
    if (!Game().IsHelpOff())
        Run("ToggleHelp()");

    ClickWindow("PlayGame");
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

    const std::vector<TReach> places = ReachesBy(TWay::ChapterMap);
    for (const TReach& place : places) {
        SCOPED_TRACE(place.id);
        Unlock(place);
        // The map again, as the story brings the player back to it.
        if (&place != &places.front())
            SwitchTo(30001);
        Rest();
        Enter(place);
    }

    // The travel map over the last place, put away with its button, and
    // the museum's rooms through it.
    {
        SCOPED_TRACE(30002);
        const int32_t scene = Game().GetActualScreen();
        OpenTravelMap();
        EXPECT_EQ(Game().GetActualScreen(), scene);
        ExpectBuiltAndDrawn(30002);
        Rest();
        Click(694 + 120, 626 + 28);
        Tick();
        EXPECT_NE(TopModalName(), "Mapholder");
    }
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
    EnterThePlacesOf(layout);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ScreenReachLayout, ::testing::Values(TWay::Village, TWay::Temples),
                         [](const ::testing::TestParamInfo<TWay>& info) {
                             return info.param == TWay::Village ? "Village" : "Temples";
                         });

TEST_F(ScreenReach, TheGreatTemplesPlaceEntersNothing)
{
    TGameState::GetInstance()->SetState("ChapterID", "3");
    if (!Game().IsHelpOff())
        Run("ToggleHelp()");
    SwitchTo(10016);
    OpenTravelMap();
    ClickPlace({10020, TWay::Temples, "fotemplom", {}, nullptr});
    Tick();
    EXPECT_EQ(TopModalName(), "Mapholder");
    EXPECT_EQ(Game().GetActualScreen(), 10016);
}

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

TEST_F(ScreenReach, EveryScreenOfTheGameHasAWay)
{
    std::set<int32_t> table;
    for (const TReach& reach : kReaches)
        EXPECT_TRUE(table.insert(reach.id).second) << "screen " << reach.id << " twice";
    int withScripts = 0;
    for (int32_t id = -1; id <= 30002; ++id) {
        if (Game().GetScreenScript(id).Length() == 0)
            continue;
        ++withScripts;
        if (!table.count(id))
            ADD_FAILURE() << "screen " << id << ": nothing reaches it";
    }
    EXPECT_EQ(withScripts, 43);
    // 10020 has no script.
    EXPECT_EQ(table.size(), 44u);
}

}  // namespace
