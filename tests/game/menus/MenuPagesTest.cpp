// The main menu and its player pages on the fakes: the greeting, "PlayGame"
// or "Resume", the staged fade-in, the menu music, the script functions
// while and after the menu lives, the player list page, the new-player page
// and the game's text edit.

#include <gtest/gtest.h>

#include "core/base/Random.h"
#include "core/sound/OggDataSource.h"
#include "core/sound/Sound.h"
#include "core/windows/Message.h"
#include "core/windows/WindowManager.h"
#include "core/windows/widgets/Button.h"
#include "core/windows/widgets/Text.h"
#include "game/menus/ChoosePlayerWindow.h"
#include "game/menus/CustomTextEdit.h"
#include "game/menus/MainMenu.h"
#include "game/menus/NewGame.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProfileManager.h"
#include "tests/core/support/OggWriter.h"
#include "tests/game/menus/support/MenuFixture.h"

namespace {

// The index in this list is the stage number that the fade test uses, so the order must match the
// order in which the menu fades its items in. The text "welcomebl" is not listed; that test checks
// it on its own.
const char* const kStageWindows[] = {"welcome", "PlayGame", "NewPlayer", "Options", "Credits", "Instruction", "Quit"};

// Builds one button with a text child called after it, such as "Quit" with "QuitLabel"; AlphaOf
// relies on that suffix. The trailing comma lets the pieces be joined inside the script's table.
std::string MenuItem(const std::string& name)
{
    return "Button{ name = '" + name + "', w = 100, h = 30, Text{ name = '" + name +
           "Label', w = 100, h = 30, label = '" + name + "' } },";
}

// The menu script: the greeting texts, the eight buttons, and the pages
// (the player list with ten toggle buttons, the new-player page with its
// name field and OK button).
std::string MenuScript()
{
    std::string script = "MainMenu{ name = 'mainmenu', w = 1024, h = 768,"
                         "  Text{ name = 'welcomebl', w = 300, h = 30 }, Text{ name = 'welcome', w = 300, h = 30 },"
                         "  Text{ name = 'selplayerName', w = 300, h = 30 },";
    // Both of "PlayGame" and "Resume" are created, as is "CreateNewPlayer"; which of them are
    // visible is left to the menu and is what the tests check.
    for (const char* item : {"PlayGame", "Resume", "NewPlayer", "CreateNewPlayer", "Options", "Credits",
                             "Instruction", "Quit"})
        script += MenuItem(item);
    script += "Window{ name = 'ChoosePlayerWindow', w = 400, h = 400, ChoosePlayerWindow{ name = 'chooser' },";
    // The names run from "button0" to "button9", and the digit is the index of the player.
    // "button10", used in a test below, therefore names no button.
    for (int i = 0; i < 10; ++i)
        script += "Button{ name = 'button" + std::to_string(i) + "', type = 1, w = 10, h = 10 },";
    // A length of 4 leaves room for three characters, which the typing test depends on.
    // "enablewindow" names the companion window that shows while the field holds text.
    script += "}, Window{ name = 'newGame', w = 400, h = 400, NewgameWindow{ name = 'newgamepage', w = 300, h = 60,"
              "  TextEdit{ name = 'nameedit', w = 300, h = 30, length = 4, enablewindow = 'OK' } },"
              "  Button{ name = 'OK', w = 10, h = 10 } },"
              "  Window{ name = 'Optionspage' }, Window{ name = 'Creditspage' }, Window{ name = 'InstructionPage' },"
              "}()";
    return script;
}

class MenuPages : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        RegisterOggDataSourceBuilder();
        TTone tone;
        tone.seconds = 0.1;
        WriteAsset("audio/music/mainmenu.ogg", EncodeTone(tone));
        for (int n = 1; n <= 4; ++n)
            WriteAsset("audio/sfx/sfx_typing_0" + std::to_string(n) + ".ogg", EncodeTone(tone));
        WriteStrings({{"welcome", "Welcome"}});
    }

    // The menu belongs to the window tree, so the pointer returned is dead after CloseMenu. A test
    // that opens a second menu must take the new pointer.
    CMainMenu* OpenMenu()
    {
        Run(MenuScript());
        return FindAs<CMainMenu>("mainmenu");
    }
    void CloseMenu()
    {
        TWindow* menu = Find("mainmenu");
        // The menu is taken out of the root before it is deleted, so that the root keeps no
        // pointer to a dead child.
        Manager().GetRootWindow()->RemoveChild(menu);
        delete menu;
    }
    // A missing text gives "?", which matches no expected caption, so the test fails on the
    // comparison instead of crashing.
    std::string TextOf(const char* name)
    {
        TText* text = FindAs<TText>(name);
        return text ? text->GetText().CStr() : "?";
    }
    // Looks at the window's own flag and not at its parents': "OK" can count as shown while the
    // page around it is hidden. A missing window counts as not shown, so a false result does not
    // prove that the window exists.
    bool Shown(const char* name) { return Find(name) && (Find(name)->GetFlags() & kWindowVisible); }
    // The greeting is a text itself, while the other stages are buttons whose label carries the
    // alpha. The -1 for a missing text is below every real alpha, so a missing stage never counts
    // as started.
    float AlphaOf(const std::string& name)
    {
        TText* text = FindAs<TText>(name == "welcome" ? name : name + "Label");
        return text ? text->GetAlpha() : -1.0f;
    }
};

