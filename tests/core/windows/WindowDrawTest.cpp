// Drawing: subtrees in order through the renderer, the passes, the modal
// windows the manager draws, the frame cadence (input's and what moves by
// itself) and the highlight frame.
// The calls reach a recording display; pictures on the soft device come
// with the display.

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "core/graphics/Renderer.h"
#include "core/windows/WindowAnim.h"
#include "tests/core/support/WindowFixture.h"

namespace {

using TCalls = std::vector<std::string>;

// Checks what the window manager draws and when, using the calls that reach a recording display
// and the journal that probe windows write. Frame forces a frame and returns its display calls,
// while Drew only lets time pass and tells whether a frame came. The timing tests depend on the
// clock running on between calls: each Drew adds to the time since the last frame, and a drawn
// frame starts the count again.
class WindowDraw : public WindowFixture {
protected:
    RecordingDisplay& display = recording.Display();

    // The display calls of the next frame, drawn after a full period.
    TCalls Frame()
    {
        display.calls.clear();
        manager->Invalidate();
        // The background period is the longest of the draw periods, so the frame is due whether or
        // not the host is in the foreground.
        Idle(TWindowManager::kBackgroundDrawPeriod);
        return display.calls;
    }

    // Does not mark the screen itself, so true means that an earlier request, or the state at the
    // start, was due within this time.
    bool Drew(uint32_t afterMs)
    {
        display.calls.clear();
        Idle(afterMs);
        return !display.calls.empty();
    }
};

// A window's overlay comes after its whole subtree, so "newer overlay" follows "inner overlay".
// The root and the dialog journal only their draw.
TEST_F(WindowDraw, ATreeDrawsParentsFirstAndNewerChildrenOverOlderOnes)
{
    ProbeWindow* older = AddProbe(root, "older", TRect(0, 0, 100, 100));
    ProbeWindow* newer = AddProbe(root, "newer", TRect(50, 50, 150, 150));
    AddProbe(newer, "inner", TRect(10, 10, 30, 30));
    // Without the visible flag the window is skipped; the one below is skipped because it starts
    // at x = 900 on a screen 800 wide.
    AddProbe(older, "hidden", TRect(0, 0, 10, 10))->SetFlags(0);
    AddProbe(root, "offscreen", TRect(900, 0, 1000, 100));
    PushProbeModal("dialog", TRect(10, 10, 20, 20));
    Frame();
    EXPECT_EQ(TakeJournal(), (TJournal{"root draw", "older draw", "older overlay", "newer draw", "inner draw",
                                       "inner overlay", "newer overlay", "dialog draw"}));
}

TEST_F(WindowDraw, EachWindowDrawsInItsViewportClippedToTheScreen)
{
    AddProbe(root, "box", TRect(700, 500, 900, 700));
    // The viewport keeps the box's full rectangle, up to 900 and 700, so its coordinates do not
    // shift, and only the clip is cut to 800 and 600. Each pop is followed by setting the clip
    // again, because the child's clip would otherwise stay in force.
    EXPECT_EQ(Frame(),
              (TCalls{"BeginFrame(0)", "PushViewport(0, 0, 800, 600)", "SetClipRect(0, 0, 800, 600)",
                      "PushViewport(700, 500, 900, 700)", "SetClipRect(700, 500, 800, 600)", "PopViewport",
                      "SetClipRect(0, 0, 800, 600)", "PopViewport", "SetClipRect(0, 0, 800, 600)", "EndFrame(1)"}));
}

TEST_F(WindowDraw, TheOffscreenPassDrawsMarkedWindowsOnceAndThePassAfterItSkipsThem)
{
    ProbeWindow* target = AddProbe(root, "target", TRect(0, 0, 100, 100));
    ProbeWindow* marked = AddProbe(target, "marked", TRect(0, 0, 10, 10));
    ProbeWindow* plain = AddProbe(target, "plain", TRect(0, 0, 10, 10));
    marked->AddFlagBits(kWindowOffscreen);
    // The target is not marked for the offscreen pass, so the call neither draws it nor goes down
    // to its marked child: the journal below holds that child's draw once.
    EXPECT_FALSE(target->DrawTree(1));
    target->SetFlags(kWindowVisible | kWindowDrawnOffscreen);
    EXPECT_FALSE(plain->DrawTree(1));
    // Drawing in pass 1 sets the drawn mark, and that mark makes pass 2 skip the window.
    EXPECT_TRUE(marked->DrawTree(1));
    EXPECT_TRUE(marked->GetFlags() & kWindowDrawnOffscreen);
    EXPECT_FALSE(marked->DrawTree(2));
    EXPECT_TRUE(plain->DrawTree(2));
    EXPECT_EQ(TakeJournal(), (TJournal{"marked draw", "marked overlay", "plain draw", "plain overlay"}));

    // Each frame starts with the marks cleared over the whole tree.
    ProbeModal* dialog = PushProbeModal("dialog");
    // The dialog is not a child of the root, so its mark shows that the clearing reaches the modal
    // windows too.
    dialog->SetFlags(kWindowVisible | kWindowDrawnOffscreen);
    Frame();
    EXPECT_FALSE(marked->GetFlags() & kWindowDrawnOffscreen);
    EXPECT_FALSE(target->GetFlags() & kWindowDrawnOffscreen);
    EXPECT_FALSE(dialog->GetFlags() & kWindowDrawnOffscreen);
}

// Drawing starts at the uppermost modal window with an opaque child over the whole screen. Both
// "cover" and "upper" have one, so "upper" wins, and the root, "covered" and "cover" are left out.
TEST_F(WindowDraw, AnOpaqueFullScreenModalWindowHidesTheOnesBelow)
{
    PushProbeModal("covered");
    for (const char* label : {"cover", "upper"}) {
        ProbeWindow* backdrop = AddProbe(PushProbeModal(label), std::string(label) + " backdrop", TRect());
        backdrop->SetFlags(kWindowVisible | kWindowOpaque);
        backdrop->SetSize(800, 600);
    }
    PushProbeModal("popup", TRect(10, 10, 100, 100));
    Frame();
    EXPECT_EQ(TakeJournal(), (TJournal{"upper draw", "upper backdrop draw", "upper backdrop overlay", "popup draw"}));
    manager->SetTopModalOnly(true);
    Frame();
    EXPECT_EQ(TakeJournal(), (TJournal{"popup draw"}));
}

TEST_F(WindowDraw, FramesComeAtMostEveryPeriodAndOnlyWhenSomethingChanged)
{
    ASSERT_TRUE(Drew(TWindowManager::kDrawPeriod));
    manager->Invalidate();
    // One millisecond short of the period gives no frame, and the next call adds the missing one.
    EXPECT_FALSE(Drew(TWindowManager::kDrawPeriod - 1));
    EXPECT_TRUE(Drew(1));
    // A whole period has passed, but the last frame cleared the request and nothing has asked
    // since.
    EXPECT_FALSE(Drew(TWindowManager::kDrawPeriod));

    // In the background.
    host->foreground = false;
    manager->Invalidate();
    ASSERT_TRUE(Drew(TWindowManager::kBackgroundDrawPeriod));
    manager->Invalidate();
    EXPECT_FALSE(Drew(TWindowManager::kBackgroundDrawPeriod - 1));
    EXPECT_TRUE(Drew(1));
    // The host is still in the background, yet the short foreground period applies again.
    host->hostedOrEmbedded = true;
    manager->Invalidate();
    EXPECT_TRUE(Drew(TWindowManager::kDrawPeriod));
}

TEST_F(WindowDraw, ThePlatformMayWaitUntilTheNextFrameIsDueOrAWholePeriodWhenNothingChanged)
{
    ASSERT_TRUE(Drew(TWindowManager::kDrawPeriod));
    EXPECT_EQ(manager->MillisecondsToNextPass(), TWindowManager::kDrawPeriod);
    manager->Invalidate();
    EXPECT_EQ(manager->MillisecondsToNextPass(), TWindowManager::kDrawPeriod);
    EXPECT_FALSE(Drew(5));
    EXPECT_EQ(manager->MillisecondsToNextPass(), TWindowManager::kDrawPeriod - 5);
    // Moves the clock without a pass, so the frame is now 5 ms overdue and the wait must stop at 0
    // instead of wrapping below it.
    host->now += TWindowManager::kDrawPeriod;  // the pass came late
    EXPECT_EQ(manager->MillisecondsToNextPass(), 0u);
    host->foreground = false;
    // The time since the last frame is kDrawPeriod + 5, and the wait is what remains of the longer
    // background period.
    EXPECT_EQ(manager->MillisecondsToNextPass(),
              TWindowManager::kBackgroundDrawPeriod - TWindowManager::kDrawPeriod - 5);
    ASSERT_TRUE(Drew(TWindowManager::kBackgroundDrawPeriod));
    EXPECT_EQ(manager->MillisecondsToNextPass(), TWindowManager::kBackgroundDrawPeriod);
}

TEST_F(WindowDraw, WhatMovesByItselfIsDrawnAtTheAnimationsRateAndInputAtOnce)
{
    constexpr uint32_t kAnimation = TWindowManager::kAnimationDrawPeriod;
    ASSERT_TRUE(Drew(TWindowManager::kDrawPeriod));
    manager->InvalidateAnimation();
    // The platform still passes at the timers' pace, up to the frame.
    EXPECT_EQ(manager->MillisecondsToNextPass(), TWindowManager::kDrawPeriod);
    EXPECT_FALSE(Drew(kAnimation - 1));
    EXPECT_EQ(manager->MillisecondsToNextPass(), 1u);
    EXPECT_TRUE(Drew(1));
    EXPECT_FALSE(manager->IsAnimationDue());

    // Input in between brings the frame at the usual period, animation and all.
    manager->InvalidateAnimation();
    EXPECT_FALSE(Drew(TWindowManager::kDrawPeriod));
    manager->Invalidate();
    // The usual period has already passed since the last frame, so input needs no further wait.
    // The frame also settles the animation's request, and nothing comes after it.
    EXPECT_TRUE(Drew(0));
    EXPECT_FALSE(manager->IsAnimationDue());
    EXPECT_FALSE(Drew(kAnimation));

    // In the background the slower period holds for both (the last frame
    // came kAnimation ago).
    host->foreground = false;
    manager->InvalidateAnimation();
    // Together with the kAnimation already passed, this stops 1 ms short of the background period.
    EXPECT_FALSE(Drew(TWindowManager::kBackgroundDrawPeriod - kAnimation - 1));
    EXPECT_TRUE(Drew(1));
}

// Random histories of input, animations, idle passes and the window going
// to the back and the front: a frame comes only when asked for, never
// sooner after the last than the period of what asked (input's, or the
// animations' when only they asked, each at least the background's
// period there), and no later than the first idle pass once that period
// has passed.
TEST_F(WindowDraw, EveryHistoryKeepsTheFramesPeriods)
{
    // A fixed seed gives the same histories on every run, so a failure can be repeated from the
    // history and step it prints.
    std::mt19937 random(20261217);
    for (int history = 0; history < 50; ++history) {
        // Each history starts from a fresh frame, so the manager agrees with the model below:
        // nothing asked for, and no time passed.
        manager->Invalidate();
        ASSERT_TRUE(Drew(TWindowManager::kBackgroundDrawPeriod));
        uint32_t lastFrame = host->now;
        bool input = false, animation = false;
        for (int step = 0; step < 200; ++step) {
            // Values 3 to 5 fall to the default, so about half the steps are idle passes and the
            // rest change the state between them.
            switch (random() % 6) {
            case 0:
                manager->Invalidate();
                input = true;
                break;
            case 1:
                manager->InvalidateAnimation();
                animation = true;
                break;
            case 2:
                host->foreground = !host->foreground;
                break;
            default: {
                const uint32_t period =
                    host->foreground ? TWindowManager::kDrawPeriod : TWindowManager::kBackgroundDrawPeriod;
                // Input waits for the period of the host's present state. Animation alone waits
                // for the longer of that and its own period, so in the background both wait
                // equally long.
                const uint32_t due = input ? period : std::max(period, TWindowManager::kAnimationDrawPeriod);
                const uint32_t wait = manager->MillisecondsToNextPass();
                EXPECT_LE(wait, period);
                // Half the passes wait exactly as long as the manager asked, which tests its
                // answer at the boundary; the others wait 0 to 29 ms.
                const uint32_t ms = random() % 2 ? wait : uint32_t(random() % 30);
                const bool drew = Drew(ms);
                const uint32_t since = host->now - lastFrame;
                // Equality checks both directions: no frame too early or unasked, and none missing
                // once it is due.
                EXPECT_EQ(drew, (input || animation) && since >= due)
                    << "history " << history << " step " << step << ": " << since << " ms since the last frame";
                if (drew) {
                    lastFrame = host->now;
                    input = animation = false;
                }
            }
            }
        }
        // The steps may have left the host in the background, and the next history starts in the
        // foreground.
        host->foreground = true;
    }
}

TEST_F(WindowDraw, PlacingOrFadingAWindowAsItIsAsksForNoFrame)
{
    ProbeWindow* probe = AddProbe(root, "probe", TRect(10, 20, 110, 70));
    ASSERT_TRUE(Drew(TWindowManager::kDrawPeriod));
    // The probe's rectangle already starts at 10, 20 and measures 100 by 50, so neither call
    // changes anything. Below, a change of one pixel is enough for a frame.
    probe->MoveTo(10, 20);
    probe->SetSize(100, 50);
    EXPECT_FALSE(Drew(TWindowManager::kDrawPeriod));
    probe->MoveTo(11, 20);
    EXPECT_TRUE(Drew(TWindowManager::kDrawPeriod));
    probe->SetSize(100, 51);
    EXPECT_TRUE(Drew(TWindowManager::kDrawPeriod));
}

TEST_F(WindowDraw, InputMarksTheScreenForAFrameAndAnIdlePassDoesNot)
{
    ASSERT_TRUE(Drew(TWindowManager::kDrawPeriod));
    EXPECT_FALSE(Drew(TWindowManager::kDrawPeriod));
    for (const auto type : {TPlatformEvent::MouseMove, TPlatformEvent::LeftButtonDown, TPlatformEvent::MouseHover,
                            TPlatformEvent::MouseLeft, TPlatformEvent::KeyDown, TPlatformEvent::Character}) {
        TPlatformEvent event;
        event.type = type;
        manager->HandleEvent(event);
        // The frame clears the request, so each event type has to ask for its own.
        EXPECT_TRUE(Drew(TWindowManager::kDrawPeriod)) << int(type);
    }
}

TEST_F(WindowDraw, ASkippedFrameIsDrawnAtTheNextChance)
{
    // The display is called but reports failure, so Drew sees calls while the request stays open.
    display.frameResult = false;
    EXPECT_TRUE(Drew(TWindowManager::kDrawPeriod));
    EXPECT_TRUE(manager->IsDirty());
    display.frameResult = true;
    host->displayUsable = false;
    EXPECT_FALSE(Drew(TWindowManager::kDrawPeriod));
    host->displayUsable = true;
    manager->SetMoviePlaying(true);
    EXPECT_FALSE(Drew(TWindowManager::kDrawPeriod));
    manager->SetMoviePlaying(false);
    // Nothing has asked again since the failed frame: the request outlived the unusable display
    // and the movie.
    EXPECT_TRUE(Drew(TWindowManager::kDrawPeriod));
    EXPECT_FALSE(manager->IsDirty());
}

TEST_F(WindowDraw, AFrameRunsThePlatformsAndTheTopModalWindowsDrawTasks)
{
    // The window is empty, so it draws nothing and journals only its timer, which runs before the
    // root is drawn.
    ProbeWindow* animated = AddProbe(root, "animated", TRect());
    animated->StartTimer(1000, true, true, false);
    animated->GetAnimTask()->SetDrawPass(true);
    Frame();
    EXPECT_EQ(host->frameTaskRuns, 1);
    EXPECT_EQ(TakeJournal(), (TJournal{"animated timer", "root draw"}));
}

TEST_F(WindowDraw, TheHighlightFramesTheWindowUnderTheMouse)
{
    AddProbe(root, "target", TRect(100, 100, 300, 200));
    manager->SetHighlight(true);
    Event(TPlatformEvent::MouseMove, 150, 150);
    const TCalls calls = Frame();
    // Only the end of the frame matters here: the highlight is drawn last, after the window tree
    // and just before EndFrame.
    const TCalls tail(calls.end() - 9, calls.end());
    // Four bars, each 2 pixels thick, lie inside the window's edges: the bottom one runs from 198
    // to 200 and the right one from 298 to 300. They are given in screen coordinates, under a
    // viewport that covers the whole screen.
    EXPECT_EQ(
        tail,
        (TCalls{"SetClipRect(0, 0, 800, 600)", "PushViewport(0, 0, 800, 600)",
                "FillRect(100, 100, 300, 102, 1, 1, 0, 1, none)", "FillRect(100, 198, 300, 200, 1, 1, 0, 1, none)",
                "FillRect(100, 100, 102, 200, 1, 1, 0, 1, none)", "FillRect(298, 100, 300, 200, 1, 1, 0, 1, none)",
                "PopViewport", "SetClipRect(0, 0, 800, 600)", "EndFrame(1)"}));
}

TEST_F(WindowDraw, ARenderTargetIsDrawnFirstUntilTheDisplayChanges)
{
    auto target = std::make_shared<TTexture>();
    target->SetSize(800, 600);
    manager->SetRenderTarget(target);
    EXPECT_EQ(Frame().front(), "BeginRenderTarget(800x600, 0)");
    // Recreating the display makes the manager drop the target, so the next frame opens with
    // BeginFrame although nobody reset it.
    Event(TPlatformEvent::DisplayRecreated);
    EXPECT_EQ(Frame().front(), "BeginFrame(0)");
}

}  // namespace
