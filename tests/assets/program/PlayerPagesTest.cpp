// The main menu's player pages as a player meets them, in the real program
// on the fakes: "Play" without a player asking for a name and going on into
// the game with it; names typed through the window system's text input (any
// letter the keyboard gives, Enter for OK), trimmed, refused when blank,
// taken or one too many, each refusal said for one attempt only; a name
// with markup characters shown as typed wherever it shows; a player
// deleted after a confirmation with their saved game and progress, the
// other players' files untouched. Golden pictures keep the pages (at full
// size, cut to the page) and the greeting.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings/Prefs.h"
#include "core/windows/Window.h"
#include "core/windows/widgets/Button.h"
#include "core/windows/widgets/Text.h"
#include "game/menus/MainMenu.h"
#include "game/menus/SplashWindow.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProfileManager.h"
#include "host/window/WinConstants.h"
#include "tests/assets/support/WalkthroughDriver.h"
#include "tests/host/graphics/support/GoldenImage.h"

namespace {

// The menu's pages lie over (440, 170) to (1000, 710).
constexpr int kPageLeft = 440, kPageTop = 170, kPageWidth = 560, kPageHeight = 540;

class GoldenPlayerPages : public WalkthroughDriver {
protected:
    // The opening's pictures clicked through, the menu faded in.
    void ReachTheMenu()
    {
        StartRun();
        ReachMainMenu();
    }

    // "New player", the name typed into its field, then Enter.
    void EnterName(const std::string& name)
    {
        ASSERT_TRUE(ClickWindow("NewPlayer"));
        ASSERT_TRUE(Until("the name field", [this] { return ShownWindow("nameedit") != nullptr; }));
        Type(name);
        PressKey(VK_RETURN);
    }

    std::string Said() { return ShownText("newplayerhint"); }

    // The window's page as shown, the pointer off the menu's items.
    TArgbImage PageShot(const std::string& stage)
    {
        MoveMouse(20, 740);
        Passes(2);
        return Cut(Screenshot(stage), kPageLeft, kPageTop, kPageWidth, kPageHeight);
    }

