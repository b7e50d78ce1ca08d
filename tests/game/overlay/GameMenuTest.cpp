// The HUD bar in a window tree made by script: the hint charge and its
// meter, the buttons shown by the game object's flags, the ready animation,
// the rapid-click watch and the script functions.

#include <memory>
#include <string>

#include "core/runtime/GameState.h"
#include "core/windows/WindowManager.h"
#include "core/windows/widgets/Image.h"
#include "game/overlay/GameMenu.h"
#include "game/overlay/OverlayRegistration.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "tests/game/common/RecordingOverlay.h"
#include "tests/game/shell/support/ShellFixture.h"

namespace {

// The tests' numbers come from these rectangles. The meter hintfillup starts at y = 433 and is 87
// high, so a full charge puts its top at 433 - 87 = 346. OpenMap and OpenMapDisabled share one
// place, as do the three hinttop pictures, so flags and alpha decide which is seen.
const char kBar[] = "GameMenu{ name = 'GameMenu', x = 0, y = 0, w = 192, h = 768,"
                    "  Window{ name = 'MainMenu', x = 6, y = 690, w = 180, h = 42 },"
                    "  Window{ name = 'OpenMap', x = 6, y = 640, w = 180, h = 42 },"
                    "  Window{ name = 'OpenMapDisabled', x = 6, y = 640, w = 180, h = 42 },"
                    "  Window{ name = 'Hint', x = 40, y = 300, w = 60, h = 40 },"
                    "  Bitmap{ name = 'hintfillup', x = 50, y = 433, w = 40, h = 87 },"
                    "  Bitmap{ name = 'hinttop', x = 40, y = 280, w = 60, h = 20 },"
                    "  Bitmap{ name = 'hinttop_water', x = 40, y = 280, w = 60, h = 20 },"
                    "  Bitmap{ name = 'hinttop_invert_water', x = 40, y = 280, w = 60, h = 20 },"
                    "}()";

class HudBar : public ShellFixture {
protected:
    void SetUp() override
    {
        StartShell();
        // The GameMenu type has to be registered before a test runs a bar script, since MakeBar
        // creates the bar through script alone.
        RegisterWindowTypes(Manager(), OverlayWindowTypes());
    }

    // Finds the bar by name below the root after running the script, so a script passed in must
    // also name its bar 'GameMenu'. A missing window or one of another class gives null, which
    // each test asserts against before using the bar.
    CGameMenu* MakeBar(const char* script = kBar)
    {
        Run(script);
        TWindow* window = Manager().GetRootWindow()->FindChild("GameMenu");
        return window && window->IsKindOf(CGameMenu::ClassId()) ? static_cast<CGameMenu*>(window) : nullptr;
    }

    TWindow* Child(CGameMenu& bar, const char* name) { return bar.FindChild(name); }
    TImage* Image(CGameMenu& bar, const char* name) { return TImage::CastFromWindow(bar.FindChild(name)); }
    // The named child must exist, as its flags are read without a null check.
    bool Shown(CGameMenu& bar, const char* name) { return Child(bar, name)->GetFlags() & kWindowVisible; }

    // A hunt scene (or one without findable items) as the actual screen.
    CGameScenario& ActualScene(bool hunt)
    {
        auto scenario = std::make_unique<CGameScenario>();
        scenario->mId = 10001;
        scenario->mItemHuntActive = hunt;
        // Taken before the pointer is moved into the game, so that a test can still change the
        // scene's fields afterwards.
        CGameScenario& added = *scenario;
        Game().AddScenario(std::move(scenario));
        Game().SetActualScreen(10001);
        return added;
    }
};

TEST_F(HudBar, TheChargeFillsOnItsTimerAndTheMeterShowsIt)
{
    CGameMenu* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Game().GetHudBar(), bar);
    Game().SetHintAllowed(true);
    Game().SetHintCharge(0.0f);
    int ticks = 0;
    // The bound of 10000 ticks ends the loop even if the charge stops growing; the exact tick
    // count below then fails instead of the test hanging.
    while (Game().GetHintCharge() < 100.0f && ticks < 10000) {
        bar->OnTimer();
        bar->Draw();
        ++ticks;
        if (ticks == 1) {
            // One tick adds about 0.02 of 100, far less than a pixel of the 87 high meter, so its
            // top has not moved yet.
            EXPECT_EQ(Child(*bar, "hintfillup")->GetRect().top, 433);
        }
    }
    // 100 / 0.02 would be 5000 ticks; the float sum falls just short there, so one tick more is
    // needed to reach the full charge.
    EXPECT_EQ(ticks, 5001);
    EXPECT_EQ(Game().GetHintCharge(), 100.0f);
    EXPECT_EQ(Child(*bar, "hintfillup")->GetRect().top, 346);
    EXPECT_EQ(Child(*bar, "hintfillup")->GetRect().left, 50);
    // A further tick at the full charge must not push it past 100.
    bar->OnTimer();
    EXPECT_EQ(Game().GetHintCharge(), 100.0f);

