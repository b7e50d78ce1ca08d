/*
 * Runs the window manager on a test platform and checks how its screens start and how a close
 * message is handled. A test writes any script it needs first, then calls Start and takes the
 * manager from the platform. Posted messages wait in a queue, so their effects are checked after
 * DeliverMessages, in the launches the shell recorded and in the modal window on top.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/windows/Dialog.h"
#include "core/windows/Message.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "tests/win32/support/PlatformFixture.h"
#include "win32/platform/WindowManagerLink.h"

namespace {

class WindowScreens : public PlatformFixture {
protected:
    void WriteAsset(const std::string& name, const std::string& text)
    {
        const std::filesystem::path path = host.Root() + "/program/assets/" + name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
};

TEST_F(WindowScreens, TheStartScriptRunsInTheScreen)
{
    // The script waits after pushing its window, so "title" is still the top modal window when
    // StartWindowScreens returns.
    WriteAsset("scripts/mainloop.lua", "return function() PushModal( 'title' ); WaitForMessage() end\n");
    Start();
    TWindowManager* manager = platform->GetWindowManager();
    ASSERT_NE(manager->GetScript(), nullptr);

    EXPECT_TRUE(StartWindowScreens(manager, 800, 600));
    ASSERT_NE(manager->GetRootWindow(), nullptr);
    EXPECT_EQ(manager->GetRootWindow()->GetName(), TString("_screen_"));
    EXPECT_EQ(manager->GetRootWindow()->GetWidth(), 800);
    EXPECT_EQ(manager->GetTopModal()->GetName(), TString("title"));
}

TEST_F(WindowScreens, WithoutTheStartScriptNothingStarts)
{
    Start();
    TWindowManager* manager = platform->GetWindowManager();
    EXPECT_FALSE(StartWindowScreens(manager, 800, 600));
    EXPECT_EQ(manager->GetRootWindow(), nullptr);
}

TEST_F(WindowScreens, AnAddressInADialogsMessageOpensInTheBrowser)
{
    Start();
    TWindowManager* manager = platform->GetWindowManager();
    TDialog* dialog = manager->DisplayDialog("scripts/links.lua", "", "", "links");
    manager->PostMessage(new TMessage(kCloseWindow, "http=https://example.org/help", dialog));
    // Nothing follows the "=", so this one opens nothing, and one launch is expected from the two
    // messages.
    manager->PostMessage(new TMessage(kCloseWindow, "http=", dialog));
    manager->DeliverMessages();
    EXPECT_EQ(shell.launches, (std::vector<std::pair<std::string, std::string>>{{"https://example.org/help", ""}}));
    // Opening an address doesn't close the dialog.
    EXPECT_EQ(manager->GetTopModal(), dialog);

    // To any other modal window the same text is the name of a window to close.
    auto* plain = new TModalWindow;
    plain->SetName("http=https://example.org/help");
    manager->PushModal(plain);
    manager->PostMessage(new TMessage(kCloseWindow, "http=https://example.org/help", plain));
    manager->DeliverMessages();
    // Still the one launch from before: here the text matched the window's name and closed it,
    // which leaves the dialog on top again.
    EXPECT_EQ(shell.launches.size(), 1u);
    EXPECT_EQ(manager->GetTopModal(), dialog);
}

}  // namespace
