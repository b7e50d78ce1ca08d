// The in-game dialogs as the game opens them over the study (10001): the
// help box on the first visit, with the study's texts and pictures (a
// golden picture of the box at full size, and of the water altar's, a
// puzzle's with one picture), its check box and its button; every help
// box of every screen with its pictures in their panel;
// the item shown large, the comic and the map piece, each closed by its
// button; every box's first half second, keys and clicks beside, taken
// only by the boxes that answer the player's own click; and the hint in
// puzzles that have nothing to hunt.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "core/runtime/Platform.h"
#include "core/settings/StringTable.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowFlags.h"
#include "core/windows/WindowManager.h"
#include "core/windows/widgets/Text.h"
#include "game/dialogs/BoxGuard.h"
#include "game/overlay/ParticleWindow.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/HelpBoxData.h"
#include "game/shell/GameMain.h"
#include "game/shell/ScreenTable.h"
#include "tests/assets/support/GameScreenFixture.h"
#include "host/window/WinConstants.h"
#include "tests/host/graphics/support/GoldenImage.h"

namespace {

// Where the scripts lay out the help box: its parchment's corner and size.
constexpr int kBoxX = 288, kBoxY = 94, kBoxW = 640, kBoxH = 580;

class GameDialogs : public GameScreenFixture {
protected:
    std::string TextOf(const char* name)
    {
        TWindow* window = FindInTopModal(name);
        if (!window || !window->IsKindOf(TText::ClassId()))
            return "(none)";
        return static_cast<TText*>(window)->GetText().CStr();
    }

