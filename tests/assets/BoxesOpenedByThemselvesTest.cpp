// Every box that opens by itself over a screen keeps a click the player
// meant for the scene behind it: the words of every screen's scene table,
// opened as the screen opens its own; the help of every screen's first
// visit; the close-up of every find that has one; the map piece a temple's
// altar hands over; and the chapter map's letter. Each is clicked where the
// screen takes a click (a thing on its list, its Map, the middle of its
// picture), at once and again once its first half second is over: it stays
// open and the screen did nothing; then its button closes it.
//
// Kept off until its walk is mended: it opens labels of a scene's table that
// show nothing where it stands, and waits for a first visit's help and an
// altar's piece that do not come as it sets them up.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/windows/ModalWindow.h"
#include "core/windows/WindowFlags.h"
#include "core/windows/WindowManager.h"
#include "game/dialogs/BoxGuard.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/HelpBoxData.h"
#include "game/scenes/SceneWindow.h"
#include "game/shell/GameMain.h"
#include "game/shell/ScreenTable.h"
#include "tests/assets/solver/SceneSolver.h"
#include "tests/assets/support/GameScreenFixture.h"

namespace {

// A screen's first step opens what it says on arrival within these ticks.
constexpr int kArrivalTicks = 8;
// More pages than this is a box its button does not close.
constexpr int kMostPages = 10;

TPoint Middle(const TRect& rect) { return TPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2); }

class BoxesOpenedByThemselves : public GameScreenFixture {
protected:
    void SetUp() override
    {
        GameScreenFixture::SetUp();
        // A click this soon after the window gained focus would be taken
        // for the one that activated it.
        Tick(300);
    }

    // The screen as a map opens it, every box it opens on arrival put away
    // unread: the screen's own window on top, taking clicks.
    void Enter(int32_t screen)
    {
        SwitchTo(screen);
        for (int tick = 0; tick < kArrivalTicks; ++tick) {
            PutAwayBoxes();
            Tick();
        }
        PutAwayBoxes();
        mScreenModal = Manager().GetTopModal();
    }

    void PutAwayBoxes()
    {
        while (Manager().GetModalStack().size() > 1 && TopModalName() != "GameScreen")
            Manager().PopModal();
    }

    // The window of the screen's scene; null on a map.
    CSceneWindow* Scene() const
    {
        if (!mScreenModal)
            return nullptr;
        for (TWindow* child : mScreenModal->GetChildren())
            if (child->IsKindOf(CSceneWindow::ClassId()))
                return static_cast<CSceneWindow*>(child);
        return nullptr;
    }

    std::string TopModalName() { return Manager().GetTopModal() ? Manager().GetTopModal()->GetName().CStr() : ""; }

    // Where the screen takes a click: a thing on its list, its Map, a place
    // of the map, the middle of its picture.
    std::vector<TPoint> ScreenClicks(const char* mapPlace = nullptr)
    {
        std::vector<TPoint> points{TPoint(600, 330)};
        if (CGameScenario* scenario = Game().GetActualScenario()) {
            if (const std::optional<TSolverClick> click = TSceneSolver(*scenario).NextClick())
                points.push_back(click->point);
        }
        for (const char* name : {"OpenMap", mapPlace}) {
            TWindow* window = name && mScreenModal ? mScreenModal->FindChild(name) : nullptr;
            if (window && (window->GetFlags() & kWindowVisible))
                points.push_back(Middle(window->GetScreenRect()));
        }
        return points;
    }

    int32_t FoundCount()
    {
        CGameScenario* scenario = Game().GetActualScenario();
        return scenario ? TSceneSolver(*scenario).FoundCount() : 0;
    }

    // The box on top of the screen, just opened by itself: clicks meant for
    // the screen, at once and after its first half second, leave it open
    // and the screen as it was; its button closes it.
    void ExpectKeepsTheScreensClicks(const std::vector<TPoint>& clicks)
    {
        TModalWindow* box = Manager().GetTopModal();
        ASSERT_NE(box, mScreenModal) << "no box opened";
        const int32_t screen = Game().GetActualScreen();
        const int32_t found = FoundCount();
        for (const TPoint& point : clicks)
            ClickAtOnce(point.x, point.y);
        Tick(CBoxGuard::kSettleMilliseconds);
        for (const TPoint& point : clicks) {
            MoveMouse(point.x, point.y);
            Tick();
            ClickAtOnce(point.x, point.y);
            Tick();
        }
        EXPECT_EQ(Manager().GetTopModal(), box) << "closed, or covered, by a click meant for the screen";
        EXPECT_EQ(Game().GetActualScreen(), screen);
        EXPECT_EQ(FoundCount(), found) << "a thing was found behind the box";
        for (int page = 0; page < kMostPages && Manager().GetTopModal() == box; ++page) {
            const std::optional<TPoint> button = TSceneSolver::DialogClosePoint(*box);
            ASSERT_TRUE(button.has_value()) << "the box has no button";
            Click(button->x, button->y);
            Tick();
        }
        const auto& stack = Manager().GetModalStack();
        EXPECT_EQ(std::find(stack.begin(), stack.end(), box), stack.end()) << "its button did not close it";
    }

