// The professor's house (10001) played headless as a player plays it: the
// game's real content on the host fakes with a fake clock, the mouse
// through the window system, and the scene solver choosing each click from
// the scene's items and the item list page. The help box of the first
// visit is closed with a click; every item the scene asks for is found,
// the page taking new entries from the reserve pools as found ones leave;
// a hint at full charge points at a listed item; once the last has landed
// a text box says the list is done; the items bound for the inventory reach
// the bar, where one is taken in hand, follows the mouse
// and is put down again; no script fails on the way.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "game/dialogs/HelpWindow.h"
#include "game/overlay/InventoryWindow.h"
#include "game/overlay/ParticleWindow.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "tests/assets/solver/SceneSolver.h"
#include "tests/assets/support/GameScreenFixture.h"
#include "tests/host/graphics/support/GoldenImage.h"

namespace {

// A player's pause between two clicks: longer than the second within which
// three clicks in the scene count as rapid clicking.
constexpr int kTicksBetweenClicks = 70;
// The hint meter fills by 0.02 each tick of 16 ms.
constexpr int kTicksToFullCharge = 5100;

// The first shown window below the window (itself included) that the test
// accepts, depth first.
TWindow* FindShown(TWindow* window, const std::function<bool(TWindow*)>& accept)
{
    if (!window || !(window->GetFlags() & kWindowVisible))
        return nullptr;
    if (accept(window))
        return window;
    for (TWindow* child : window->GetChildren()) {
        if (TWindow* found = FindShown(child, accept))
            return found;
    }
    return nullptr;
}

TPoint CentreOf(const TWindow& window)
{
    const TRect rect = window.GetScreenRect();
    return TPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

class ScenePlay : public GameScreenFixture {
protected:
    void SetUp() override
    {
        GameScreenFixture::SetUp();
        mLogStart = Log().size();
        mSceneModal = Manager().GetTopModal();
        MarkStudyEntered();
        SwitchTo(10001);
        Tick();
    }

    CGameScenario& Scene()
    {
        CGameScenario* scenario = Game().GetActualScenario();
        EXPECT_NE(scenario, nullptr);
        return *scenario;
    }

    CHelpWindow* HelpBox()
    {
        return static_cast<CHelpWindow*>(FindShown(Manager().GetTopModal(), [](TWindow* window) {
            return window->IsKindOf(CHelpWindow::ClassId());
        }));
    }

    // A dialog over the scene (the help box, an item's text, a comic).
    TModalWindow* Dialog()
    {
        TModalWindow* top = Manager().GetTopModal();
        return top != mSceneModal ? top : nullptr;
    }

    // Closes the dialog on top with the click its script offers; its name
    // is noted.
    void CloseDialog()
    {
        TModalWindow* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        mDialogs.push_back(dialog->GetName().CStr());
        const std::optional<TPoint> close = TSceneSolver::DialogClosePoint(*dialog);
        ASSERT_TRUE(close.has_value()) << mDialogs.back();
        Click(close->x, close->y);
        EXPECT_TRUE(TickUntil([&] { return Dialog() != dialog; }, 10)) << mDialogs.back();
    }

    // The solver's next click, then a player's pause, in which a dialog
    // that the pick opened is read and closed. False when the solver saw
    // nothing to click.
    bool PlayOneItem(TSceneSolver& solver)
    {
        const std::optional<TSolverClick> click = solver.NextClick();
        if (!click)
            return false;
        Click(click->point.x, click->point.y);
        mClicked.insert(click->name.CStr());
        for (int tick = 0; tick < kTicksBetweenClicks; ++tick)
            Tick();
        while (Dialog() && !HasFatalFailure())
            CloseDialog();
        return true;
    }

    // Plays until the count of found items reaches the goal; found entries
    // take their time to leave the page, so a turn may find nothing.
    void PlayUntilFound(TSceneSolver& solver, int32_t goal)
    {
        for (int turn = 0; turn < 4 * solver.FindableCount() && solver.FoundCount() < goal && !HasFatalFailure();
             ++turn) {
            if (!PlayOneItem(solver))
                TickUntil([&] { return solver.NextClick().has_value(); }, 400);
        }
    }

    TModalWindow* mSceneModal = nullptr;
    std::vector<std::string> mDialogs;
    size_t mLogStart = 0;
    std::set<std::string> mClicked;
};

TEST_F(ScenePlay, TheProfessorsHouseIsPlayedToTheEnd)
{
    // The first visit opens the help box; a click closes it.
    ASSERT_TRUE(TickUntil([&] { return HelpBox() != nullptr; }, 10));
    CloseDialog();
    EXPECT_EQ(HelpBox(), nullptr);

    TSceneSolver solver(Scene());
    const std::vector<TString> firstPage = solver.ListedNames();
    EXPECT_EQ(firstPage.size(), size_t(CGameScenario::kListedEntries));
    ASSERT_GT(solver.FindableCount(), CGameScenario::kListedEntries);

    // Halfway, the hint meter is let fill; the hint then points at an item
    // still on the list, round it and along a line from the list to it.
    PlayUntilFound(solver, solver.FindableCount() / 2);
    ASSERT_TRUE(TickUntil([&] { return Game().GetHintCharge() >= 100.0f; }, kTicksToFullCharge));
    TWindow* hint = FindInTopModal("Hint");
    ASSERT_NE(hint, nullptr);
    const std::vector<TString> listed = solver.ListedNames();
    const TPoint hintPoint = CentreOf(*hint);
    Click(hintPoint.x, hintPoint.y);
    EXPECT_EQ(Game().GetHintCharge(), 0.0f);
    CParticleWindow* overlay = CParticleWindow::GetInstance();
    ASSERT_NE(overlay, nullptr);
    bool line = false, onListedItem = false;
    for (const std::unique_ptr<FxRecord>& fx : overlay->GetRunning()) {
        line = line || fx->name == TString("HintLineParticle");
        if (fx->name != TString("HintParticle"))
            continue;
        // The sparks' point takes a listed item at a click.
        const CGameItem* item = Scene().ItemToPickAt(fx->startX, fx->startY, nullptr);
        onListedItem = onListedItem ||
                       (item && !item->picked && std::find(listed.begin(), listed.end(), item->name) != listed.end());
    }
    EXPECT_TRUE(line);
    EXPECT_TRUE(onListedItem);

    PlayUntilFound(solver, solver.FindableCount());
    EXPECT_EQ(solver.FoundCount(), solver.FindableCount());
    EXPECT_TRUE(solver.ListedNames().empty());
    // Items drawn from the reserve pools waited beyond the first page and
    // came onto it as found entries left.
    const bool refilled = std::any_of(Scene().mItems.begin(), Scene().mItems.end(), [&](const auto& item) {
        const bool fromPool = item->state >= 0 && item->state <= 2 && !item->notListed;
        return fromPool && item->picked && mClicked.count(item->name.CStr()) &&
               std::find(firstPage.begin(), firstPage.end(), item->name) == firstPage.end();
    });
    EXPECT_TRUE(refilled);

    // The items bound for the inventory are on the bar once their flights
    // end.
    EXPECT_TRUE(TickUntil(
        [&] {
            return std::none_of(Scene().mItems.begin(), Scene().mItems.end(),
                                [](const auto& item) { return item->flying; });
        },
        400));
    // Once the last has landed, the study says in a text box that its list
    // is done, and what comes next (the last item's pause may have closed
    // it already).
    const auto huntDoneSaid = [&] { return !mDialogs.empty() && mDialogs.back() == "GeneralTextBoxDlg"; };
    EXPECT_TRUE(TickUntil([&] { return Dialog() != nullptr || huntDoneSaid(); }, 10));
    while (Dialog() && !HasFatalFailure())
        CloseDialog();
    EXPECT_TRUE(huntDoneSaid());
    int carried = 0;
    for (const std::unique_ptr<CGameItem>& item : Scene().mItems) {
        if (item->effect == TString("moveInventory")) {
            EXPECT_NE(Game().FindInventoryItem(item->name), nullptr) << item->name.CStr();
            ++carried;
        }
    }
    EXPECT_GE(carried, 2);
    ASSERT_EQ(Game().GetInventoryCount(), size_t(carried));
    ASSERT_LT(carried, CInventoryWindow::kShownItems);

    // One is taken in hand, follows the mouse over the scene, and goes back
    // with a click on the bar where no item lies.
    TWindow* bar = FindInTopModal("InventoryWindow");
    ASSERT_NE(bar, nullptr);
    const TPoint origin(bar->GetScreenRect().left, bar->GetScreenRect().top);
    const TPoint first = TSceneSolver::BarSlotPoint(origin, 0);
    Click(first.x, first.y);
    EXPECT_EQ(Game().GetSelectedInventoryIndex(), 0);
    CGameItem* held = Game().GetSelectedInventoryItem();
    ASSERT_NE(held, nullptr);
    for (const TPoint& point : {TPoint(600, 400), TPoint(760, 250)}) {
        MoveMouse(point.x, point.y);
        Tick();
        EXPECT_NEAR(held->slotX, float(point.x), 1.0f);
        EXPECT_NEAR(held->slotY, float(point.y), 1.0f);
    }
    const TPoint empty = TSceneSolver::BarSlotPoint(origin, CInventoryWindow::kShownItems - 1);
    Click(empty.x, empty.y);
    EXPECT_EQ(Game().GetSelectedInventoryIndex(), -1);
    EXPECT_EQ(Game().GetInventoryCount(), size_t(carried));

    // The dialogs of the items' actions came up on the way and were
    // closed as the help box was.
    EXPECT_GT(mDialogs.size(), 1u);
    EXPECT_EQ(ScriptErrorsSince(mLogStart), std::vector<std::string>());
}

}  // namespace

namespace {

// The professor's house as the player sees it, at half the size: at the
// start, with a picked item on its flight to the list, and with a hint
// running. The help box is turned off, as a player may turn it off, so
// that it covers nothing.
class GoldenScenePlay : public GameScreenFixture {
protected:
    void SetUp() override
    {
        GameScreenFixture::SetUp();
        Game().SetHelpOff(true);
        MarkStudyEntered();
        SwitchTo(10001);
        Tick();
    }

