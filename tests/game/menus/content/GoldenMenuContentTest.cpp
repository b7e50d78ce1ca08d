// The main menu and the story sequences of the game's own content, as the
// game shows them headless: the menu faded in for a player and each of its
// pages opened as its button opens it, a new player made on its page, and
// every story sequence that a new game or a scene asks for by name shown as
// its picture with a subtitle, a click then leading on to the screen where
// a journey goes. Golden pictures keep the menu (half size), each page (at
// full size, cut to the page) and the letter that starts a new game (half
// size).

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/windows/ModalWindow.h"
#include "core/windows/WindowFlags.h"
#include "core/windows/WindowManager.h"
#include "core/windows/widgets/Text.h"
#include "core/windows/widgets/TextEdit.h"
#include "game/menus/MainMenu.h"
#include "game/menus/SplashWindow.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProfileManager.h"
#include "tests/assets/support/GameScreenFixture.h"
#include "tests/host/graphics/support/GoldenImage.h"

namespace {

// Every 2 x 2 block of the picture as its mean, channel by channel.
TArgbImage Half(const TArgbImage& frame)
{
    TArgbImage small(frame.width / 2, frame.height / 2);
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x) {
            uint32_t pixel = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                uint32_t sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += (frame.At(x * 2 + dx, y * 2 + dy) >> shift) & 0xFF;
                pixel |= ((sum + 2) / 4) << shift;
            }
            small.At(x, y) = pixel;
        }
    return small;
}

class GoldenMenuContent : public GameScreenFixture {
protected:
    static bool Shown(const TWindow* window) { return window && (window->GetFlags() & kWindowVisible); }

    TWindow* FindInTop(const char* name)
    {
        TModalWindow* top = Manager().GetTopModal();
        return top ? top->FindChild(name) : nullptr;
    }

    std::string TextOf(const char* name)
    {
        TWindow* window = FindInTop(name);
        return window && window->IsKindOf(TText::ClassId()) ? static_cast<TText*>(window)->GetText().CStr() : "?";
    }

    // Typed into the new-player page's name field, key by key.
    void TypeName(const std::string& name)
    {
        TWindow* edit = FindInTop("nameedit");
        ASSERT_TRUE(edit && edit->IsKindOf(TTextEdit::ClassId()));
        for (char c : name)
            static_cast<TTextEdit*>(edit)->OnChar(c);
    }

    // The menu for a player named Tess, its items faded in.
    CMainMenu* OpenMenuFaded()
    {
        CProfileManager::GetInstance()->CreateNewUser("Tess");
        Game().SwapMapScreen(Game().SetActualScreen(-1));
        auto* menu = static_cast<CMainMenu*>(FindInTop("mainmenu"));
        if (!menu || !menu->IsKindOf(CMainMenu::ClassId()))
            return nullptr;
        for (int tick = 0; tick < 2000 && !Game().IsMainMenuFaded(); ++tick)
            menu->OnTimer();
        return menu;
    }

    // The splash dialog of the sequence, ticked on to the picture's tick.
    CSplashWindow* ShowSequence(const std::string& name, int ticks)
    {
        Game().SwapSplashScreen(name.c_str());
        auto* splash = static_cast<CSplashWindow*>(FindInTop("SplashWindow"));
        if (!splash || !splash->IsKindOf(CSplashWindow::ClassId()))
            return nullptr;
        for (int tick = 0; tick < ticks; ++tick)
            splash->OnTimer();
        return splash;
    }
};

TEST_F(GoldenMenuContent, TheMenuGreetsThePlayerAndOpensOnePageAtATime)
{
    const size_t logLength = Log().size();
    ASSERT_NE(OpenMenuFaded(), nullptr);
    EXPECT_EQ(TextOf("welcome"), "Welcome Tess!");
    EXPECT_EQ(ScriptErrorsSince(logLength), std::vector<std::string>());
    ExpectGolden("menu_content_main", Half(DrawScreen()), 3);

    // Each page alone, as its button opens it; the pages lie over (440,
    // 170) to (1000, 710). The new player's page with a name typed.
    const std::pair<const char*, const char*> pages[] = {
        {"newGame", "OpenNewPlayerPage()"},
        {"ChoosePlayerWindow", "OpenChoosePlayerPage()"},
        {"Optionspage", "ShowMenuPage('Optionspage')"},
        {"Creditspage", "ShowMenuPage('Creditspage')"},
        {"InstructionPage", "ShowMenuPage('InstructionPage')"},
    };
    for (const auto& [page, opening] : pages) {
        SCOPED_TRACE(page);
        Run(opening);
        if (std::string(page) == "newGame")
            TypeName("Ann");
        for (const char* other : {"newGame", "ChoosePlayerWindow", "Optionspage", "Creditspage", "InstructionPage"})
            EXPECT_EQ(Shown(FindInTop(other)), std::string(other) == page) << other;
        EXPECT_EQ(ScriptErrorsSince(logLength), std::vector<std::string>());
        ExpectGolden(std::string("menu_content_") + page, Cut(DrawScreen(), 440, 170, 560, 540), 3);
    }
    Run("CloseMenuPage()");
    EXPECT_FALSE(Shown(FindInTop("InstructionPage")));
}