    // The scene's "Hint" button clicked.
    void ClickHint()
    {
        TWindow* hint = FindInTopModal("Hint");
        ASSERT_NE(hint, nullptr);
        ASSERT_TRUE(hint->GetFlags() & kWindowVisible);
        const TRect rect = hint->GetScreenRect();
        Click((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        Tick();
    }

    // The game's screen on top again, over whatever the scene opened.
    void BackToTheScreen()
    {
        while (Manager().GetTopModal() && TopModalName() != "GameScreen")
            Manager().PopModal();
    }

    // Each screen that has a help, opened as the map opens it with its first
    // visit's help passed, stepped, then its help opened as the scene opens
    // it, filled in.
    void ForEachHelpBox(const std::function<void(CGameScenario&)>& check)
    {
        for (const TScreenRow& screen : ScreenRows()) {
            if (!screen.script)
                continue;
            SwitchTo(screen.id);
            CGameScenario* scenario = Game().GetActualScenario();
            if (!scenario || scenario->mId != screen.id || !scenario->mHelp)
                continue;
            SCOPED_TRACE(screen.id);
            scenario->mHelp->shown = true;
            for (int step = 0; step < 2; ++step) {
                Tick();
                Tick();
                BackToTheScreen();
            }
            Run("DisplayDialog{'scripts/help_box.lua'}");
            Tick();
            Tick();
            ASSERT_EQ(TopModalName(), "HelpBoxDlg");
            check(*scenario);
            BackToTheScreen();
        }
    }

    // The study opened as the map opens it, its help box up and filled in.
    void OpenStudyWithItsHelp()
    {
        MarkStudyEntered();
        SwitchTo(10001);
        ASSERT_TRUE(TickUntil([this] { return FindInTopModal("HelpBoxBoxWindow") != nullptr; }, 30));
        Tick();
        Tick();
        // A click this soon after the window gained focus would be taken
        // for the one that activated it.
        Tick(300);
    }

    // The study with its help box read and closed by its button.
    void OpenStudyAndReadItsHelp()
    {
        OpenStudyWithItsHelp();
        Tick(CBoxGuard::kSettleMilliseconds);
        Click(kBoxX + 510, kBoxY + 531);
        Tick();
        ASSERT_EQ(TopModalName(), "GameScreen");
    }
};

class GoldenGameDialogs : public GameDialogs {};

TEST_F(GoldenGameDialogs, TheStudysHelpBox)
{
    OpenStudyWithItsHelp();
    EXPECT_EQ(TopModalName(), "HelpBoxDlg");
    EXPECT_EQ(TextOf("HelpBodyTxtTitle"), "The Professor's Study");
    EXPECT_NE(TextOf("HelpBodyTxt2"), "");
    ExpectGolden("assets_help_box", Crop(DrawScreen(), kBoxX, kBoxY, kBoxW, kBoxH), 3);
}

// A puzzle's help: its one picture over both pages, and a button that
// begins the puzzle rather than a search.
TEST_F(GoldenGameDialogs, TheWaterAltarsHelpBox)
{
    SwitchTo(20023);
    ASSERT_TRUE(TickUntil([this] { return FindInTopModal("HelpBoxBoxWindow") != nullptr; }, 60));
    Tick();
    Tick();
    EXPECT_EQ(TextOf("HelpBodyTxtTitle"), "The Altar of Water");
    EXPECT_EQ(TextOf("label"), "Begin");
    ExpectGolden("assets_help_box_puzzle", Crop(DrawScreen(), kBoxX, kBoxY, kBoxW, kBoxH), 3);
}

// How many of the pixels differ from the other picture's by more than a
// glance takes for the same.
int DifferingPixels(const TArgbImage& shown, const TArgbImage& ground)
{
    int differing = 0;
    for (size_t i = 0; i < shown.pixels.size() && i < ground.pixels.size(); ++i) {
        int distance = 0;
        for (int shift : {0, 8, 16})
            distance += std::abs(int((shown.pixels[i] >> shift) & 0xFF) - int((ground.pixels[i] >> shift) & 0xFF));
        differing += distance > 48 ? 1 : 0;
    }
    return differing;
}

// The help box of every screen that has one shows pictures in the panel
// between its headline and its pages, where the parchment would lie bare
// with a picture missing or blank. Every help of the string table is one
// of a screen's.
TEST_F(GameDialogs, EveryHelpBoxShowsItsPictures)
{
    // The panel: the slots' height below the headline, across the box
    // within its margins.
    const int left = 20, top = 150, width = kBoxW - 40, height = 200;
    const TArgbImage parchment =
        Crop(BuiltPicture("images/backgrounds/main/dialogs/parchment.png"), left, top, width, height);
    ASSERT_EQ(parchment.pixels.size(), size_t(width) * size_t(height));
    int helpBoxes = 0;
    ForEachHelpBox([&](CGameScenario&) {
        ++helpBoxes;
        const TArgbImage panel = Crop(DrawScreen(), kBoxX + left, kBoxY + top, width, height);
        // A picture of the slot's size changes a third of the panel; one
        // with a few things drawn on a pale ground, a twentieth; a bare
        // panel, nothing.
        EXPECT_GT(DifferingPixels(panel, parchment), width * height / 50);
    });
    std::vector<TString> labels;
    TPlatform::GetInstance()->GetStringTable()->GetFlashLabels(labels);
    const auto titles = std::count_if(labels.begin(), labels.end(), [](const TString& label) {
        const std::string name = label.CStr();
        return name.starts_with("FLASH_HLP_") && name.ends_with("_Label");
    });
    EXPECT_EQ(helpBoxes, titles);
}

// Every help box's button says what closing it leads to: opened by a
// scene on a first visit, a search only where the Hint would point at a
// thing to find; brought by the Hint where nothing is to be found (a
// strongbox still shut lists its things all the same), no search at all,
// but the way back to the puzzle, the door or the boat.
TEST_F(GameDialogs, EveryHelpBoxButtonSaysWhatClosingItLeadsTo)
{
    int broughtByTheHint = 0;
    ForEachHelpBox([&](CGameScenario& scenario) {
        const std::string firstVisit = TextOf("label");
        CloseTheBoxes();
        if (Game().GetActualScenario() != &scenario)
            return;
        // Where no hunt runs the Hint asks the scene for its help, which
        // opens on the scene's next step.
        const bool helpAsked = !scenario.mItemHuntActive;
        Game().SetHintCharge(CGameMain::kFullHintCharge);
        const bool hinted = Game().FindHintTarget();
        if (helpAsked) {
            ASSERT_TRUE(TickUntil([this] { return FindInTopModal("HelpBoxBoxWindow") != nullptr; }, 30));
            Tick();
            Tick();
            ++broughtByTheHint;
            EXPECT_EQ(TextOf("label"), "Back to the game");
            EXPECT_EQ(firstVisit, "Begin");
        } else if (hinted) {
            EXPECT_EQ(firstVisit, "Start searching");
        }
    });
    // The puzzles, the locks, the dark room, the doors.
    EXPECT_GT(broughtByTheHint, 10);
}

TEST_F(GameDialogs, TheHelpBoxTogglesTheHelpAndClosesAtItsButton)
{
    OpenStudyWithItsHelp();
    ASSERT_FALSE(Game().IsHelpOff());
    Tick(CBoxGuard::kSettleMilliseconds);
    // The check box, then the button, in the box's bottom row.
    Click(kBoxX + 49, kBoxY + 531);
    EXPECT_TRUE(Game().IsHelpOff());
    EXPECT_EQ(TopModalName(), "HelpBoxDlg");
    Click(kBoxX + 510, kBoxY + 531);
    Tick();
    EXPECT_NE(TopModalName(), "HelpBoxDlg");
    EXPECT_EQ(FindInTopModal("HelpBoxBoxWindow"), nullptr);
}

TEST_F(GameDialogs, EachPictureBoxShowsItsPictureAndClosesAtItsButton)
{
    const struct {
        const char* open;
        const char* modal;
        const char* picture;
        // The item's name shown over its picture, its "#" suffix cut off.
        const char* title;
        const char* button;
    } cases[] = {
        {"DisplayDialog{'scripts/show_item.lua', body='StartingLetterClose', img='diary_closeup', label='compass#2'}",
         "ShowItemDlg", "ShowItemImage", "Compass", "ShowItemClose"},
        {"DisplayDialog{'scripts/comics.lua', name='letter'}", "ComicsDlg", "ComicsImage", nullptr, "ComicsClose"},
        {"DisplayDialog{'scripts/item_map.lua', type='oltarwin_01'}", "ItemMapDlg", "ItemMapImage", nullptr,
         "ItemMapClose"},
    };
    OpenStudyAndReadItsHelp();
    ASSERT_FALSE(HasFatalFailure());
    const std::string screen = TopModalName();
    for (const auto& dialog : cases) {
        SCOPED_TRACE(dialog.modal);
        const size_t logLength = Log().size();
        Run(dialog.open);
        Tick();
        ASSERT_EQ(TopModalName(), dialog.modal);
        EXPECT_EQ(ScriptErrorsSince(logLength), std::vector<std::string>());
        if (dialog.title) {
            EXPECT_EQ(TextOf("ShowItemTitle"), dialog.title);
        }
        TWindow* picture = FindInTopModal(dialog.picture);
        ASSERT_NE(picture, nullptr);
        EXPECT_GT(picture->GetWidth(), 100);
        TWindow* button = FindInTopModal(dialog.button);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(TextOf("label"), "Continue");
        const TRect rect = button->GetScreenRect();
        Tick(CBoxGuard::kSettleMilliseconds);
        Click((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        Tick();
        EXPECT_EQ(TopModalName(), screen);
    }
}

}  // namespace

namespace {

// Two text boxes a scene opens in one tick: the second over the first, each
// closed by its own button, the first after the second.
TEST_F(GameDialogs, TwoTextBoxesOpenedAtOnceEachCloseAtTheirOwnButton)
{
    OpenStudyAndReadItsHelp();
    ASSERT_FALSE(HasFatalFailure());
    const size_t depth = Manager().GetModalStack().size();
    Run("DisplayDialog{'scripts/general_text_box.lua', body='sc10005_comics'}");
    Run("DisplayDialog{'scripts/general_text_box.lua', body='sc10005_all_collected'}");
    Tick();
    ASSERT_EQ(Manager().GetModalStack().size(), depth + 2);
    for (size_t open = 2; open > 0; --open) {
        EXPECT_EQ(TextOf("popupbody").empty(), false);
        TWindow* button = FindInTopModal("next_close");
        ASSERT_NE(button, nullptr);
        const TRect rect = button->GetScreenRect();
        Tick(CBoxGuard::kSettleMilliseconds);
        Click((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        Tick();
        ASSERT_EQ(Manager().GetModalStack().size(), depth + open - 1);
    }
    EXPECT_EQ(TopModalName(), "GameScreen");
}

}  // namespace

namespace {

// Every box over a screen, over the study: in its first half second neither
// Enter, Escape nor a click beside it does anything, also when the command
// would run after the half second; then each key presses its button, which
// closes a one-page box. A click beside does only for a box the player
// asked for (the notes, an answer to his click); one that opened by itself
// keeps it. Every dialog a script names as a box ("...Dlg") is here, but
// the story's pictures, which move on at a click.
TEST_F(GameDialogs, EveryBoxTakesNothingInItsFirstHalfSecondThenItsKeysAndAClickBesideOnlyWhenAsked)
{
    const struct {
        const char* open;
        const char* modal;
        bool takesBeside;
    } boxes[] = {
        {"DisplayDialog{'scripts/general_text_box.lua', body='sc10005_all_collected'}", "GeneralTextBoxDlg", false},
        {"DisplayDialog{'scripts/general_text_box.lua', body='sc10005_all_collected', asked=true}", "GeneralTextBoxDlg",
         true},
        {"DisplayDialog{'scripts/help_box.lua'}", "HelpBoxDlg", false},
        {"DisplayDialog{'scripts/help_box.lua', asked=true}", "HelpBoxDlg", true},
        {"DisplayDialog{'scripts/profnotes.lua'}", "ProfNotesDlg", true},
        {"DisplayDialog{'scripts/comics.lua', name='letter'}", "ComicsDlg", false},
        {"DisplayDialog{'scripts/comics.lua', name='letter', asked=true}", "ComicsDlg", true},
        {"DisplayDialog{'scripts/show_item.lua', body='StartingLetterClose', img='diary_closeup', label='compass'}",
         "ShowItemDlg", false},
        {"DisplayDialog{'scripts/item_map.lua', type='oltarwin_01'}", "ItemMapDlg", false},
        {"DisplayDialog{'scripts/item_map.lua', type='oltarwin_01', asked=true}", "ItemMapDlg", true},
    };
    std::set<std::string> named;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TW_SOURCE_DIR) + "/assets/scripts")) {
        std::ifstream file(entry.path());
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::regex dialogName("name = \"([A-Za-z]+Dlg)\"");
        for (std::sregex_iterator it(text.begin(), text.end(), dialogName), last; it != last; ++it)
            named.insert((*it)[1]);
    }
    named.erase("SplashWindowDlg");
    std::set<std::string> tested;
    for (const auto& box : boxes)
        tested.insert(box.modal);
    EXPECT_EQ(tested, named);

    OpenStudyAndReadItsHelp();
    ASSERT_FALSE(HasFatalFailure());
    // On the inventory bar, which the words box leaves bright round it; the
    // other boxes lie over a veil there.
    const TPoint beside(60, 560);
    const std::function<void()> actions[] = {[&] { PressKey(VK_RETURN); }, [&] { PressKey(VK_ESCAPE); },
                                             [&] { ClickAtOnce(beside.x, beside.y); }};
    for (const auto& box : boxes) {
        for (size_t action = 0; action < std::size(actions); ++action) {
            SCOPED_TRACE(std::string(box.open) + ", action " + std::to_string(action));
            Run(box.open);
            Tick();
            ASSERT_EQ(TopModalName(), box.modal);
            actions[action]();
            Tick(CBoxGuard::kSettleMilliseconds - 100);
            actions[action]();
            Tick(CBoxGuard::kSettleMilliseconds);
            EXPECT_EQ(TopModalName(), box.modal) << "in the box's first half second";
            actions[action]();
            Tick();
            const bool closes = action < 2 || box.takesBeside;
            EXPECT_EQ(TopModalName(), closes ? "GameScreen" : box.modal);
            if (!closes) {
                PressKey(VK_RETURN);
                Tick();
            }
            ASSERT_EQ(TopModalName(), "GameScreen");
        }
    }
}

// Hint in a puzzle whose items wait behind its lock (the professor's safe,
// the bag shut) or that has none (a temple's door) points at nothing: it
// opens the puzzle's help, its own title on it, and keeps the full charge.
TEST_F(GameDialogs, HintInAPuzzleWithNothingToHuntKeepsTheCharge)
{
    const struct {
        int32_t screen;
        const char* title;
    } cases[] = {{20001, "The Professor's Strongbox"},
                 {20007, "The Professor's Travelling Bag"},
                 {10016, "The Earth Temple's Door"}};
    MarkStudyEntered();
    // The bag's words that tell of its lock were read.
    TGameState::GetInstance()->SetState("ProfBagFound", "1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        SwitchTo(c.screen);
        Tick(CBoxGuard::kSettleMilliseconds);
        // Its first-visit help read and closed.
        ASSERT_EQ(TopModalName(), "HelpBoxDlg");
        Click(kBoxX + 510, kBoxY + 531);
        Tick();
        ASSERT_EQ(TopModalName(), "GameScreen");
        Game().SetHintCharge(CGameMain::kFullHintCharge);
        Tick();
        ClickHint();
        ASSERT_FALSE(HasFatalFailure());
        Tick();
        EXPECT_EQ(Game().GetHintCharge(), CGameMain::kFullHintCharge);
        CParticleWindow* overlay = CParticleWindow::GetInstance();
        EXPECT_FALSE(overlay && overlay->IsFxRunning("HintParticle")) << "the sparks flew";
        ASSERT_EQ(TopModalName(), "HelpBoxDlg");
        Tick();
        Tick();
        EXPECT_EQ(TextOf("HelpBodyTxtTitle"), c.title);
        Tick(CBoxGuard::kSettleMilliseconds);
        Click(kBoxX + 510, kBoxY + 531);
        Tick();
    }
}

}  // namespace
