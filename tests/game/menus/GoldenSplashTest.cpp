// A story picture of a splash sequence drawn on the soft device: the
// picture, a subtitle over its faded-in background, and the continue prompt.

#include <gtest/gtest.h>

#include "core/runtime/Platform.h"
#include "core/settings/StringTable.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "game/app/ScreenCatalogue.h"
#include "game/menus/MenusRegistration.h"
#include "game/menus/SplashWindow.h"
#include "game/shell/GameMain.h"
#include "tests/core/support/StringSheet.h"
#include "tests/support/WidgetRenderFixture.h"

namespace {

// Plays one entry of a splash sequence inside a modal dialog and compares the frame with a golden
// image. The test loads the strings and registers the window types first, then pushes an empty
// dialog, lets a script fill it, and ticks the splash window by hand until the prompt is due. The
// screen size is set in the constructor, ahead of the base SetUp.
class GoldenSplash : public WidgetRenderFixture {
protected:
    GoldenSplash()
    {
        screenWidth = 1024;
        screenHeight = 768;
        SetDesktop(1280, 1024, 32);
    }
    void TearDown() override
    {
        WidgetRenderFixture::TearDown();
        DestroyGameMain();
    }
};

TEST_F(GoldenSplash, APictureWithItsSubtitleAndTheContinuePrompt)
{
    // The first two keys share the prefix that the script passes as ID=FLASH_S01.
    const std::string strings = StringSheet({{"FLASH_S01_1", "The boat leaves the harbour at dawn."},
                                             {"FLASH_S01_200", "Later"},
                                             {"popupcontinue", "Continue"}});
    platform->GetStringTable()->ReadText(strings.data(), strings.size());
    CreateGameMain();
    RegisterWindowTypes(*manager, MenusWindowTypes());
    RegisterWindowTypes(*manager, ScreenWindowTypes());
    // Sea below a dusky sky, with a sun on the horizon.
    AddPicture("images/story/harbour.png", 1024, 768, [](int x, int y) {
        const int dx = x - 512, dy = y - 420;
        // Only the half of the 90 pixel disc above y = 420 is painted, so the sun sits on the
        // horizon.
        if (dx * dx + dy * dy < 90 * 90 && y < 420)
            return 0xFFF4C04Au;
        if (y >= 420)
            return 0xFF000000u | uint32_t(20 + (y - 420) / 12) << 16 | uint32_t(60 + (y - 420) / 8) << 8 | 120u;
        // The subtractions stay positive because y is below 420 here: at 419 the channels are 96,
        // 51 and 98.
        return 0xFF000000u | uint32_t(200 - y / 4) << 16 | uint32_t(120 - y / 6) << 8 | uint32_t(150 - y / 8);
    });
    // The alpha of 0xB0 lets the story picture show through behind the subtitle.
    AddPicture("images/splash/txtbg.png", 1024, 80, [](int, int) { return 0xB0000000u; });
    auto* dialog = new TModalWindow;
    dialog->SetName("SplashWindowDlg");
    dialog->SetSize(1024, 768);
    manager->PushModal(dialog);
    // The script runs against the dialog, which is where the splash window is looked up
    // afterwards. strSplashName matches the first value in SplashList, and TxtPosY=640 leaves room
    // for the 80 pixel strip, which would end at 720 of 768.
    manager->DoLuaString(dialog,
                         "SplashWindow{ name = 'splash', w = 1024, h = 768, strSplashName = 'harbour',"
                         "  SplashList = { 'harbour', 'images/story/harbour', '', '', '',"
                         "    'ID=FLASH_S01,TxtPosY=640,FADE=true,IS_BCKG=true,IS_CONTINUE=true,"
                         "BG_FILE=images/splash/txtbg', '', '' },"
                         "  Bitmap{ name = 'SplashTxtBG', w = 1024, h = 80 },"
                         "  Text{ name = 'SplashTxt', w = 1024, h = 80, flags = 5,"
                         "        font = { [2] = 28, [3] = { 1, 1, 1, 1 } } } }()");
    auto* splash = static_cast<CSplashWindow*>(dialog->FindChild("splash"));
    ASSERT_NE(splash, nullptr);
    // The prompt shows once the subtitle has been read for a second.
    for (int tick = 0; tick < 70; ++tick)
        splash->OnTimer();
    DrawWindows();
    ExpectFrameGolden("splash_subtitle");
}

}  // namespace
