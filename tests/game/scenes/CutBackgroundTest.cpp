// A screen whose background picture is damaged: the log names the file once, and
// where the picture would be the frame shows the clear colour of the screen
// beneath every screen, not what the screen before left there.

#include <string>

#include "core/windows/ModalWindow.h"
#include "game/menus/MenusRegistration.h"
#include "tests/game/dialogs/support/GameWindowFixture.h"

namespace {

constexpr uint32_t kOpeningColour = 0xFFE0C040u;
constexpr uint32_t kItemColour = 0xFF2040C0u;

class CutBackground : public GameWindowFixture {
protected:
    void SetUp() override
    {
        GameWindowFixture::SetUp();
        StartGame(320, 240);
        RegisterWindowTypes(Manager(), MenusWindowTypes());
        AddPicture("images/opening.png", 320, 240, kOpeningColour);
        AddPicture("images/item.png", 40, 40, kItemColour);
        AddFile("images/room.png", "\x89PNG\r\n\x1a\n" + std::string(20, '\x7f'));
    }

    // A screen of the script over the root screen, drawn.
    void ShowScreen(const std::string& script)
    {
        Manager().PushModal(new TModalWindow);
        Run(script);
        DrawWindows();
    }

    void CloseScreen()
    {
        Manager().PopModal();
        Manager().DeleteDeadWindows();
    }
};

TEST_F(CutBackground, TheScreenShowsTheClearColourWhereItsPictureIsMissing)
{
    const struct {
        const char* name;
        const char* script;
    } cases[] = {
        {"a picture behind the screen's window",
         "Bitmap{ name = 'background', image = 'images/room' }() Bitmap{ image = 'images/item', x = 140, y = 100 }()"},
        {"the main menu's layers",
         "MainMenu{ name = 'mainmenu', w = 320, h = 240, layers = { { 'images/room', '', 0, 0, 1 } },"
         "  Bitmap{ image = 'images/item', x = 140, y = 100 } }()"},
    };
    const size_t logged = Log().size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShowScreen("Bitmap{ image = 'images/opening' }()");
        ASSERT_EQ(Frame().At(10, 10), kOpeningColour);
        CloseScreen();

        ShowScreen(c.script);
        EXPECT_EQ(Frame().At(10, 10) & 0xFFFFFFu, 0u);
        EXPECT_EQ(Frame().At(160, 120), kItemColour);
        CloseScreen();
    }
    // Told once, however often a screen asks for it.
    const std::string line = "TTexture::Get: No valid picture file found: images/room.png";
    const size_t told = Log().find(line, logged);
    EXPECT_NE(told, std::string::npos);
    EXPECT_EQ(Log().find(line, told + 1), std::string::npos);
}

}  // namespace