    void ExpectScreenGolden(const std::string& name) { ExpectGolden(name, Shrunk(DrawScreen(), 2), 3); }
};

TEST_F(GoldenScenePlay, TheSceneAtTheStart) { ExpectScreenGolden("scene_10001_start"); }

TEST_F(GoldenScenePlay, AnItemInFlight)
{
    CGameScenario* scenario = Game().GetActualScenario();
    ASSERT_NE(scenario, nullptr);
    const std::optional<TSolverClick> click = TSceneSolver(*scenario).NextClick();
    ASSERT_TRUE(click.has_value());
    Click(click->point.x, click->point.y);
    // The picked item swells as it lifts from its place, a little faded.
    for (int tick = 0; tick < 30; ++tick)
        Tick();
    ExpectScreenGolden("scene_10001_item_in_flight");
}

TEST_F(GoldenScenePlay, AHintRunning)
{
    // The meter's filling is the play test's; here it is full at once.
    Game().SetHintCharge(100.0f);
    Tick();
    TWindow* hint = FindInTopModal("Hint");
    ASSERT_NE(hint, nullptr);
    const TPoint point = CentreOf(*hint);
    Click(point.x, point.y);
    for (int tick = 0; tick < 30; ++tick)
        Tick();
    ExpectScreenGolden("scene_10001_hint");
}

}  // namespace