    Game().SetHintCharge(49.98f);
    bar->OnTimer();
    bar->Draw();
    // The tick brings 49.98 to about 50, half the meter: 433 - 43.5 = 389.5, expected as the whole
    // pixel 390.
    EXPECT_EQ(Child(*bar, "hintfillup")->GetRect().top, 390);
}

// A hall's help card opens over its scene as the scene comes: the card
// holds the new bar's timer back from the start, but the meter it draws
// shows the charge the player brought.
TEST_F(HudBar, ABarWhoseTimerHasNotRunShowsTheChargeItDraws)
{
    Game().SetHintAllowed(true);
    Game().SetHintCharge(100.0f);
    CGameMenu* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    // Draw alone, with no OnTimer before it, has to place the meter from the game object's charge.
    bar->Draw();
    EXPECT_EQ(Child(*bar, "hintfillup")->GetRect().top, 346);
}

TEST_F(HudBar, TheGameObjectsFlagsShowTheButtons)
{
    CGameMenu* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    Game().SetHintAllowed(false);
    Game().SetHintCharge(40.0f);
    bar->OnTimer();
    // While hints are not allowed a tick leaves the charge where it was, at 40.
    EXPECT_EQ(Game().GetHintCharge(), 40.0f);
    bar->Draw();
    EXPECT_FALSE(Shown(*bar, "Hint"));
    EXPECT_FALSE(Shown(*bar, "hintfillup"));
    EXPECT_FALSE(Shown(*bar, "OpenMap"));
    EXPECT_TRUE(Shown(*bar, "OpenMapDisabled"));

    Game().SetHintAllowed(true);
    Game().SetMapAvailable(true);
    // No tick runs between the flag changes and this check, so Draw itself has to apply the flags
    // to the buttons.
    bar->Draw();
    EXPECT_TRUE(Shown(*bar, "Hint"));
    EXPECT_TRUE(Shown(*bar, "hintfillup"));
    EXPECT_TRUE(Shown(*bar, "OpenMap"));
    EXPECT_FALSE(Shown(*bar, "OpenMapDisabled"));

    // The buttons' screen rectangles are the game object's.
    EXPECT_EQ(Game().GetHudButtons().hint, TRect(40, 300, 100, 340));
    EXPECT_EQ(Game().GetHudButtons().mainMenu, TRect(6, 690, 186, 732));
}

TEST_F(HudBar, AFullChargeRunsTheReadyAnimation)
{
    // The recorder is handed to nobody: it catches the bar's effect calls just by being alive, so
    // it is made before the first tick.
    TRecordingOverlay overlay;
    CGameMenu* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    Game().SetHintAllowed(true);
    // Set before the tick that starts the effect, because the effect's position depends on it. The
    // test sets no charge and so relies on the game object starting with a full one.
    Game().GetDisplay().extraWidth = 256;
    bar->OnTimer();
    EXPECT_TRUE(bar->IsReady());
    // The hint button's centre, less half the margin.
    ASSERT_GE(overlay.calls.size(), 2u);
    // The Hint button spans 40 to 100 and 300 to 340, so its centre is (70, 320); 70 - 256 / 2 =
    // -58.
    EXPECT_EQ(overlay.calls[0], "point -58,320");
    EXPECT_EQ(overlay.calls[1], "reset HintFeltUp 0 0");

    TImage* water = Image(*bar, "hinttop_water");
    TImage* inverted = Image(*bar, "hinttop_invert_water");
    for (int tick = 0; tick < 250; ++tick) {
        bar->OnTimer();
        // The two water pictures fade against each other: whatever one gains the other loses, so
        // their alphas add up to 1 on each tick, while the plain top stays at alpha 0.
        EXPECT_NEAR(water->GetAlpha() + inverted->GetAlpha(), 1.0f, 1e-4f) << tick;
    }
    EXPECT_EQ(Image(*bar, "hinttop")->GetAlpha(), 0.0f);
    EXPECT_TRUE(Shown(*bar, "hinttop_water"));

    // The end: the top shown again and the effect stopped.
    bar->StartHint(false, false);
    EXPECT_FALSE(bar->IsReady());
    EXPECT_EQ(overlay.calls.back(), "stop HintFeltUp");
    EXPECT_EQ(Image(*bar, "hinttop")->GetAlpha(), 1.0f);
    EXPECT_FALSE(Shown(*bar, "hinttop_water"));
}