TEST_F(MenuPages, TheGreetingNamesThePlayerAndOffersResume)
{
    StartMenus();
    OpenMenu();
    EXPECT_EQ(TextOf("welcome"), "Welcome!");
    EXPECT_EQ(TextOf("welcomebl"), "Welcome!");
    EXPECT_FALSE(Shown("CreateNewPlayer"));
    EXPECT_TRUE(Shown("PlayGame"));
    EXPECT_FALSE(Shown("Resume"));
    for (const char* page : {"newGame", "ChoosePlayerWindow", "Optionspage", "Creditspage", "InstructionPage"})
        EXPECT_FALSE(Shown(page)) << page;
    CloseMenu();

    Profiles().CreateNewUser("Ann");
    // Having a resumed screen is what swaps "PlayGame" for "Resume"; the new player alone accounts
    // for the name in the greeting and for "CreateNewPlayer".
    Game().SetResumedActualScreenID(10003);
    OpenMenu();
    EXPECT_EQ(TextOf("welcome"), "Welcome Ann!");
    EXPECT_EQ(TextOf("selplayerName"), "Ann");
    EXPECT_TRUE(Shown("CreateNewPlayer"));
    EXPECT_FALSE(Shown("PlayGame"));
    EXPECT_TRUE(Shown("Resume"));
}

