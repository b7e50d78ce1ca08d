// What the pump reports besides translated messages: the pending events the
// window procedure leaves behind, their order, the idle pass and the display
// and parent-window checks that come first.

#include "core/runtime/Task.h"
#include "core/sound/SoundStream.h"
#include "core/windows/WindowManager.h"
#include "tests/support/PlatformFixture.h"

#include <algorithm>

namespace {

using E = TPlatformEvent;

class EventPump : public PlatformFixture {};

TEST_F(EventPump, CloseIsReportedAndTheWindowStays)
{
    Start();
    Post(WM_CLOSE);
    EXPECT_EQ(TypesUntilIdle(), (std::vector<uint32_t>{E::Nothing, E::CloseRequested}));
    EXPECT_TRUE(windows.IsWindow(main));
}

TEST_F(EventPump, PendingEventsComeInTheirOrder)
{
    Start();
    display->SetMouse(7, 8);
    Post(WM_MOUSELEAVE);
    Post(WM_CLOSE);
    Post(WM_ACTIVATEAPP, 0);  // activation change and window activation
    Post(WM_PAINT);
    // Each message is dispatched on its own call; the flags it sets are
    // reported before the next message is taken.
    std::vector<uint32_t> types = TypesUntilIdle();
    EXPECT_EQ(types, (std::vector<uint32_t>{E::Nothing, E::MouseLeft, E::Nothing, E::CloseRequested, E::Nothing,
                                            E::ActivationChanged, E::ActivationChanged, E::Nothing, E::Paint}));
}

TEST_F(EventPump, FlagsSetTogetherAreReportedByPriority)
{
    Start();
    // Sent straight to the window procedure, as the system sends them.
    windows.SendMessage(main, WM_MOUSELEAVE, 0, 0);
    windows.SendMessage(main, WM_CLOSE, 0, 0);
    windows.SendMessage(main, WM_ACTIVATEAPP, 0, 0);
    windows.SendMessage(main, WM_PAINT, 0, 0);
    EXPECT_EQ(TypesUntilIdle(), (std::vector<uint32_t>{E::ActivationChanged, E::Paint, E::ActivationChanged,
                                                       E::CloseRequested, E::MouseLeft}));
}

TEST_F(EventPump, TwoActivationChangesCancelOut)
{
    Start();
    windows.SendMessage(main, WM_SIZE, SIZE_MINIMIZED, 0);
    windows.SendMessage(main, WM_SIZE, SIZE_RESTORED, 0);
    EXPECT_TRUE(TypesUntilIdle().empty());
}

TEST_F(EventPump, AMinimisedPositionDeactivatesAndTheNextPositionReactivates)
{
    Start();
    WINDOWPOS away{main, 0, MINIMIZED_POSITION, MINIMIZED_POSITION, 0, 0, SWP_NOSIZE};
    WINDOWPOS back{main, 0, 10, 10, 800, 600, 0};
    windows.SendMessage(main, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&away));
    TPlatformEvent off = Next();
    EXPECT_EQ(off.type, E::ActivationChanged);
    EXPECT_EQ(off.param, 0u);
    EXPECT_FALSE(sound->IsActive());
    EXPECT_EQ(TypesUntilIdle(), std::vector<uint32_t>{E::ActivationChanged});
    windows.SendMessage(main, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&back));
    TPlatformEvent on = Next();
    EXPECT_EQ(on.type, E::ActivationChanged);
    EXPECT_EQ(on.param, 1u);
    EXPECT_TRUE(sound->IsActive());
}

TEST_F(EventPump, AMinimisedPositionAfterFocusWasLostDoesNotReactivate)
{
    Start();
    WINDOWPOS away{main, 0, MINIMIZED_POSITION, MINIMIZED_POSITION, 0, 0, SWP_NOSIZE};
    WINDOWPOS back{main, 0, 10, 10, 800, 600, 0};
    windows.SendMessage(main, WM_ACTIVATEAPP, 0, 0);
    EXPECT_EQ(TypesUntilIdle().size(), 2u);
    windows.SendMessage(main, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&away));
    windows.SendMessage(main, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&back));
    EXPECT_TRUE(TypesUntilIdle().empty());  // focus coming back reactivates, not the position
}

