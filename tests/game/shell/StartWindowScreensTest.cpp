// The stand-in game's screens: the start script of the assets runs in a
// screen made the root window, and without it nothing starts.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/windows/WindowManager.h"
#include "game/shell/StandInGameMain.h"
#include "tests/support/PlatformFixture.h"

namespace {

class WindowScreens : public PlatformFixture {
protected:
    void WriteAsset(const std::string& name, const std::string& text)
    {
        const std::filesystem::path path = host.Root() + "/program/assets/" + name;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the whole text is
        // in the file before Start is called.
        std::ofstream(path, std::ios::binary) << text;
    }
};

TEST_F(WindowScreens, TheStartScriptRunsInTheScreen)
{
    // The asset is written before Start. The script hands back a function, and that function
    // pushes the title window and then waits, so the window is still the top modal when the checks
    // run.
    WriteAsset("scripts/mainloop.lua", "return function() PushModal( 'title' ); WaitForMessage() end\n");
    Start();
    TWindowManager* manager = platform->GetWindowManager();
    ASSERT_NE(manager->GetScript(), nullptr);

    EXPECT_TRUE(StartWindowScreens(manager, 800, 600));
    // An ASSERT, because the lines below read through the root window.
    ASSERT_NE(manager->GetRootWindow(), nullptr);
    EXPECT_EQ(manager->GetRootWindow()->GetName(), TString("_screen_"));
    EXPECT_EQ(manager->GetRootWindow()->GetWidth(), 800);
    EXPECT_EQ(manager->GetTopModal()->GetName(), TString("title"));
}

TEST_F(WindowScreens, WithoutTheStartScriptNothingStarts)
{
    Start();
    TWindowManager* manager = platform->GetWindowManager();
    // The window manager exists but no script was written: the call must report failure and leave
    // no root window behind.
    EXPECT_FALSE(StartWindowScreens(manager, 800, 600));
    EXPECT_EQ(manager->GetRootWindow(), nullptr);
}

}  // namespace