TEST_F(MenuPages, ItemsFadeInStagesOncePerRun)
{
    StartMenus();
    CMainMenu* menu = OpenMenu();
    for (const char* name : {"welcomebl", "welcome", "PlayGame", "NewPlayer", "Options", "Credits", "Instruction",
                             "Quit"})
        Run(std::string("HideWindow('") + name + "')");
    // The next stage starts within the tick that its predecessor's alpha
    // reaches the threshold; each stage takes its steps to 1.
    int toThreshold = 0, toFull = 0;
    // The steps are added up in float as a fade does, not worked out by division, because rounding
    // decides the count. Five steps of 0.02f end just below 0.1f, so a sixth is needed and
    // toThreshold is 6, not 5.
    for (float alpha = 0; alpha < 0.1f; alpha += 0.02f)
        ++toThreshold;
    for (float alpha = 0; alpha < 1.0f; alpha += 0.02f)
        ++toFull;
    std::vector<int> firstTick(7, 0);
    int tick = 0;
    // The limit turns a fade that never finishes into a failed expectation instead of an endless
    // loop.
    while (!Game().IsMainMenuFaded() && tick < 1000) {
        menu->OnTimer();
        ++tick;
        // Zero means "not started yet", which works because tick is raised before the look and so
        // counts from 1. Only the first tick with a visible alpha is kept.
        for (int stage = 0; stage < 7; ++stage)
            if (firstTick[stage] == 0 && AlphaOf(kStageWindows[stage]) > 0)
                firstTick[stage] = tick;
    }
    // A stage takes its first step in its starting tick, so one that starts at tick 1 reaches the
    // threshold at tick 6, and its successor starts in that same tick. With toThreshold at 6 the
    // stages start at ticks 1, 6, 11 and so on up to 31.
    for (int stage = 0; stage < 7; ++stage)
        EXPECT_EQ(firstTick[stage], 1 + stage * (toThreshold - 1)) << kStageWindows[stage];
    // The last stage's starting tick already holds its first step, hence the minus one.
    EXPECT_EQ(tick, firstTick[6] + toFull - 1);
    for (const char* name : kStageWindows)
        EXPECT_FLOAT_EQ(AlphaOf(name), 1.0f) << name;
    EXPECT_FLOAT_EQ(FindAs<TText>("welcomebl")->GetAlpha(), 1.0f);

    CloseMenu();
    // The faded state is kept by the game and not by the menu, so it outlives the first menu and
    // the second one skips the stages.
    menu = OpenMenu();
    Run("HideWindow('Quit')");
    menu->OnTimer();
    EXPECT_FLOAT_EQ(AlphaOf("Quit"), 1.0f) << "a second menu shows all at once";
}

TEST_F(MenuPages, TheMenuAsksForFramesWhileItFadesInAndNoneOnceItStandsStill)
{
    StartMenus();
    CMainMenu* menu = OpenMenu();
    auto asksForAnotherFrame = [&] {
        // The clock moves on by a whole draw period before each paint, so that the paint is due.
        // If the manager is still dirty afterwards, something asked for another frame while this
        // one was drawn.
        host.Clock().Advance(TWindowManager::kBackgroundDrawPeriod);
        TPlatformEvent paint;
        paint.type = TPlatformEvent::Paint;
        Manager().HandleEvent(paint);
        return Manager().IsDirty();
    };
    EXPECT_TRUE(asksForAnotherFrame());
    for (int tick = 0; tick < 1000 && !Game().IsMainMenuFaded(); ++tick)
        menu->OnTimer();
    EXPECT_FALSE(asksForAnotherFrame());
}

TEST_F(MenuPages, MenuMusicPlaysUnlessBusy)
{
    StartMenus();
    auto other = TSound::Get("audio/sfx/sfx_typing_01.ogg", false, 1001);
    other->Play(true);
    Game().SetCurrentMusic(other);
    // Busy is set before the menu opens: the menu then silences the music that was playing but
    // starts none of its own, and the current music stays as it was.
    Game().BeginBusy();
    OpenMenu();
    EXPECT_EQ(other->GetInstanceCount(), 0u);
    EXPECT_EQ(Game().GetCurrentMusic(), other);
    CloseMenu();
    Game().EndBusy();
    // Once the game is no longer busy, a newly opened menu starts its music, with exactly one
    // instance playing.
    OpenMenu();
    ASSERT_NE(Game().GetCurrentMusic(), nullptr);
    EXPECT_EQ(Game().GetCurrentMusic()->GetGroup(), 1001);
    EXPECT_EQ(Game().GetCurrentMusic()->GetInstanceCount(), 1u);
}

