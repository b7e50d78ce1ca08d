// The main menu drawn on the soft device over its background layers: its
// items half way through the fade-in, and all shown with the developer-mode
// notice.

#include <gtest/gtest.h>

#include "core/runtime/Platform.h"
#include "core/settings/StringTable.h"
#include "core/windows/WindowManager.h"
#include "game/menus/MainMenu.h"
#include "game/app/ScreenCatalogue.h"
#include "game/menus/MenusRegistration.h"
#include "game/shell/GameMain.h"
#include "tests/core/support/StringSheet.h"
#include "tests/support/WidgetRenderFixture.h"

namespace {

// Builds a scripted main menu over three painted background layers and compares the drawn frame
// with stored golden images. SetUp loads the strings, creates the game main, registers the window
// types, paints the pictures and runs the script, in that order, then hides the items. Each test
// then drives the fade through OnTimer by hand, so the frame depends on tick counts and not on a
// clock.
class GoldenMainMenu : public WidgetRenderFixture {
protected:
    GoldenMainMenu()
    {
        // Set in the constructor, so the sizes are in place before the base SetUp runs.
        screenWidth = 1024;
        screenHeight = 768;
        SetDesktop(1280, 1024, 32);
    }
    void SetUp() override
    {
        WidgetRenderFixture::SetUp();
        const std::string strings = StringSheet({{"welcome", "Welcome to Tarnwick"}});
        platform->GetStringTable()->ReadText(strings.data(), strings.size());
        CreateGameMain();
        RegisterWindowTypes(*manager, MenusWindowTypes());
        RegisterWindowTypes(*manager, ScreenWindowTypes());
        // A sky that lightens downwards, green hills, and a wooden panel.
        AddPicture("images/menu/sky.png", 1024, 768, [](int, int y) {
            // Each channel grows with y but stays below 256 (at y = 767 they are 169, 205 and
            // 246), so none carries into its neighbour.
            return 0xFF000000u | uint32_t(60 + y / 7) << 16 | uint32_t(110 + y / 8) << 8 | uint32_t(170 + y / 10);
        });
        AddPicture("images/menu/hills.png", 1024, 208, [](int x, int y) {
            // The ridge is a triangle wave: x / 3 % 80 climbs to 40 and falls back, repeating
            // every 240 pixels, so the hill edge moves between y = 40 and y = 80.
            const bool hill = y > 40 + (x / 3 % 80 < 40 ? x / 3 % 80 : 80 - x / 3 % 80);
            return hill ? 0xFF3C7A32u : 0x00000000u;
        });
        AddPicture("images/menu/panel.png", 320, 420, [](int x, int y) {
            const bool rim = x < 6 || y < 6 || x >= 314 || y >= 414;
            return rim ? 0xFF5A3A1Eu : 0xE0281E14u;
        });
        std::string script = "MainMenu{ name = 'mainmenu', w = 1024, h = 768,"
                             "  layers = { { 'images/menu/sky', '', 0, 0, 1 }, { 'images/menu/hills', '', 0, 560, 2 },"
                             "             { 'images/menu/panel', '', 352, 200, 3 } },"
                             "  Text{ name = 'welcome', x = 262, y = 120, w = 500, h = 50, flags = 5,"
                             "        font = { [2] = 36, [3] = { 1, 0.92, 0.6, 1 } } },";
        // Six buttons 60 apart start at 240 and 540; the last ends at 584, inside the panel that
        // spans 200 to 620.
        int y = 240;
        for (const char* item : {"PlayGame", "NewPlayer", "Options", "Credits", "Instruction", "Quit"}) {
            script += std::string("Button{ name = '") + item + "', x = 392, y = " + std::to_string(y) +
                      ", w = 240, h = 44, Text{ name = '" + item + "Label', w = 240, h = 44, flags = 5, label = '" +
                      item + "', font = { [2] = 28, [3] = { 1, 1, 1, 1 } } } },";
            y += 60;
        }
        // The brace closes the table left open above, and the final () calls what MainMenu{...}
        // returns.
        Run(script + "}()");
        menu = static_cast<CMainMenu*>(Find("mainmenu"));
        // A fatal failure here makes the test body be skipped, while TearDown still runs.
        ASSERT_NE(menu, nullptr);
        for (const char* name : {"welcome", "PlayGame", "NewPlayer", "Options", "Credits", "Instruction", "Quit"})
            Run(std::string("HideWindow('") + name + "')");
    }
    void TearDown() override
    {
        // The base teardown comes first, while the game main still exists.
        WidgetRenderFixture::TearDown();
        DestroyGameMain();
    }

    CMainMenu* menu = nullptr;
};

TEST_F(GoldenMainMenu, HalfWayThroughTheFadeIn)
{
    for (int tick = 0; tick < 40; ++tick)
        menu->OnTimer();
    DrawWindows();
    ExpectFrameGolden("main_menu_fading");
}

TEST_F(GoldenMainMenu, AllShownWithTheDeveloperNotice)
{
    CGameMain::GetInstance()->SetDeveloperMode(true);
    // Ticks until the game main reports the fade as done, so this test does not rely on a fixed
    // count.
    while (!CGameMain::GetInstance()->IsMainMenuFaded())
        menu->OnTimer();
    DrawWindows();
    ExpectFrameGolden("main_menu_shown");
}

}  // namespace
