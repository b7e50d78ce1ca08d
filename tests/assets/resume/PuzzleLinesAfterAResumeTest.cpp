// A puzzle's line of what is left to do says what is true after a resume.
// Every text a puzzle screen shows but its buttons' and plates' labels and
// the scene panel's is such a line (its text "task", the photographs' count
// "itemleft", or whatever it is named), and each has a case here: resumed
// midway, its first words read before the close, the line shows what to do
// (nothing else may tell it then: no words open by themselves, and a
// mini-game's bar has no Hint to show the help again); and where the puzzle
// is ever shown solved, solved by its skip and closed while its last words
// show, resumed there, before they are closed, the line tells the board
// done. A puzzle screen with a line and no case fails, and so does one
// without a line, unless the scene panel's Hint shows its help again. A
// board that lays nothing in the mini-game bar's tray says what to do there.

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "core/windows/widgets/Text.h"
#include "game/overlay/GameMenu.h"
#include "game/overlay/InventoryWindow.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "game/shell/ScreenTable.h"
#include "tests/assets/solver/IxtlacoyaPlayer.h"
#include "tests/assets/support/GameScreenFixture.h"
#include "tests/assets/support/PreparedGame.h"
#include "tests/assets/support/ResumedPictures.h"
#include "tests/assets/support/StoryStages.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

class PuzzleLineAfterAResume;

// A screen, its line and the label it shows while the puzzle is unsolved;
// for a puzzle ever shown solved, what the line says then (the label's text
// and what follows it) and the puzzle's last words; and how play comes to
// the screen, a prepared game resumed there unless given.
struct TLineCase {
    const char* name;
    int32_t screen;
    const char* line;
    const char* label;
    const char* solvedLabel = nullptr;
    const char* solvedTail = "";
    const char* lastWords = nullptr;
    TKeys keys = kStoryBegun;
    void (*reach)(PuzzleLineAfterAResume&) = nullptr;
};

void PrintTo(const TLineCase& row, std::ostream* out) { *out << row.name; }

class PuzzleLineAfterAResume : public WalkthroughDriver, public ::testing::WithParamInterface<TLineCase> {
public:
    // The scale, as play comes to it: the photographs pieced, the library's
    // things found and laid in the mini-game bar.
    void WalkToTheScale()
    {
        ResumeAtScreenChanges(false);
        StartFrom(kTheShowRoomsDone);
        EnterPlace("calendar");
        TIxtlacoyaPlayer photos;
        SolvePuzzle(photos);
        AwaitScreenChange();
        PlayHunt();
        AwaitScreenChange();
    }

protected:
    void Reach(const TLineCase& row)
    {
        if (row.reach)
            row.reach(*this);
        else
            StartFrom(TPreparedGame{"Solver", row.screen, row.keys});
    }

    TText* Line(const char* line)
    {
        TModalWindow* modal = ScreenModal();
        TWindow* window = modal ? modal->FindChild(line) : nullptr;
        return window && window->IsKindOf(TText::ClassId()) ? static_cast<TText*>(window) : nullptr;
    }

    std::string LineText(const char* line)
    {
        TText* text = Line(line);
        if (!text)
            return "(no line " + std::string(line) + ")";
        return TWindow::ResolveInheritedFlag(text) ? text->GetText().CStr() : "(the line hidden)";
    }

    // The words of the label over the screen, those before them read.
    bool ReadUpTo(const char* label)
    {
        const std::string text = StringText(label);
        return Until("the words " + std::string(label), [&] {
            if (ShownText("popupbody") == text)
                return true;
            if (Dialog())
                CloseTopDialog();
            return false;
        });
    }
};

const TKeys kLineVillageKeys =
    With(kStoryBegun, {{"ChapterID", "2"}, {"ProfHauseFinished", "1"}, {"MuseumFinished", "1"}});
const TKeys kLineTempleKeys =
    With(kStoryBegun, {{"ChapterID", "3"}, {"ProfHauseFinished", "1"}, {"MuseumFinished", "1"}});