TEST_F(MenuPages, ScriptFunctionsShowHideAndOutliveNothing)
{
    StartMenus();
    OpenMenu();
    // "nothing" names no window; the call must pass without stopping the statements after it,
    // whose results are checked below.
    Run("OpenWindow('Optionspage'); CloseWindow('Quit'); OpenWindow('nothing'); SetCurrentPage('options'); "
        "gPage = GetCurrentPage()");
    EXPECT_TRUE(Shown("Optionspage"));
    EXPECT_FALSE(Shown("Quit"));
    EXPECT_EQ(Global("gPage"), "options");
    CloseMenu();
    // The script functions stay callable after their menu is deleted. They must not reach into the
    // dead windows, and the ones that return a value fall back to an empty page, user 0 and false.
    Run("OpenWindow('Optionspage'); HideWindow('Quit'); SetWelcomeName(); gPage = GetCurrentPage(); "
        "gUser = GetCurrentSelectedUser(); SelectPlayer(1); FillTextEdit('x'); gInUse = IsNameInUse('x')");
    EXPECT_EQ(Global("gPage"), "");
    EXPECT_EQ(Global("gUser"), "0");
    EXPECT_EQ(Global("gInUse"), "false");
}

TEST_F(MenuPages, PlayerButtonsSelectTheirPlayers)
{
    StartMenus();
    for (const char* name : {"Ann", "Bo", "Cy", "Dee"})
        Profiles().CreateNewUser(name);
    Profiles().SetCurrentUser(0);
    OpenMenu();
    auto* chooser = FindAs<CChoosePlayerWindow>("chooser");
    ASSERT_NE(chooser, nullptr);
    Run("gUser = GetCurrentSelectedUser(); gName = GetSelectedPlayerName(); gCount = GetUserMaxnumber()");
    EXPECT_EQ(Global("gUser"), "0") << "none toggled";
    EXPECT_EQ(Global("gName"), "Ann");
    EXPECT_EQ(Global("gCount"), "4");

    // The player is taken from the number in the message's name: "button3" selects index 3, which
    // is Dee, as Ann has index 0.
    TMessage message(3, "button3", nullptr);
    EXPECT_FALSE(chooser->OnMessage(&message)) << "the message travels on";
    EXPECT_EQ(Profiles().GetCurrentUser(), 3);
    EXPECT_EQ(TextOf("welcome"), "Welcome Dee!");
    // Index 10 lies beyond the four players, so the selection must stay at 3.
    TMessage beyond(3, "button10", nullptr);
    chooser->OnMessage(&beyond);
    EXPECT_EQ(Profiles().GetCurrentUser(), 3);

    // No message is handed to the page here: it finds its selection by looking at which button is
    // toggled, and index 2 is Cy.
    FindAs<TButton>("button2")->SetToggleState(true);
    EXPECT_EQ(chooser->GetCurrentSelectedUser(), 2);
    EXPECT_STREQ(chooser->GetSelectedPlayerName().CStr(), "Cy");
}

TEST_F(MenuPages, APageOutsideAMenuSelectsWithoutAGreeting)
{
    StartMenus();
    Profiles().CreateNewUser("Ann");
    Profiles().CreateNewUser("Bo");
    // No main menu is open, so there is no greeting to update; selecting a player must still
    // change the current user.
    Run("Window{ name = 'credits', CreditWindow{ name = 'creditpage' } }()");
    Run("SelectPlayer(1)");
    EXPECT_EQ(Profiles().GetCurrentUser(), 1);
}

TEST_F(MenuPages, NewGamePageFillsAndFocusesTheNameField)
{
    StartMenus();
    Profiles().CreateNewUser("Ann");
    OpenMenu();
    auto* edit = FindAs<CCustomTextEdit>("nameedit");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(Manager().GetFocus(), edit);
    // "Bo" stands in the field but has no profile, so it is not in use: the check goes by the
    // stored players, not by the text being typed.
    Run("FillTextEdit('Bo'); gInUse = IsNameInUse('Ann'); gFree = IsNameInUse('Bo')");
    EXPECT_STREQ(edit->GetText().CStr(), "Bo");
    EXPECT_EQ(Global("gInUse"), "true");
    EXPECT_EQ(Global("gFree"), "false");
    Run("ClearTextEdit()");
    EXPECT_STREQ(edit->GetText().CStr(), "");
    // The focus is dropped by hand to show that drawing the page gives it back to the name field.
    Manager().SetFocus(nullptr);
    FindAs<CNewGame>("newgamepage")->Draw();
    EXPECT_EQ(Manager().GetFocus(), edit);
}