    // The screen of every row that has a scene.
    static std::vector<int32_t> Scenes()
    {
        std::vector<int32_t> screens;
        for (const TScreenRow& row : ScreenRows())
            if (row.script && row.kind != TScreenKind::Menu && row.kind != TScreenKind::Map)
                screens.push_back(row.id);
        return screens;
    }

    TModalWindow* mScreenModal = nullptr;
};

// The scene tables' words, each opened as its screen opens words by itself.
TEST_F(BoxesOpenedByThemselves, DISABLED_EveryScenesWordsKeepAClickMeantForTheScene)
{
    int boxes = 0;
    for (const int32_t screen : Scenes()) {
        Enter(screen);
        CSceneWindow* scene = Scene();
        ASSERT_TRUE(scene && scene->GetScenario()) << screen;
        std::vector<TString> words;
        for (const auto& label : scene->GetScenario()->mVariables)
            if (label->textValue.Find("'scripts/") == 0)
                words.push_back(label->name);
        for (const TString& name : words) {
            SCOPED_TRACE(std::to_string(screen) + " " + name.CStr());
            // A box's close may have led elsewhere, or the scene on.
            Enter(screen);
            ASSERT_NE(Scene(), nullptr);
            const std::vector<TPoint> clicks = ScreenClicks();
            Scene()->ShowLabelDialog(name);
            Tick();
            ExpectKeepsTheScreensClicks(clicks);
            ++boxes;
        }
    }
    EXPECT_GT(boxes, 100);
}

// The help of every screen's first visit.
TEST_F(BoxesOpenedByThemselves, DISABLED_EveryFirstVisitsHelpKeepsAClickMeantForTheScene)
{
    int boxes = 0;
    for (const int32_t screen : Scenes()) {
        Enter(screen);
        CGameScenario* scenario = Game().GetActualScenario();
        if (!scenario || !scenario->mHelp)
            continue;
        SCOPED_TRACE(screen);
        const std::vector<TPoint> clicks = ScreenClicks();
        scenario->mHelp->shown = false;
        ASSERT_TRUE(TickUntil([&] { return TopModalName() == "HelpBoxDlg"; }, 30));
        ExpectKeepsTheScreensClicks(clicks);
        ++boxes;
    }
    EXPECT_GT(boxes, 20);
}

// The close-up of every find that shows one (a picture, or a comic).
TEST_F(BoxesOpenedByThemselves, DISABLED_EveryFindsCloseUpKeepsAClickMeantForTheScene)
{
    int boxes = 0;
    for (const int32_t screen : Scenes()) {
        Enter(screen);
        CGameScenario* scenario = Game().GetActualScenario();
        if (!scenario)
            continue;
        std::vector<TString> closeUps;
        for (const auto& item : scenario->mItems)
            if (item->effect == "show" || CGameItem::IsComicsAction(item->effect))
                closeUps.push_back(item->name);
        for (const TString& name : closeUps) {
            SCOPED_TRACE(std::to_string(screen) + " " + name.CStr());
            Enter(screen);
            const std::vector<TPoint> clicks = ScreenClicks();
            CGameItem* item = Game().GetActualScenario()->FindItem(name, -1);
            ASSERT_NE(item, nullptr);
            Game().GetActualScenario()->ShowCloseUp(*item);
            Tick();
            ExpectKeepsTheScreensClicks(clicks);
            ++boxes;
        }
    }
    EXPECT_GT(boxes, 0);
}

// The piece of the temple map that an altar's hall hands over once its
// search is done, and the chapter map's letter, which opens over the map
// until it is read.
TEST_F(BoxesOpenedByThemselves, DISABLED_TheMapsPieceAndTheLettersLastWordsKeepAClickMeantForTheScreen)
{
    {
        SCOPED_TRACE("the earth temple's piece");
        Enter(ScreenId(EScreen::EarthTempleOltar));
        CGameScenario* scenario = Game().GetActualScenario();
        ASSERT_NE(scenario, nullptr);
        const std::vector<TPoint> clicks = ScreenClicks();
        // The search done: the hall hands over its piece by itself.
        scenario->mFoundCount = scenario->mHuntTotal;
        ASSERT_TRUE(TickUntil([&] { return TopModalName() == "ItemMapDlg"; }, 30));
        ExpectKeepsTheScreensClicks(clicks);
    }
    {
        SCOPED_TRACE("the letter's last words");
        SwitchTo(ScreenId(EScreen::ChapterMap));
        mScreenModal = Manager().GetTopModal();
        const std::vector<TPoint> clicks = ScreenClicks("Profhause");
        ASSERT_TRUE(TickUntil([&] { return TopModalName() == "GeneralTextBoxDlg"; }, 30));
        ExpectKeepsTheScreensClicks(clicks);
    }
}

}  // namespace