struct TCountingTask : TTask {
    int* runs;
    explicit TCountingTask(int* counter) : runs(counter) {}
    bool IsReady(int kind) override { return kind == 0; }
    bool Run() override
    {
        ++*runs;
        return true;
    }
};

TEST_F(EventPump, IdlePassUpdatesSoundRunsTasksAndWaits)
{
    Start();
    int runs = 0;
    platform->AdoptTask(new TCountingTask(&runs));
    // A silent stream that ended on a service pass waits for the update.
    TSoundStream::Create(*sound, std::make_unique<TStreamSpooler>(nullptr), false, 0, nullptr)->Play(false);
    host.Clock().Advance(TSoundManager::kServiceMs + 1);
    sound->ServiceStreams(true);
    ASSERT_EQ(sound->GetFinishedCount(), 1u);
    windows.calls.clear();
    // The wait ends when the window manager's next pass is due (a frame
    // overdue here), not after a fixed millisecond.
    const uint32_t wait = platform->GetWindowManager()->MillisecondsToNextPass();
    EXPECT_EQ(Next().type, E::Idle);
    EXPECT_EQ(sound->GetFinishedCount(), 0u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(wait, 0u);
    EXPECT_EQ(windows.calls, std::vector<std::string>{"WaitMessage " + std::to_string(wait)});
}

TEST_F(EventPump, FirstCallBroadcastsAndWaitsOnceReadingTheInput)
{
    Open();
    platform->SetDisplayMode(800, 600, false);
    windows.calls.clear();
    // The window's surface is made within the wait, its time part of it.
    constexpr uint32_t kSurfaceMs = 120;
    windows.onPrepareWindowSurface = [this] { host.Clock().Advance(kSurfaceMs); };
    const uint64_t slept = host.Clock().SleptTotal();
    const uint32_t before = platform->GetTimer();
    ASSERT_EQ(Next().type, E::Idle);
    TGameState* state = TGameState::GetInstance();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->GetState("loadbroadcast"), TString("0"));
    EXPECT_EQ(state->GetState("sessionready"), TString("0"));
    EXPECT_EQ(host.Clock().SleptTotal() - slept, 500u - kSurfaceMs);
    EXPECT_EQ(platform->GetTimer() - before, 500u);
    const auto prepared = std::find(windows.calls.begin(), windows.calls.end(),
                                    "PrepareWindowSurface " + std::to_string(impl->GetMainWindow()));
    ASSERT_NE(prepared, windows.calls.end());
    // The input is read all through the wait, not once before or after it.
    EXPECT_EQ(std::find(windows.calls.begin(), prepared, "ReadInput"), prepared);
    EXPECT_GE(std::count(windows.calls.begin(), windows.calls.end(), "ReadInput"), 10);
    const unsigned sleeps = host.Clock().SleepCount();
    Next();
    EXPECT_EQ(host.Clock().SleepCount(), sleeps);
}

TEST_F(EventPump, ADisplayThatIsNotReadyIsRestored)
{
    Start();
    display->ready = false;
    EXPECT_EQ(Next().type, E::Nothing);
    EXPECT_EQ(display->restores, 1);
    EXPECT_EQ(Next().type, E::Idle);
}

TEST_F(EventPump, OnlyAQuitIsTakenWhileTheDisplayCannotBeRestored)
{
    Start();
    display->ready = false;
    display->restoreMakesReady = false;
    Post(WM_KEYDOWN, 'A');
    windows.PostQuitMessage(0);
    EXPECT_EQ(Next().type, E::Quit);
    EXPECT_EQ(windows.QueueSize(), 1u);  // the key still waits
}

TEST_F(EventPump, AVanishedHostWindowQuits)
{
    Start("-zylom");
    TWindowCreateParams params{0, impl->GetWindowClassName(), "host", 0, 0, 0, 100, 100, 0};
    HWND parent = windows.CreateWindow(params);
    impl->GetPortalLink().SetParentWindow(parent);
    EXPECT_EQ(Next().type, E::Idle);
    windows.DestroyWindow(parent);
    EXPECT_EQ(Next().type, E::Quit);
}

}  // namespace