TEST_F(MenuPages, TypingPlaysTheFixedSoundSequenceAndShowsTheCompanion)
{
    StartMenus();
    OpenMenu();
    auto* edit = FindAs<CCustomTextEdit>("nameedit");
    ASSERT_NE(edit, nullptr);
    std::vector<std::shared_ptr<TSound>> sounds;
    for (int n = 1; n <= 4; ++n)
        sounds.push_back(TSound::Get(TString::Format("audio/sfx/sfx_typing_%02d.ogg", n), true, 1000));
    auto counts = [&] {
        std::vector<size_t> out;
        for (const auto& sound : sounds)
            out.push_back(sound->GetInstanceCount());
        return out;
    };
    // The companion is closed first, so that its showing up below can only come from the typing.
    Run("CloseWindow('OK')");
    // A generator made with the default state gives the same draws as the edit's own, which makes
    // the choice of sounds predictable. Drawing from it only for accepted characters keeps the two
    // in step.
    TRandom expected;
    std::vector<size_t> want = counts();
    for (char c : {'a', 'b', 'c'}) {
        EXPECT_EQ(edit->OnChar(c), true);
        // The draw lies from 0 up to but not including 1, so the index runs from 0 to 3. A draw of
        // 0.6 gives 2.4, cut to 2, which is the third sound.
        ++want[size_t(expected.GetReal53() * 4.0)];
        EXPECT_EQ(counts(), want) << c;
        EXPECT_TRUE(Shown("OK"));
    }
    EXPECT_FALSE(edit->OnChar('d')) << "full";
    EXPECT_EQ(counts(), want) << "a full edit plays nothing";
    // Character 8 is the backspace; three of them remove the three letters, and the companion
    // hides once the field is empty.
    for (int i = 0; i < 3; ++i)
        edit->OnChar(8);
    EXPECT_STREQ(edit->GetText().CStr(), "");
    EXPECT_FALSE(Shown("OK"));
    edit->OnChar('e');
    EXPECT_TRUE(Shown("OK"));
}

TEST_F(MenuPages, InitialTextGoesAtTheFirstKeyOrClick)
{
    StartMenus();
    Run("Window{ name = 'page', w = 300, h = 100,"
        "  TextEdit{ name = 'first', w = 300, h = 30, label = 'Your name', clearinitial = true },"
        "  TextEdit{ name = 'second', y = 40, w = 300, h = 30, label = 'Your name', clearinitial = true },"
        "  TextEdit{ name = 'kept', y = 80, w = 300, h = 30, label = 'Name' } }()");
    auto* first = FindAs<CCustomTextEdit>("first");
    auto* second = FindAs<CCustomTextEdit>("second");
    auto* kept = FindAs<CCustomTextEdit>("kept");
    ASSERT_TRUE(first && second && kept);
    // The starting text is read back from the edit, so the last check holds whatever the edit made
    // of its label.
    const TString initial = kept->GetText();
    // The first key both clears the initial text and is typed itself, so the field holds "z"
    // alone.
    first->OnChar('z');
    EXPECT_STREQ(first->GetText().CStr(), "z");
    EXPECT_TRUE(second->OnMouseUp(TPoint(2, 2))) << "the clearing click is used up";
    EXPECT_STREQ(second->GetText().CStr(), "");
    kept->OnChar('z');
    EXPECT_STREQ(kept->GetText().CStr(), (initial + "z").CStr()) << "without clearinitial the text stays";
}

}  // namespace