TEST_F(HudBar, MissingShimmerImagesCancelTheAnimationEveryTick)
{
    TRecordingOverlay overlay;
    // Both water pictures are left out of this bar, so the animation has nothing to fade.
    CGameMenu* bar = MakeBar("GameMenu{ name = 'GameMenu', Window{ name = 'Hint', w = 10, h = 10 },"
                             "  Bitmap{ name = 'hinttop' } }()");
    ASSERT_NE(bar, nullptr);
    Game().SetHintAllowed(true);
    // A full charge starts it on one tick and the next ends it.
    for (int tick = 0; tick < 4; ++tick) {
        bar->OnTimer();
        // Ticks 0 and 2 start the animation and ticks 1 and 3 cancel it: the charge stays full, so
        // each cancelled run is started again on the next tick.
        EXPECT_EQ(bar->IsReady(), tick % 2 == 0) << tick;
        EXPECT_EQ(overlay.calls.back(), tick % 2 == 0 ? "reset HintFeltUp 0 0" : "stop HintFeltUp") << tick;
    }
}

TEST_F(HudBar, QuickClicksInAHuntSpinThePointer)
{
    CGameMenu* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    ActualScene(true);
    Game().SetHintAllowed(true);
    Game().SetSelectedInventoryIndex(2);
    // Over the left panel: the item in hand is let go, nothing counted.
    bar->OnMouseUp(TPoint(100, 300));
    // x = 100 lies inside the bar's width of 192; the clicks counted further down are at x = 600,
    // outside it.
    EXPECT_EQ(Game().GetSelectedInventoryIndex(), -1);
    EXPECT_EQ(Game().GetRapidClickCount(), 0);

    bar->OnMouseMove(TPoint(600, 400));
    EXPECT_EQ(Game().GetPointerPosition(), TPoint(600, 400));
    for (int click = 0; click < 3; ++click) {
        // Gaps of 900 ms keep the count going, as it is forgotten only after a longer pause, which
        // the next test checks at 1001 ms. The third click in such a row sets the pointer
        // spinning.
        host.Clock().Advance(900);
        EXPECT_FALSE(bar->OnMouseUp(TPoint(600, 400)));
        bar->OnTimer();
    }
    EXPECT_EQ(Game().GetRapidClickCount(), 3);
    EXPECT_TRUE(Game().IsPointerSpinning());
    int ticks = 0;
    // The spin is timed by the clock, not by ticks, so the clock must advance before each OnTimer;
    // the bound of 500 ends the loop if the spin never stops.
    while (Game().IsPointerSpinning() && ticks < 500) {
        host.Clock().Advance(16);
        bar->OnTimer();
        ++ticks;
    }
    // 2000 ms of the clock, 16 ms a tick.
    EXPECT_EQ(ticks, 125);
    // The end of the spin also clears the count, so three new clicks are needed for another.
    EXPECT_EQ(Game().GetRapidClickCount(), 0);
}

TEST_F(HudBar, PausesAndScenesWithoutItemsForgetClicks)
{
    CGameMenu* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    CGameScenario& scene = ActualScene(true);
    Game().SetHintAllowed(true);
    bar->OnMouseUp(TPoint(600, 400));
    bar->OnMouseUp(TPoint(600, 400));
    EXPECT_EQ(Game().GetRapidClickCount(), 2);
    // Only the timer notices the pause: the clock is moved first, then one tick drops the two
    // clicks.
    host.Clock().Advance(1001);
    bar->OnTimer();
    EXPECT_EQ(Game().GetRapidClickCount(), 0);

    bar->OnMouseUp(TPoint(600, 400));
    // One click is counted by now. With the hunt switched off, the next click clears the count
    // instead of raising it to 2.
    scene.mItemHuntActive = false;
    bar->OnMouseUp(TPoint(600, 400));
    EXPECT_EQ(Game().GetRapidClickCount(), 0);
}

TEST_F(HudBar, ScriptFunctionsActOnTheLiveBarOnly)
{
    CGameMenu* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    Run("chapter = GetChapterID()");
    EXPECT_EQ(Global("chapter"), "0");
    TGameState::GetInstance()->SetState("ChapterID", "2");
    Run("chapter = GetChapterID() HideInventory()");
    EXPECT_EQ(Global("chapter"), "2");

    // "GetHint" below a full charge gives nothing and leaves the charge.
    Game().SetHintAllowed(true);
    Game().SetHintCharge(99.99f);
    // No tick runs between setting the charge and reading it, so the exact float comparison holds;
    // a single tick would have changed the value.
    Run("GetHint()");
    EXPECT_EQ(Game().GetHintCharge(), 99.99f);

    // Taken out of the tree before it is deleted, so that the root does not keep a pointer to a
    // dead child.
    Manager().GetRootWindow()->RemoveChild(bar);
    delete bar;
    EXPECT_EQ(Game().GetHudBar(), nullptr);
    Run("chapter = GetChapterID() GetHint()");
    // The test never sets ChapterID back from "2", so the 0 comes from there being no bar. GetHint
    // has to run without one too.
    EXPECT_EQ(Global("chapter"), "0");
}

}  // namespace