TEST_F(GoldenMenuContent, ANewPlayerGetsAFreshGameAndTheMenuKeepsTheDialogsClose)
{
    ASSERT_NE(OpenMenuFaded(), nullptr);
    Game().SetResumedActualScreenID(10001);
    Run("OpenNewPlayerPage()");
    EXPECT_FALSE(Shown(FindInTop("NewPlayerOK"))) << "no name yet";
    TypeName("Tess");
    EXPECT_TRUE(Shown(FindInTop("NewPlayerOK")));
    Run("CreatePlayerFromPage()");
    EXPECT_EQ(CProfileManager::GetInstance()->GetNumUsers(), 1) << "a name in use makes no player";
    EXPECT_NE(TextOf("newplayerhint"), "");
    Run("ClearTextEdit()");
    TypeName("Ann");
    Run("CreatePlayerFromPage()");
    CProfileManager& profiles = *CProfileManager::GetInstance();
    ASSERT_EQ(profiles.GetNumUsers(), 2);
    EXPECT_STREQ(profiles.GetCurrentUserName().CStr(), "Ann");
    EXPECT_EQ(Game().GetResumedActualScreenID(), -1);
    EXPECT_EQ(TextOf("welcome"), "Welcome Ann!");
    EXPECT_FALSE(Shown(FindInTop("newGame")));
    // Both players on the player list's plates, the new one chosen.
    Run("OpenChoosePlayerPage()");
    Run("gFirst = GetLabel('button0'); gSecond = GetLabel('button1')");
    EXPECT_EQ(Global("gFirst"), "Tess");
    EXPECT_EQ(Global("gSecond"), "Ann");
    EXPECT_FALSE(Shown(FindInTop("button2")));
    // The menu's own close of its windows has a name of its own: the
    // library's, which every dialog's button calls, still posts the close.
    Run("gSame = tostring( CloseWindow == gLibraryCloseWindow )");
    EXPECT_EQ(Global("gSame"), "true");
}

// The sequences a new game plays, and those the scenes ask for by name.
const char* const kSequences[] = {
    "story_letter", "story_museum",       "story_departure",       "darkroomMovie1",     "darkroomMovie2",
    "move_europe",  "move_south_america", "main_temple_door_open", "main_temple_finish",
};

TEST_F(GoldenMenuContent, EachStorySequenceShowsItsPictureWithASubtitle)
{
    for (const char* name : kSequences) {
        SCOPED_TRACE(name);
        const size_t logLength = Log().size();
        // Read long enough for the words that ask for a click.
        CSplashWindow* splash = ShowSequence(name, 70);
        ASSERT_NE(splash, nullptr);
        EXPECT_EQ(ScriptErrorsSince(logLength), std::vector<std::string>());
        EXPECT_NE(TextOf("SplashTxt"), "");
        EXPECT_NE(TextOf("SplashTxt"), "?");
        EXPECT_EQ(Manager().GetTopModal()->GetName(), TString("SplashWindowDlg"));
        if (std::string(name) == "story_letter")
            ExpectGolden("menu_content_story_letter", Half(DrawScreen()), 3);
        Manager().DoPopModal("SplashWindowDlg");
    }
}

// A click on each of its captions, once read, ends a sequence's picture: a
// journey leads on to the first screen of where it goes, the others hand
// the screen back as it was.
TEST_F(GoldenMenuContent, AJourneyLeadsOnToItsScreenAndTheOthersLeaveTheScreenAsItWas)
{
    // The screen that asks for the sequence, and the screen after it.
    const struct {
        const char* sequence;
        int32_t from;
        int32_t to;
    } cases[] = {
        {"move_europe", 10009, 30001},    {"move_south_america", 10010, 10011}, {"main_temple_door_open", 10025, 10026},
        {"darkroomMovie1", 10009, 10009}, {"darkroomMovie2", 10009, 10009},     {"main_temple_finish", 10026, 10026},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sequence);
        const size_t logLength = Log().size();
        Game().SwapMapScreen(Game().SetActualScreen(c.from));
        CSplashWindow* splash = ShowSequence(c.sequence, 2);
        ASSERT_NE(splash, nullptr);
        for (int tick = 0; tick < 2000 && splash->GetCountdown() > 0; ++tick) {
            splash->OnMouseUp(TPoint(512, 384));
            splash->OnTimer();
        }
        splash->OnTimer();
        EXPECT_EQ(Game().GetActualScreen(), c.to);
        EXPECT_EQ(ScriptErrorsSince(logLength), std::vector<std::string>());
    }
}

}  // namespace
