// The game's event loop, one event at a time: nothing reaches the windows
// while the game is inactive though the developer keys see every event, the
// close request runs the save-and-quit script (or quits without one), the
// window-mode toggle updates the options' toggle and the stored mode, a paint
// shows the player's cursor again, and a wide full screen has four margins.

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "core/settings/Prefs.h"
#include "core/windows/WindowManager.h"
#include "core/windows/widgets/Button.h"
#include "game/app/EventLoop.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProfileManager.h"
#include "tests/game/shell/support/ShellFixture.h"

namespace {

// Counts the keys that reach it as the focus window.
class TKeyCounter : public TWindow {
public:
    bool OnKeyDown(char, uint32_t) override
    {
        ++keys;
        return true;
    }
    int keys = 0;
};

TPlatformEvent Event(uint32_t type, uint32_t param = 0)
{
    TPlatformEvent event;
    event.type = type;
    event.param = param;
    return event;
}

constexpr uint32_t kF1 = 112;

class EventLoop : public ShellFixture {
protected:
    void StartLoop()
    {
        StartShell();
        counter = new TKeyCounter;
        Manager().GetRootWindow()->AddChild(counter, false);
        Manager().SetFocus(counter);
        loop = std::make_unique<CEventLoop>(*platform);
    }
    TKeyCounter* counter = nullptr;
    std::unique_ptr<CEventLoop> loop;
};

TEST_F(EventLoop, WhileInactiveOnlyTheDeveloperKeysSeeEvents)
{
    StartLoop();
    Profiles().CreateNewUser("vexor31_tester");
    EXPECT_TRUE(loop->Dispatch(Event(TPlatformEvent::ActivationChanged, 0)));
    EXPECT_TRUE(Game().IsInactive());
    EXPECT_TRUE(loop->Dispatch(Event(TPlatformEvent::KeyDown, 'A')));
    EXPECT_TRUE(loop->Dispatch(Event(TPlatformEvent::KeyUp, kF1)));
    EXPECT_EQ(counter->keys, 0);
    EXPECT_TRUE(Game().AreOutlinesShown());

    // A parameter that is neither 0 nor 1 changes nothing.
    loop->Dispatch(Event(TPlatformEvent::ActivationChanged, 2));
    EXPECT_TRUE(Game().IsInactive());
    loop->Dispatch(Event(TPlatformEvent::ActivationChanged, 1));
    loop->Dispatch(Event(TPlatformEvent::KeyDown, 'A'));
    EXPECT_EQ(counter->keys, 1);

    // Outside developer mode any event takes the outlines away.
    Game().SetDeveloperMode(false);
    Game().SetOutlinesShown(true);
    loop->Dispatch(Event(TPlatformEvent::Idle));
    EXPECT_FALSE(Game().AreOutlinesShown());
    EXPECT_FALSE(loop->Dispatch(Event(TPlatformEvent::Quit)));
}

TEST_F(EventLoop, ACloseRequestRunsTheCloseScriptAndTheLoopGoesOn)
{
    WriteAsset("scripts/saveAndQuit.lua", "SetOldPlayer(); gClosing = true\n");
    StartLoop();
    EXPECT_TRUE(loop->Dispatch(Event(TPlatformEvent::CloseRequested)));
    EXPECT_EQ(Global("gClosing"), "true");
    EXPECT_NE(Next().type, TPlatformEvent::Quit);
}

TEST_F(EventLoop, ACloseRequestWithoutTheCloseScriptQuits)
{
    StartLoop();
    EXPECT_TRUE(loop->Dispatch(Event(TPlatformEvent::CloseRequested)));
    EXPECT_EQ(Next().type, TPlatformEvent::Quit);
}

TEST_F(EventLoop, TheWindowModeToggleShowsAndStoresTheMode)
{
    StartLoop();
    auto* text = static_cast<TButton*>(TButton::Create());
    text->SetType(TButton::kToggle);
    text->SetName("FullScreenText");
    counter->AddChild(text, false);
    for (bool fullScreen : {true, false}) {
        platform->SetDisplayMode(1024, 768, fullScreen);
        loop->Dispatch(Event(TPlatformEvent::WindowModeToggled, fullScreen));
        bool on = !fullScreen;
        text->GetToggleState(on);
        EXPECT_EQ(on, fullScreen);
        EXPECT_EQ(Profiles().GetPrefs().GetUserInt("fullscreen", -1, -1), fullScreen ? 1 : 0);
    }
}

TEST_F(EventLoop, APaintShowsThePlayersCursorAgain)
{
    StartLoop();
    Game().SetCursors(std::make_shared<TTexture>(), std::make_shared<TTexture>());
    Profiles().CreateNewUser("Ann");
    display->mouseImages.clear();
    loop->Dispatch(Event(TPlatformEvent::Paint));
    ASSERT_FALSE(display->mouseImages.empty());
    EXPECT_EQ(display->mouseImages.back(), std::make_pair(20, 15));
    Profiles().ToggleCursor();
    display->mouseImages.clear();
    loop->Dispatch(Event(TPlatformEvent::Paint));
    ASSERT_FALSE(display->mouseImages.empty());
    EXPECT_EQ(display->mouseImages.back(), std::make_pair(1, 1));
}

TEST(EventLoopBorders, AWideFullScreenHasFourMargins)
{
    const auto rects = CEventLoop::BorderRects(1280, 800, 256, 32);
    EXPECT_EQ(rects[0], TRect(0, 0, 256, 800));
    EXPECT_EQ(rects[1], TRect(0, 0, 1280, 32));
    EXPECT_EQ(rects[2], TRect(1024, 0, 1280, 800));
    EXPECT_EQ(rects[3], TRect(0, 768, 1280, 800));
}

}  // namespace