const TLineCase kLineCases[] = {
    {"TheLetter", ScreenId(EScreen::ProfPuzzle), "task", "profpuzzle_task", "profpuzzle_task_done", "",
     "hlp_profpuzzle_ok"},
    {"ThePlan", ScreenId(EScreen::MuseumMapPuzzle), "task", "mmpuzzle_task", "mmpuzzle_task_done", "", "mmpuzzle_done"},
    {"ThePrint", ScreenId(EScreen::DarkRoomPuzzle), "task", "drpuzzle_task", "drpuzzle_task_done", "", "drpuzzle_done"},
    {"TheScale",
     ScreenId(EScreen::MuseumScale),
     "task",
     "museumscale_task",
     "museumscale_task_done",
     "",
     "museumscale_done",
     {},
     [](PuzzleLineAfterAResume& d) { d.WalkToTheScale(); }},
    {"ThePhotographs", ScreenId(EScreen::IxtlacoyaMiniGame), "itemleft", "ixtlmini_placing", "itemleft", " 0",
     "ixtlmini_hidden_room"},
    {"TheBoatEngine", ScreenId(EScreen::BoatEngine), "task", "boatengine_task", "boatengine_task_done", "",
     "boatengine_done", kLineVillageKeys},
    {"TheCards", ScreenId(EScreen::CardPuzzle), "task", "cardpuzzle_task", "cardpuzzle_task_done", "",
     "card_puzzle_end_dlg", kLineVillageKeys},
    {"TheEarthAltar", ScreenId(EScreen::EarthTempleOltarMini), "task", "sc20022_task", nullptr, "", nullptr,
     With(kLineTempleKeys, {{"EarthTempleFinished", "1"}})},
    {"TheWaterAltar", ScreenId(EScreen::WaterTempleOltarMini), "task", "sc20023_task", nullptr, "", nullptr,
     With(kLineTempleKeys, {{"WaterTempleFinished", "1"}})},
    {"TheFireAltar", ScreenId(EScreen::FireTempleOltarMini), "task", "sc20024_task", nullptr, "", nullptr,
     With(kLineTempleKeys, {{"FireTempleFinished", "1"}})},
    {"TheAirAltar", ScreenId(EScreen::AirTempleOltarMini), "task", "sc20025_task", nullptr, "", nullptr,
     With(kLineTempleKeys, {{"AirTempleFinished", "1"}})},
    {"TheGreatAltar", ScreenId(EScreen::MainTempleOltar), "task", "sc10026_task", nullptr, "", nullptr,
     kLineTempleKeys},
};

// The cases of the puzzles ever shown solved.
std::vector<TLineCase> ShownSolved()
{
    std::vector<TLineCase> rows;
    for (const TLineCase& row : kLineCases)
        if (row.lastWords)
            rows.push_back(row);
    return rows;
}

TEST_P(PuzzleLineAfterAResume, SaysWhatToDoResumedMidway)
{
    const TLineCase& row = GetParam();
    Reach(row);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), row.screen);
    // The words that open by themselves on the first visit, read.
    CloseDialogs();

    CloseAndStartAgain();
    ASSERT_FALSE(HasFatalFailure());
    ResumeAt(row.screen);
    ASSERT_FALSE(HasFatalFailure());
    Passes(30);
    EXPECT_EQ(Dialog(), nullptr) << "words over the screen resumed";
    EXPECT_EQ(LineText(row.line), StringText(row.label));
    Screenshot("resumed_midway");
    ExpectNoProblems();
}

