// Every box that opens by itself over a screen keeps a click the player
// meant for the scene behind it: the words of every screen's scene table,
// opened as the screen opens its own; the help of every screen's first
// visit; the close-up of every find that has one; the map piece a temple's
// altar hands over; and the chapter map's letter. Each is clicked where the
// screen takes a click (a thing on its list, its Map, the middle of its
// picture), at once and again once its first half second is over: it stays
// open and the screen did nothing; then its button closes it.

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowFlags.h"
#include "core/windows/WindowManager.h"
#include "core/windows/widgets/Button.h"
#include "game/dialogs/BoxGuard.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/HelpBoxData.h"
#include "game/scenes/SceneWindow.h"
#include "game/scenes/museum/ScaleModel.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProgressKeys.h"
#include "game/shell/ScreenTable.h"
#include "tests/assets/solver/SceneSolver.h"
#include "tests/assets/support/GameScreenFixture.h"

namespace {

// A screen's first step opens what it says on arrival within these ticks.
constexpr int kArrivalTicks = 8;
// More pages than this is a box its button does not close.
constexpr int kMostPages = 10;

// Where a screen's first visit leads straight on before its help comes,
// the state of a later visit that stays: the reception's opening read and
// its plan not taken up.
struct TStayingVisit {
    int32_t screen;
    const char* key;
    const char* value;
};
const TStayingVisit kStayingVisits[] = {
    {ScreenId(EScreen::MuseumBackReception), ProgressKey::MuseumBackReceptionOpened, "1"},
    {ScreenId(EScreen::MuseumBackReception), ProgressKey::MuseumBackReceptionWordsDue, "0"},
    {ScreenId(EScreen::MuseumBackReception), ProgressKey::Museum_map_puzzle_save, "0"},
};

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
        // The place a box's close led to may have opened its own words: the
        // screen is swapped in under them, on the game's screen.
        PutAwayBoxes();
        SwitchTo(screen);
        for (int tick = 0; tick < kArrivalTicks; ++tick) {
            PutAwayBoxes();
            Tick();
        }
        PutAwayBoxes();
        mScreenModal = Manager().GetTopModal();
    }

    // The boxes over the screen closed at their buttons, as a player reads
    // them, until the one named is on top.
    bool ReadBoxesUntil(const char* name)
    {
        for (int tick = 0; tick < 200; ++tick) {
            if (TopModalName() == name)
                return true;
            TModalWindow* top = Manager().GetTopModal();
            const std::optional<TPoint> button =
                top && top != mScreenModal ? TSceneSolver::DialogClosePoint(*top) : std::nullopt;
            if (button) {
                Tick(CBoxGuard::kSettleMilliseconds);
                Click(button->x, button->y);
            }
            Tick();
        }
        return false;
    }

    void PutAwayBoxes()
    {
        // Popped as the game pops a box, so that the screen's clock runs on.
        while (Manager().GetModalStack().size() > 1 && TopModalName() != "GameScreen")
            Manager().DoPopModal(Manager().GetTopModal()->GetName());
    }

    // The window of the scene on screen, not one the game keeps hidden
    // behind it; null on a map.
    CSceneWindow* Scene()
    {
        const TScreenRow* row = FindScreenRow(Game().GetActualScreen());
        TWindow* window = row && mScreenModal ? mScreenModal->FindChild(row->Name().c_str()) : nullptr;
        return window && window->IsKindOf(CSceneWindow::ClassId()) ? static_cast<CSceneWindow*>(window) : nullptr;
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
        // A point of the scene that the box's own button covers is a click
        // on the box, which the player sees there.
        std::vector<TPoint> beside;
        std::copy_if(clicks.begin(), clicks.end(), std::back_inserter(beside),
                     [&](const TPoint& point) { return !OnAButtonOf(*box, point); });
        for (const TPoint& point : beside)
            ClickAtOnce(point.x, point.y);
        Tick(CBoxGuard::kSettleMilliseconds);
        for (const TPoint& point : beside) {
            MoveMouse(point.x, point.y);
            Tick();
            ClickAtOnce(point.x, point.y);
            Tick();
        }
        EXPECT_EQ(Manager().GetTopModal(), box)
            << "closed, or covered, by a click meant for the screen: " << TopModalName();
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

    static bool OnAButtonOf(TWindow& box, const TPoint& point)
    {
        if (!(box.GetFlags() & kWindowVisible))
            return false;
        const TButton* button = TButton::CastFromWindow(&box);
        if (button && button->GetType() == TButton::kPush && box.GetScreenRect().Contains(point))
            return true;
        return std::any_of(box.GetChildren().begin(), box.GetChildren().end(),
                           [&](TWindow* child) { return OnAButtonOf(*child, point); });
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
TEST_F(BoxesOpenedByThemselves, EveryScenesWordsKeepAClickMeantForTheScene)
{
    int boxes = 0;
    for (const int32_t screen : Scenes()) {
        Enter(screen);
        CSceneWindow* scene = Scene();
        ASSERT_TRUE(scene && scene->GetScenario()) << screen << " stands at " << Game().GetActualScreen();
        std::vector<TString> words;
        for (const auto& label : scene->GetScenario()->mVariables)
            if (label->textValue.Find("'scripts/") == 0)
                words.push_back(label->name);
        for (const TString& name : words) {
            SCOPED_TRACE(std::to_string(screen) + " " + name.CStr());
            // A box's close may have led elsewhere, or the scene on.
            Enter(screen);
            ASSERT_NE(Scene(), nullptr) << "stands at " << Game().GetActualScreen();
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
TEST_F(BoxesOpenedByThemselves, EveryFirstVisitsHelpKeepsAClickMeantForTheScene)
{
    // The study's letter read: until then the study stands still.
    MarkStudyEntered();
    int boxes = 0;
    for (const int32_t screen : Scenes()) {
        for (const TStayingVisit& visit : kStayingVisits)
            if (visit.screen == screen)
                TGameState::GetInstance()->SetState(visit.key, visit.value);
        // The scale lays one of the objects carried as it opens, and sends
        // the player back to the library with none left to lay.
        Game().ClearMiniInventory();
        for (int32_t kind = 0; screen == ScreenId(EScreen::MuseumScale) && kind < 2; ++kind) {
            auto object = std::make_unique<CGameItem>();
            object->name = ScaleModel::ItemName(kind);
            Game().AppendMiniInventoryItem(std::move(object));
        }
        Enter(screen);
        CGameScenario* scenario = Game().GetActualScenario();
        if (!scenario || !scenario->mHelp)
            continue;
        SCOPED_TRACE(screen);
        ASSERT_EQ(scenario->mId, screen);
        const std::vector<TPoint> clicks = ScreenClicks();
        // The words the screen says on arrival come first, and are read.
        scenario->mHelp->shown = false;
        PutAwayBoxes();
        SwitchTo(screen);
        ASSERT_TRUE(ReadBoxesUntil("HelpBoxDlg")) << TopModalName() << " at " << Game().GetActualScreen();
        ASSERT_EQ(Game().GetActualScreen(), screen);
        ExpectKeepsTheScreensClicks(clicks);
        ++boxes;
    }
    EXPECT_GT(boxes, 20);
}

// The close-up of every find that shows one (a picture, or a comic).
TEST_F(BoxesOpenedByThemselves, EveryFindsCloseUpKeepsAClickMeantForTheScene)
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
TEST_F(BoxesOpenedByThemselves, TheMapsPieceAndTheLettersLastWordsKeepAClickMeantForTheScreen)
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
