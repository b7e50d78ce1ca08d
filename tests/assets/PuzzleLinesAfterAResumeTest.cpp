// A puzzle's line of what is left to do, under its board, says what is true
// once the board is solved, also under the puzzle's last words as a resume
// brings them back: each puzzle screen whose window lays such a line (its
// text "task", or the photographs' count "itemleft") is resumed at, solved
// by its skip, its words read up to the last ones it says before the
// player leaves, and the game closed while those show; resumed there,
// before they are closed, the line tells the board done. A puzzle screen of
// the screen table with a line and no case here fails.

#include <cstdint>
#include <ostream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/windows/ModalWindow.h"
#include "core/windows/widgets/Text.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/ScreenTable.h"
#include "tests/assets/support/GameScreenFixture.h"
#include "tests/assets/support/PreparedGame.h"
#include "tests/assets/support/ResumedPictures.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

// The windows a puzzle's line may be.
const char* const kLineNames[] = {"task", "itemleft"};

// A screen, its line, what the line says once the board is solved (the
// label's text and what follows it), and the puzzle's last words.
struct TLineCase {
    const char* name;
    int32_t screen;
    const char* line;
    const char* solvedLabel;
    const char* solvedTail;
    const char* lastWords;
};

void PrintTo(const TLineCase& row, std::ostream* out) { *out << row.name; }

const TLineCase kLineCases[] = {
    {"TheLetter", ScreenId(EScreen::ProfPuzzle), "task", "profpuzzle_task_done", "", "hlp_profpuzzle_ok"},
    {"ThePlan", ScreenId(EScreen::MuseumMapPuzzle), "task", "mmpuzzle_task_done", "", "mmpuzzle_done"},
    {"ThePrint", ScreenId(EScreen::DarkRoomPuzzle), "task", "drpuzzle_task_done", "", "drpuzzle_done"},
    {"ThePhotographs", ScreenId(EScreen::IxtlacoyaMiniGame), "itemleft", "itemleft", " 0", "ixtlmini_hidden_room"},
    {"TheBoatEngine", ScreenId(EScreen::BoatEngine), "task", "boatengine_task_done", "", "boatengine_done"},
};

class PuzzleLineAfterAResume : public WalkthroughDriver, public ::testing::WithParamInterface<TLineCase> {
protected:
    std::string LineText(const char* line)
    {
        TModalWindow* modal = ScreenModal();
        TWindow* window = modal ? modal->FindChild(line) : nullptr;
        if (!window || !window->IsKindOf(TText::ClassId()))
            return "(no line " + std::string(line) + ")";
        return static_cast<TText*>(window)->GetText().CStr();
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

TEST_P(PuzzleLineAfterAResume, SaysTheBoardIsDoneUnderItsLastWords)
{
    const TLineCase& row = GetParam();
    StartFrom(TPreparedGame{"Solver", row.screen, kStoryBegun});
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
    ExpectNoProblems();
}

INSTANTIATE_TEST_SUITE_P(EveryPuzzleWithALine, PuzzleLineAfterAResume, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

class PuzzleLines : public GameScreenFixture {};

TEST_F(PuzzleLines, EveryPuzzleScreenWithALineHasACase)
{
    std::set<int32_t> withALine, withACase;
    for (const TLineCase& row : kLineCases)
        withACase.insert(row.screen);
    for (int32_t screen : ResumedPictures::PuzzleScreens()) {
        // Looked for before the first tick, which may open words over it.
        SwitchTo(screen);
        for (const char* line : kLineNames)
            if (TWindow* window = FindInTopModal(line); window && window->IsKindOf(TText::ClassId()))
                withALine.insert(screen);
    }
    EXPECT_EQ(withALine, withACase);
}

}  // namespace