INSTANTIATE_TEST_SUITE_P(EveryPuzzleWithALine, PuzzleLineAfterAResume, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

class PuzzleLineUnderItsLastWords : public PuzzleLineAfterAResume {};

TEST_P(PuzzleLineUnderItsLastWords, SaysTheBoardIsDone)
{
    const TLineCase& row = GetParam();
    Reach(row);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), row.screen);
    CloseDialogs();
    CGameScenario* scene = Scenario();
    ASSERT_TRUE(scene && scene->mSkipCallback) << "no skip on screen " << row.screen;
    scene->mSkipCallback(scene->mSkipContext);
    ASSERT_TRUE(ReadUpTo(row.lastWords));
    const std::string solved = StringText(row.solvedLabel) + row.solvedTail;
    EXPECT_EQ(LineText(row.line), solved) << "before the close";

    CloseAndStartAgain();
    ASSERT_FALSE(HasFatalFailure());
    ResumeAt(row.screen);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WordsOpen(row.lastWords));
    EXPECT_EQ(LineText(row.line), solved) << "after the resume";
    Screenshot("resumed_under_its_last_words");
    ExpectNoProblems();
}

INSTANTIATE_TEST_SUITE_P(EveryPuzzleShownSolved, PuzzleLineUnderItsLastWords, ::testing::ValuesIn(ShownSolved()),
                         [](const auto& info) { return std::string(info.param.name); });

class PuzzleLines : public GameScreenFixture {
protected:
    // The names of the lines under the window: its shown texts but the
    // labels of buttons and plates (their texts "label") and the scene
    // panel's.
    static void CollectLines(TWindow& window, std::set<std::string>& lines)
    {
        if (window.IsKindOf(CGameMenu::ClassId()) || window.IsKindOf(CInventoryWindow::ClassId()))
            return;
        if (window.IsKindOf(TText::ClassId()) && window.GetName() != "label" && TWindow::ResolveInheritedFlag(&window))
            lines.insert(window.GetName().CStr());
        for (TWindow* child : window.GetChildren())
            CollectLines(*child, lines);
    }
};

TEST_F(PuzzleLines, EveryLineOfAPuzzleScreenHasACaseAndEveryScreenWithoutOneItsHelpOnTheHint)
{
    std::set<std::pair<int32_t, std::string>> shown, cased;
    for (const TLineCase& row : kLineCases)
        cased.emplace(row.screen, row.line);
    for (int32_t screen : ResumedPictures::PuzzleScreens()) {
        // Looked for before the first tick, which may open words over it.
        SwitchTo(screen);
        TModalWindow* modal = Manager().GetTopModal();
        ASSERT_NE(modal, nullptr);
        std::set<std::string> lines;
        CollectLines(*modal, lines);
        for (const std::string& line : lines)
            shown.emplace(screen, line);
        if (!lines.empty())
            continue;
        const CGameScenario* scene = Game().GetActualScenario();
        TWindow* hint = FindInTopModal("Hint");
        EXPECT_TRUE(hint && TWindow::ResolveInheritedFlag(hint) && scene && scene->mHelp)
            << "screen " << screen << " shows no line of what to do, and no Hint shows its help again";
    }
    EXPECT_EQ(shown, cased);
}

// The puzzles whose bar's tray holds their own things (the scale's
// objects, the photographs' scraps, the cards offered), which say what to
// do elsewhere.
const int32_t kTraysHoldingThings[] = {20006, 20009, 20021};

// Under the board, the mini-game bar's tray is the one box of words in
// sight: a board that lays nothing there says what to do in it, and only
// there, not elsewhere with the box left empty.
TEST_F(PuzzleLines, ABoardWhoseTrayHoldsNothingSaysWhatToDoThere)
{
    int trays = 0;
    for (int32_t screen : ResumedPictures::PuzzleScreens()) {
        SwitchTo(screen);
        TWindow* bar = FindInTopModal("MiniGameMenu");
        TModalWindow* modal = Manager().GetTopModal();
        ASSERT_NE(modal, nullptr);
        std::set<std::string> lines;
        CollectLines(*modal, lines);
        if (!bar || lines.empty() || std::count(std::begin(kTraysHoldingThings), std::end(kTraysHoldingThings), screen))
            continue;
        ++trays;
        TWindow* task = FindInTopModal("task");
        EXPECT_TRUE(task && bar->FindChild("task") == task && lines == std::set<std::string>{"task"})
            << "screen " << screen << " leaves its tray empty and says what to do elsewhere";
    }
    EXPECT_GT(trays, 0);
}

}  // namespace