    std::string SaveFileOf(int32_t user)
    {
        return Profiles().GetPrefs().GetUserString("SaveFileName", TString(), user).CStr();
    }
};

// The options page is built with the menu, before any player: opened after
// a new player came, it shows that player's settings, and its ticks set
// what it shows.
TEST_F(GoldenPlayerPages, TheOptionsShowThePlayerWhoCameSinceTheMenuWasBuilt)
{
    ReachTheMenu();
    EnterName("Tess");
    ASSERT_TRUE(Until("the new player", [this] { return Profiles().GetNumUsers() == 1; }));
    const auto ownPointer = [this] { return Profiles().GetPrefs().GetUserInt("customcursor", 0, 0) == 1; };
    const auto ticked = [this] {
        bool on = false;
        auto* box = dynamic_cast<TButton*>(ShownWindow("cursorbox"));
        return box && box->GetToggleState(on) && on;
    };
    // A new player has the game's own pointer.
    ASSERT_TRUE(ownPointer());
    ASSERT_TRUE(ClickWindow("Options"));
    ASSERT_TRUE(Until("the options page", [this] { return ShownWindow("cursorbox") != nullptr; }));
    EXPECT_TRUE(ticked());
    for (bool own : {false, true}) {
        SCOPED_TRACE(own);
        ASSERT_TRUE(ClickWindow("cursorbox"));
        Passes(2);
        EXPECT_EQ(ownPointer(), own);
        EXPECT_EQ(ticked(), own);
    }
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

// "Play" without a player asks for a name first, and its OK goes on into
// the game; "New player" leads back to the menu, also after a "Play" whose
// page was left by "Back".
TEST_F(GoldenPlayerPages, ANameAskedForByPlayStartsTheGameAndANewPlayersLeadsBackToTheMenu)
{
    ReachTheMenu();
    ASSERT_TRUE(ClickWindow("PlayGame"));
    ASSERT_TRUE(ClickWindow("NewPlayerBack"));
    EnterName("Ann");
    ASSERT_TRUE(Until("the new player", [this] { return ShownWindow("newGame") == nullptr; }));
    Passes(60);
    EXPECT_EQ(ShownWindowOfKind(CSplashWindow::ClassId()), nullptr);
    EXPECT_NE(ShownWindow("PlayGame"), nullptr) << "back at the menu";

    // Ann goes; without a player "Play" asks again.
    ASSERT_TRUE(ClickWindow("CreateNewPlayer"));
    ASSERT_TRUE(ClickWindow("DeletePlayer"));
    ASSERT_TRUE(ClickWindow("DeletePlayerYes"));
    ASSERT_TRUE(Until("no player", [this] { return Profiles().GetNumUsers() == 0; }));
    ASSERT_TRUE(ClickWindow("PlayGame"));
    ASSERT_TRUE(Until("the name field", [this] { return ShownWindow("nameedit") != nullptr; }));
    Type("Bo");
    ASSERT_TRUE(ClickWindow("NewPlayerOK"));
    ASSERT_TRUE(Until("the story", [this] { return ShownWindowOfKind(CSplashWindow::ClassId()) != nullptr; }));
    EXPECT_EQ(PlayerNames(), std::vector<std::string>{"Bo"});
    ASSERT_TRUE(Until("the chapter map", [this] {
        Click(512, 384);
        return CGameMain::GetInstance()->GetActualScreen() == 30001;
    }));
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

TEST_F(GoldenPlayerPages, ANameReachesTheFieldAsTypedAndShowsAsTypedEverywhere)
{
    ReachTheMenu();
    // No player yet: a greeting without a name and without a stray blank.
    EXPECT_EQ(ShownText("welcome"), StringText("welcome") + "!");

    ASSERT_TRUE(ClickWindow("NewPlayer"));
    ASSERT_TRUE(Until("the name field", [this] { return ShownWindow("nameedit") != nullptr; }));
    Type("  <Zoë ő>  ");
    EXPECT_EQ(ShownText("nameedit"), "  <Zoë ő>  ");
    ExpectGolden("player_pages_typed", PageShot("typed"), 3);
    PressKey(VK_RETURN);
    ASSERT_TRUE(Until("the new player", [this] { return Profiles().GetNumUsers() == 1; }));
    EXPECT_EQ(PlayerNames(), std::vector<std::string>{"<Zoë ő>"});
    EXPECT_EQ(ShownWindow("newGame"), nullptr);
    MoveMouse(20, 740);
    Passes(2);
    ExpectGolden("player_pages_greeting", Cut(Screenshot("greeting"), 60, 160, 400, 44), 3);

    ASSERT_TRUE(ClickWindow("CreateNewPlayer"));
    ExpectGolden("player_pages_list", PageShot("list"), 3);
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

TEST_F(GoldenPlayerPages, ANameIsTrimmedAndARefusalBelongsToOneAttempt)
{
    ReachTheMenu();
    const std::string blank = StringText("newplayer_empty");
    const std::string taken = StringText("newplayer_taken");

    // Blanks alone are no name: OK shows, and says so.
    EnterName("   ");
    EXPECT_EQ(Profiles().GetNumUsers(), 0);
    EXPECT_EQ(Said(), blank);
    // The field emptied, nothing is said any more.
    for (int i = 0; i < 3; ++i)
        PressKey(VK_BACK);
    EXPECT_EQ(ShownText("nameedit"), "");
    EXPECT_EQ(Said(), "");

    Type(" Tess ");
    ASSERT_TRUE(ClickWindow("NewPlayerOK"));
    ASSERT_TRUE(Until("the new player", [this] { return Profiles().GetNumUsers() == 1; }));
    EXPECT_EQ(PlayerNames(), std::vector<std::string>{"Tess"});

    // The same name again, blanks round it or not.
    for (const char* again : {"Tess", "  Tess"}) {
        SCOPED_TRACE(again);
        EnterName(again);
        EXPECT_EQ(Profiles().GetNumUsers(), 1);
        EXPECT_EQ(Said(), taken);
        // Another try: a new name typed, the old word goes.
        PressKey(VK_BACK);
        EXPECT_EQ(Said(), "");
        Type("s");
        PressKey(VK_RETURN);
        EXPECT_EQ(Said(), taken);
        // A new page says nothing of the last one.
        ASSERT_TRUE(ClickWindow("NewPlayerBack"));
        ASSERT_TRUE(ClickWindow("NewPlayer"));
        EXPECT_EQ(ShownText("nameedit"), "");
        EXPECT_EQ(Said(), "");
        ASSERT_TRUE(ClickWindow("NewPlayerBack"));
    }
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

TEST_F(GoldenPlayerPages, WithTenPlayersThePageSaysTheListIsFullAndHowToMakeRoom)
{
    ReachTheMenu();
    for (int i = 1; i <= CProfileManager::kMaxPlayers; ++i)
        Profiles().CreateNewUser(TString::Format("Player %d", i));
    EnterName("Eleventh");
    EXPECT_EQ(Profiles().GetNumUsers(), CProfileManager::kMaxPlayers);
    EXPECT_EQ(Said(), StringText("newplayer_full"));
    EXPECT_NE(ShownWindow("newGame"), nullptr);
    ExpectGolden("player_pages_full", PageShot("full"), 3);
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

// Greek and Cyrillic names are written as typed; a character the game has
// no letter for (Hebrew, an emoji) is not taken, and the page says so
// rather than let it vanish, until the name changes.
TEST_F(GoldenPlayerPages, EveryCharacterTypedShowsOrThePageSaysItCannotBeUsed)
{
    ReachTheMenu();
    const std::string unusable = StringText("newplayer_unusable");
    ASSERT_NE(unusable, "");
    for (const char* name : {"Ξανθή", "Жанна Ёлкина"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ClickWindow("NewPlayer"));
        ASSERT_TRUE(Until("the name field", [this] { return ShownWindow("nameedit") != nullptr; }));
        Type(name);
        EXPECT_EQ(ShownText("nameedit"), name);
        EXPECT_EQ(Said(), "");
        PressKey(VK_RETURN);
        ASSERT_TRUE(Until("the new player", [this] { return ShownWindow("newGame") == nullptr; }));
        EXPECT_EQ(Profiles().GetCurrentUserName(), TString(name));
        EXPECT_EQ(ShownText("welcome"), StringText("welcome") + " " + name + "!");
    }

    ASSERT_TRUE(ClickWindow("NewPlayer"));
    ASSERT_TRUE(Until("the name field", [this] { return ShownWindow("nameedit") != nullptr; }));
    // Hebrew words, an emoji: nothing of them is taken but the blank
    // between, and the name they leave blank is said to be of letters the
    // game cannot write, not of blanks.
    for (const char* refused :
         {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D", "\xF0\x9F\x98\x80 "}) {
        SCOPED_TRACE(refused);
        Type(refused);
        EXPECT_EQ(ShownText("nameedit"), " ");
        EXPECT_EQ(Said(), unusable);
        PressKey(VK_RETURN);
        EXPECT_EQ(Said(), unusable);
        EXPECT_EQ(Profiles().GetNumUsers(), 2);
        PressKey(VK_BACK);
        EXPECT_EQ(Said(), "") << "the word goes with the name";
    }
    Type("Tal");
    Type("\xD7\x90");
    EXPECT_EQ(ShownText("nameedit"), "Tal");
    EXPECT_EQ(Said(), unusable);
    ExpectGolden("player_pages_unusable", PageShot("unusable"), 3);
    PressKey(VK_RETURN);
    ASSERT_TRUE(Until("the new player", [this] { return ShownWindow("newGame") == nullptr; }));
    EXPECT_EQ(PlayerNames(), (std::vector<std::string>{"Ξανθή", "Жанна Ёлкина", "Tal"}));
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

// The widest names the field takes stay whole in the field, on their
// plates, on the list page's chosen name and in the greeting, each on its
// line inside its box.
TEST_F(GoldenPlayerPages, TheWidestNamesFitTheirPlatesAndTheGreeting)
{
    ReachTheMenu();
    const std::vector<std::string> names = {"Ab", std::string(16, 'X'), "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ", "ΩΩΩΩΩΩΩΩΩΩΩΩΩΩΩΩ",
                                            std::string(16, 'W')};
    auto fits = [](TWindow* window) {
        if (!window || !window->IsKindOf(TText::ClassId()))
            return std::string("no text window");
        const TText& text = *static_cast<TText*>(window);
        const TRect bounds = text.GetTextBounds();
        const TRect box = window->GetLocalRect();
        if (text.GetLineCount() != 1)
            return std::to_string(text.GetLineCount()) + " lines";
        if (bounds.left < box.left || bounds.right > box.right || bounds.top < box.top || bounds.bottom > box.bottom)
            return "outside its box: " + std::to_string(bounds.left) + ".." + std::to_string(bounds.right) + " of " +
                   std::to_string(box.right);
        return std::string("fits");
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ClickWindow("NewPlayer"));
        ASSERT_TRUE(Until("the name field", [this] { return ShownWindow("nameedit") != nullptr; }));
        Type(name);
        EXPECT_EQ(fits(ShownWindow("nameedit")), "fits");
        if (name == names.back())
            ExpectGolden("player_pages_wide_typed", PageShot("wide typed"), 3);
        PressKey(VK_RETURN);
        ASSERT_TRUE(Until("the new player", [this] { return ShownWindow("newGame") == nullptr; }));
        EXPECT_EQ(ShownText("welcome"), StringText("welcome") + " " + name + "!");
        EXPECT_EQ(fits(ShownWindow("welcome")), "fits");
        EXPECT_EQ(fits(ShownWindow("welcomebl")), "fits");
    }
    MoveMouse(20, 740);
    Passes(2);
    ExpectGolden("player_pages_wide_greeting", Cut(Screenshot("wide greeting"), 60, 160, 400, 44), 3);

    ASSERT_TRUE(ClickWindow("CreateNewPlayer"));
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        TWindow* plate = ShownWindow("button" + std::to_string(i));
        ASSERT_NE(plate, nullptr);
        TWindow* label = plate->FindChild("label");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(static_cast<TText*>(label)->GetText(), TString(names[i].c_str()));
        EXPECT_EQ(fits(label), "fits");
    }
    EXPECT_EQ(fits(ShownWindow("selplayerName")), "fits");
    ExpectGolden("player_pages_wide_list", PageShot("wide list"), 3);
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

TEST_F(GoldenPlayerPages, ADeletedPlayerTakesTheirGameAndLeavesTheOthersFilesAlone)
{
    ReachTheMenu();
    for (const char* name : {"Ann", "<Bo>", "Cy"}) {
        EnterName(name);
        ASSERT_TRUE(Until("the new player", [this] { return ShownWindow("newGame") == nullptr; }));
    }
    ASSERT_EQ(PlayerNames(), (std::vector<std::string>{"Ann", "<Bo>", "Cy"}));
    // Each player's saved game, a game in progress.
    CGameMain& game = *CGameMain::GetInstance();
    for (int32_t user = 0; user < 3; ++user) {
        Profiles().SetCurrentUser(user);
        game.SetResumedActualScreenID(10001);
        Profiles().SaveCurrentUserGame();
    }
    const auto before = SavedGames();
    ASSERT_EQ(before.size(), 3u);

    // "<Bo>" chosen on the list; the delete asks first, and "Keep" keeps.
    ASSERT_TRUE(ClickWindow("CreateNewPlayer"));
    ASSERT_TRUE(ClickWindow("button1"));
    ASSERT_TRUE(ClickWindow("DeletePlayer"));
    ASSERT_TRUE(Until("the question", [this] { return ShownWindow("DeletePlayerPage") != nullptr; }));
    EXPECT_EQ(ShownWindow("ChoosePlayerWindow"), nullptr);
    ExpectGolden("player_pages_delete", PageShot("delete"), 3);
    ASSERT_TRUE(ClickWindow("DeletePlayerKeep"));
    ASSERT_TRUE(Until("the list", [this] { return ShownWindow("ChoosePlayerWindow") != nullptr; }));
    EXPECT_EQ(PlayerNames().size(), 3u);
    EXPECT_EQ(SavedGames(), before);

    auto left = before;
    ASSERT_EQ(left.erase(SaveFileOf(1)), 1u);
    ASSERT_TRUE(ClickWindow("DeletePlayer"));
    ASSERT_TRUE(ClickWindow("DeletePlayerYes"));
    ASSERT_TRUE(Until("the list again", [this] { return ShownWindow("ChoosePlayerWindow") != nullptr; }));
    EXPECT_EQ(PlayerNames(), (std::vector<std::string>{"Ann", "Cy"}));
    EXPECT_EQ(SavedGames(), left) << "the others' saved games as they were";
    EXPECT_NE(ShownWindow("button1"), nullptr);
    EXPECT_EQ(ShownWindow("button2"), nullptr);

    // The last players go too: nothing of a game is left to resume.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(ClickWindow("DeletePlayer"));
        ASSERT_TRUE(ClickWindow("DeletePlayerYes"));
        Passes(4);
    }
    EXPECT_EQ(Profiles().GetNumUsers(), 0);
    EXPECT_TRUE(SavedGames().empty());
    EXPECT_TRUE(std::filesystem::exists(UserFolder() + "/prefs.dat"));
    EXPECT_EQ(ShownWindow("ChoosePlayerWindow"), nullptr);
    EXPECT_EQ(ShownText("welcome"), StringText("welcome") + "!");
    EXPECT_EQ(ShownWindow("CreateNewPlayer"), nullptr);
    EXPECT_NE(ShownWindow("PlayGame"), nullptr);
    EXPECT_EQ(ShownWindow("Resume"), nullptr);
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

// The question names the player its Delete removes, however the list was
// left and chosen from since: a plate chosen after a Keep lights alone, and
// the question and the delete go with it.
TEST_F(GoldenPlayerPages, TheDeleteNamesThePlayerChosenLastAndDeletesThatOne)
{
    ReachTheMenu();
    for (const char* name : {"Ada", "Bo", "Cy"}) {
        EnterName(name);
        ASSERT_TRUE(Until("the new player", [this] { return ShownWindow("newGame") == nullptr; }));
    }
    CGameMain& game = *CGameMain::GetInstance();
    for (int32_t user = 0; user < 3; ++user) {
        Profiles().SetCurrentUser(user);
        game.SetResumedActualScreenID(10001);
        Profiles().SaveCurrentUserGame();
    }
    const auto lit = [this] {
        std::vector<int> plates;
        for (int i = 0; i < 3; ++i) {
            bool on = false;
            auto* plate = dynamic_cast<TButton*>(ShownWindow("button" + std::to_string(i)));
            if (plate && plate->GetToggleState(on) && on)
                plates.push_back(i);
        }
        return plates;
    };
    const auto asks = [this](const std::string& name) {
        return ShownText("deleteplayerask").find("Delete the player " + name + "?") == 0;
    };
    ASSERT_TRUE(ClickWindow("CreateNewPlayer"));
    ASSERT_TRUE(ClickWindow("button0"));
    ASSERT_EQ(Profiles().GetCurrentUserName(), TString("Ada"));
    ASSERT_TRUE(ClickWindow("DeletePlayer"));
    ASSERT_TRUE(Until("the question", [this] { return ShownWindow("DeletePlayerPage") != nullptr; }));
    EXPECT_TRUE(asks("Ada")) << ShownText("deleteplayerask");
    ASSERT_TRUE(ClickWindow("DeletePlayerKeep"));
    ASSERT_TRUE(Until("the list", [this] { return ShownWindow("ChoosePlayerWindow") != nullptr; }));
    EXPECT_EQ(lit(), std::vector<int>{0});

    auto left = SavedGames();
    ASSERT_EQ(left.erase(SaveFileOf(2)), 1u);
    ASSERT_TRUE(ClickWindow("button2"));
    EXPECT_EQ(ShownText("selplayerName"), "Cy");
    EXPECT_EQ(lit(), std::vector<int>{2});
    ASSERT_TRUE(ClickWindow("DeletePlayer"));
    ASSERT_TRUE(Until("the question", [this] { return ShownWindow("DeletePlayerPage") != nullptr; }));
    EXPECT_TRUE(asks("Cy")) << ShownText("deleteplayerask");
    ASSERT_TRUE(ClickWindow("DeletePlayerYes"));
    ASSERT_TRUE(Until("the list again", [this] { return ShownWindow("ChoosePlayerWindow") != nullptr; }));
    EXPECT_EQ(PlayerNames(), (std::vector<std::string>{"Ada", "Bo"}));
    EXPECT_EQ(SavedGames(), left);
    // The player before Cy plays now, and the list and the question say so.
    EXPECT_EQ(ShownText("selplayerName"), "Bo");
    EXPECT_EQ(lit(), std::vector<int>{1});
    ASSERT_TRUE(ClickWindow("DeletePlayer"));
    ASSERT_TRUE(Until("the question", [this] { return ShownWindow("DeletePlayerPage") != nullptr; }));
    EXPECT_TRUE(asks("Bo")) << ShownText("deleteplayerask");
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

}  // namespace
