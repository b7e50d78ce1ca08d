/*
 * Posts close messages carrying an address to a dialog and to a plain modal window, and checks
 * after delivery which of them opened the browser and which closed a window.
 */
#include <gtest/gtest.h>

#include "core/windows/Dialog.h"
#include "core/windows/Message.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "tests/support/PlatformFixture.h"

namespace {

class WindowScreens : public PlatformFixture {};

TEST_F(WindowScreens, AnAddressInADialogsMessageOpensInTheBrowser)
{
    Start();
    TWindowManager* manager = platform->GetWindowManager();
    TDialog* dialog = manager->DisplayDialog("scripts/links.lua", "", "", "links");
    manager->PostMessage(new TMessage(kCloseWindow, "http=https://example.org/help", dialog));
    // With no address after the prefix nothing is launched, and the dialog stays open.
    manager->PostMessage(new TMessage(kCloseWindow, "http=", dialog));
    manager->DeliverMessages();
    EXPECT_EQ(shell.launches, (std::vector<std::pair<std::string, std::string>>{{"https://example.org/help", ""}}));
    EXPECT_EQ(manager->GetTopModal(), dialog);

    // To any other modal window the same text is the name of a window to close.
    auto* plain = new TModalWindow;
    // Named exactly like the message text, so that closing by name finds it.
    plain->SetName("http=https://example.org/help");
    manager->PushModal(plain);
    manager->PostMessage(new TMessage(kCloseWindow, "http=https://example.org/help", plain));
    manager->DeliverMessages();
    EXPECT_EQ(shell.launches.size(), 1u);
    EXPECT_EQ(manager->GetTopModal(), dialog);
}

}  // namespace
