#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/windows/Dialog.h"
#include "core/windows/LayeredWindow.h"
#include "core/windows/Message.h"
#include "core/windows/Screen.h"
#include "tests/core/support/WindowFixture.h"

namespace {

using LayeredWindow = WindowFixture;

bool Shown(const TWindow* window) { return (window->GetFlags() & kWindowVisible) != 0; }

TEST_F(LayeredWindow, OnlyTheSelectedLayersWindowsShow)
{
    auto* layered = new TLayeredWindow(2);
    root->AddChild(layered, false);
    TWindow* first = AddProbe(layered, "first", TRect());
    layered->SelectLayer(1);
    TWindow* second = AddProbe(layered, "second", TRect());
    layered->SelectLayer(TLayeredWindow::kAllLayers);
    TWindow* always = AddProbe(layered, "always", TRect());
    layered->SelectLayer(0);
    EXPECT_TRUE(Shown(first));
    EXPECT_FALSE(Shown(second));
    EXPECT_TRUE(Shown(always));

    layered->SelectLayer(1);
    EXPECT_FALSE(Shown(first));
    EXPECT_TRUE(Shown(second));
    EXPECT_TRUE(Shown(always));

    // Selecting the current layer again leaves the flags alone.
    first->SetFlags(first->GetFlags() | kWindowVisible);
    layered->SelectLayer(1);
    EXPECT_TRUE(Shown(first));
}

TEST_F(LayeredWindow, ALayerBeyondTheCountIsRefusedWithALogLine)
{
    auto* layered = new TLayeredWindow(2);
    root->AddChild(layered, false);
    TWindow* first = AddProbe(layered, "first", TRect());
    for (uint32_t layer : {2u, 0x7FFFFFFFu}) {
        layered->SelectLayer(layer);
        EXPECT_EQ(layered->GetCurrentLayer(), 0u) << layer;
        EXPECT_TRUE(Shown(first)) << layer;
    }
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"TLayeredWindow::SelectLayer: no layer 2 in 2 layers",
                                        "TLayeredWindow::SelectLayer: no layer 2147483647 in 2 layers"}));

    // All the layers of a window without any: what it holds is in none of
    // them and goes hidden.
    auto* empty = new TLayeredWindow(0);
    root->AddChild(empty, false);
    TWindow* loose = AddProbe(empty, "loose", TRect());
    empty->SelectLayer(TLayeredWindow::kAllLayers);
    EXPECT_FALSE(Shown(loose));
}

TEST_F(LayeredWindow, RemovingAChildListedTwiceRemovesOneEntry)
{
    auto* layered = new TLayeredWindow(1);
    root->AddChild(layered, false);
    TWindow* child = AddProbe(layered, "child", TRect());
    layered->AddChild(child, false);
    layered->RemoveChild(child);
    layered->SelectLayer(TLayeredWindow::kAllLayers);
    layered->SelectLayer(0);
    // Still listed once: shown again when its layer is selected.
    EXPECT_TRUE(Shown(child));
    delete child;
}

TEST_F(LayeredWindow, ADialogOpensAddressesAndTakesTheMessageEvenWhenEmpty)
{
    TDialog dialog("scripts/none.lua", "", "");
    for (const char* name : {"http=example.org", "http="}) {
        TMessage message(kCloseWindow, name, nullptr);
        EXPECT_TRUE(dialog.OnMessage(&message)) << name;
    }
    TMessage other(kButtonPress, "elsewhere", nullptr);
    EXPECT_FALSE(dialog.OnMessage(&other));
}

// The manager draws the screen only while nothing opaque covers it; it then
// covers the viewport with opaque black, under other windows too, so that no
// earlier frame shows through where they draw nothing. Set not to clear
// always, it clears only while it is on top.
TEST_F(LayeredWindow, TheScreenCoversTheViewportWithItsColourWheneverItIsDrawn)
{
    auto* screen = new TScreen;
    EXPECT_EQ(screen->GetName(), TString("_screen_"));
    manager->PushModal(screen);
    auto clearing = [&] {
        recording.Renderer().BeginDraw(false);
        recording.Display().calls.clear();
        screen->Draw();
        recording.Renderer().EndDraw(true);
        std::vector<std::string> calls;
        for (const std::string& call : recording.Display().calls)
            if (call.rfind("FillRect", 0) == 0)
                calls.push_back(call);
        return calls;
    };
    const std::vector<std::string> clear = {"FillRect(0, 0, 800, 600, 0, 0, 0, 1, none)"};
    EXPECT_EQ(clearing(), clear);
    PushProbeModal("above");
    EXPECT_EQ(clearing(), clear);
    screen->SetClearAlways(false);
    EXPECT_EQ(clearing(), std::vector<std::string>());
    manager->PopModal();
    EXPECT_EQ(clearing(), clear);
}

}  // namespace
