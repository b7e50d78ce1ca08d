// The dark room's picture puzzle on the scene kit: the start words once, a
// pick let go by the same piece, clicks on locked pieces refused, clicks
// ignored while pieces wait and glide, a locked arrival's sound, the finish
// on the tick after the last piece locked with its comic or the way back to
// the dark room, the skip before any move, the skip button's delay from the
// first move, and what leaving takes with the window.

#include <string>
#include <vector>

#include "core/sound/Sound.h"
#include "core/windows/WindowFlags.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/museum/DarkRoomPuzzle.h"
#include "game/shell/GameMain.h"
#include "tests/game/scenes/support/LastCellDraws.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

const char* const kSounds[] = {"puzzleSelect", "puzzleOnPlace", "puzzleOnMove", "puzzmovefinished",
                               "puzzleOnPlaceLocked"};
constexpr int kSide = 5;

class DarkRoomPuzzle : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        AddPicture("images/sprites/piece.png", 20, 20, 0xFFC08040u);
        AddSounds(kSounds);
        Run("function SwapToModal(s) gSwapped = s end");
        SetState("DRPuzleIsFinished", "0");
        SetState("DRPuzleStartDlg", "1");
    }

    // A 5 x 5 picture of 20 px pieces from (20, 20), with the variables and
    // children given.
    CDarkRoomPuzzle* Open(const std::string& variables = TextBoxVariable("comicswindow", "C"),
                          const std::string& children = "")
    {
        std::string table = "scenarioID = 20005, PuzzleItems = { ";
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c)
                table += std::to_string(r) + ", " + std::to_string(c) + ", " + std::to_string(20 + 20 * c) + ", " +
                         std::to_string(20 + 20 * r) + ", 'piece', ";
        table += "}, " + SoundList(kSounds) + ", scenario_variables = { " + variables + "}, " + children;
        return OpenScene<CDarkRoomPuzzle>("darkroompuzzlewindow", table);
    }

    static TPoint Cell(int row, int column) { return TPoint(30 + 20 * column, 30 + 20 * row); }

    TLastCellDraws draws;
};

TEST_F(DarkRoomPuzzle, APickIsLetGoByTheSamePieceAndLockedPiecesAreRefused)
{
    SetState("DRPuzleStartDlg", "0");
    CDarkRoomPuzzle* puzzle = Open(TextBoxVariable("darkroom_puzzle_start_dlg", "S"));
    ASSERT_NE(puzzle, nullptr);
    CGridPiece* topLeft = puzzle->Grid().Rows()[0][0];
    ASSERT_EQ(topLeft->row, kSide - 1);
    EXPECT_FALSE(topLeft->inPlace);
    Ticks(puzzle, 2);
    EXPECT_EQ(texts.Take(), TextBoxDialog("S"));
    EXPECT_EQ(Key("DRPuzleStartDlg"), "1");

    // A locked piece, fixed or shuffled home, takes no pick and is no move.
    for (TPoint locked : {Cell(1, 1), Cell(2, 3)}) {
        puzzle->OnMouseUp(locked);
        EXPECT_EQ(Played(puzzle), "puzzleOnPlace");
        EXPECT_EQ(puzzle->FirstSelection(), nullptr);
    }
    EXPECT_FALSE(puzzle->IsSkipArmed());

    puzzle->OnMouseUp(Cell(4, 4));
    EXPECT_EQ(Played(puzzle), "puzzleSelect");
    EXPECT_EQ(puzzle->FirstSelection(), topLeft);
    EXPECT_TRUE(puzzle->IsSkipArmed());
    // A locked piece keeps the pick; the same piece lets it go, and no move
    // starts.
    puzzle->OnMouseUp(Cell(3, 4));
    EXPECT_EQ(Played(puzzle), "puzzleOnPlace");
    EXPECT_EQ(puzzle->FirstSelection(), topLeft);
    puzzle->OnMouseUp(Cell(4, 4));
    EXPECT_EQ(Played(puzzle), "puzzmovefinished");
    EXPECT_EQ(puzzle->FirstSelection(), nullptr);
    Ticks(puzzle, 20);
    EXPECT_FALSE(puzzle->Grid().IsSliding());
    EXPECT_EQ(topLeft->drawnX, 100);
}

TEST_F(DarkRoomPuzzle, TheSwapWaitsTenTicksGlidesLocksAndFinishesOnTheTickAfterTheLastLockShowingThePrintBeforeItsWords)
{
    CDarkRoomPuzzle* puzzle = Open();
    ASSERT_NE(puzzle, nullptr);
    const SlideGrid& grid = puzzle->Grid();
    CGridPiece* topLeft = grid.Rows()[0][0];
    puzzle->OnMouseUp(Cell(4, 4));
    puzzle->OnMouseUp(Cell(0, 0));
    EXPECT_EQ(Played(puzzle), "puzzleSelect");
    ASSERT_TRUE(grid.IsSliding());

    // Waiting and gliding, clicks and the pointer do nothing.
    puzzle->OnMouseUp(Cell(1, 1));
    puzzle->OnMouseUp(Cell(0, 0));
    puzzle->OnMouseMove(Cell(0, 0));
    EXPECT_EQ(Played(puzzle), "");
    EXPECT_EQ(puzzle->FirstSelection(), nullptr);
    EXPECT_EQ(puzzle->Hovered(), nullptr);
    Ticks(puzzle, 9);
    EXPECT_EQ(Played(puzzle), "");
    Ticks(puzzle, 1);
    EXPECT_EQ(Played(puzzle), "puzzleOnMove");
    EXPECT_EQ(topLeft->drawnX, 100);
    // A tenth of the way: 80 px on each axis, 113 px along the line.
    Ticks(puzzle, 1);
    EXPECT_NEAR(topLeft->drawnX, 92, 1);
    EXPECT_EQ(topLeft->drawnY, topLeft->drawnX);
    puzzle->OnMouseUp(Cell(4, 4));
    EXPECT_EQ(puzzle->FirstSelection(), nullptr);

    // One piece lands and locks, the other one on a later tick; the puzzle
    // is finished on the tick after that.
    while (grid.Moving().size() == 2)
        puzzle->OnTimer();
    EXPECT_EQ(Played(puzzle), "puzzmovefinished puzzleOnPlaceLocked");
    while (grid.IsSliding()) {
        EXPECT_FALSE(puzzle->IsFinished());
        puzzle->OnTimer();
    }
    EXPECT_EQ(Played(puzzle), "puzzmovefinished puzzleOnPlaceLocked");
    EXPECT_TRUE(grid.IsSolved());
    EXPECT_FALSE(puzzle->IsFinished());
    EXPECT_EQ(texts.Take(), "");
    puzzle->OnTimer();
    EXPECT_TRUE(puzzle->IsFinished());
    EXPECT_EQ(Key("DRPuzleIsFinished"), "1");
    // The whole print shows by itself for 150 ticks before its words.
    Ticks(puzzle, 148);
    EXPECT_EQ(texts.Take(), "");
    puzzle->OnTimer();
    EXPECT_TRUE(Game().IsMapAvailable());
    EXPECT_EQ(texts.Take(), TextBoxDialog("C"));
    Ticks(puzzle, 5);
    EXPECT_EQ(texts.Take(), "");
}

TEST_F(DarkRoomPuzzle, TheSkipBeforeAnyMoveFinishesOnTheNextTickWithTheComicOrTheWayBack)
{
    const struct {
        const char* name;
        std::string variables;
        const char* said;
        const char* swapped;
    } cases[] = {
        {"the comic", TextBoxVariable("comicswindow", "C"), "C", "nil"},
        {"an empty comic", "'comicswindow', 'str', '', ", "", "nil"},
        {"no comic", "", "", "scripts/darkroom.lua"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Run("gSwapped = nil");
        SetState("DRPuzleIsFinished", "0");
        CDarkRoomPuzzle* puzzle = Open(c.variables);
        ASSERT_NE(puzzle, nullptr);
        Run("SkipDarkRoomPuzzle()");
        EXPECT_TRUE(puzzle->Grid().IsSolved());
        EXPECT_FALSE(puzzle->IsFinished());
        puzzle->OnTimer();
        EXPECT_TRUE(puzzle->IsFinished());
        EXPECT_EQ(Key("DRPuzleIsFinished"), "1");
        Ticks(puzzle, 149);
        EXPECT_EQ(texts.Take(), *c.said ? TextBoxDialog(c.said) : "");
        EXPECT_EQ(Global("gSwapped"), c.swapped);
        Leave();
    }
}

TEST_F(DarkRoomPuzzle, TheSkipButtonFlashesTwiceAndShowsOnThe194thTickAfterTheFirstMove)
{
    SetOverlay(true);
    const std::string children = "Window{ name = 'SkipDrPuzzle', x = 150, y = 140, w = 100, h = 40 },"
                                 "Window{ name = 'SkipDrDisabled', x = 150, y = 140, w = 100, h = 40 }";
    SetState("DRPuzleIsFinished", "0");
    CDarkRoomPuzzle* puzzle = Open(TextBoxVariable("comicswindow", "C"), children);
    ASSERT_NE(puzzle, nullptr);
    EXPECT_FALSE(Visible(puzzle, "SkipDrPuzzle"));
    EXPECT_TRUE(Visible(puzzle, "SkipDrDisabled"));
    Ticks(puzzle, 300);
    EXPECT_FALSE(Visible(puzzle, "SkipDrPuzzle"));
    puzzle->OnMouseUp(Cell(4, 4));
    // Its sparkle is no flash.
    Overlay()->calls.clear();
    Ticks(puzzle, 191);
    EXPECT_TRUE(Overlay()->calls.empty());
    Ticks(puzzle, 2);
    // The button's screen rectangle is (150, 140, 250, 180).
    EXPECT_EQ(Overlay()->calls, (std::vector<std::string>{"flash 215,157", "flash 215,157"}));
    EXPECT_FALSE(Visible(puzzle, "SkipDrPuzzle"));
    EXPECT_TRUE(Visible(puzzle, "SkipDrDisabled"));
    puzzle->OnTimer();
    EXPECT_TRUE(Visible(puzzle, "SkipDrPuzzle"));
    EXPECT_FALSE(Visible(puzzle, "SkipDrDisabled"));
    Overlay()->calls.clear();
    Leave();

    // A picture finished before has nothing to skip.
    SetState("DRPuzleIsFinished", "1");
    puzzle = Open(TextBoxVariable("comicswindow", "C"), children);
    ASSERT_NE(puzzle, nullptr);
    Ticks(puzzle, 300);
    EXPECT_FALSE(Visible(puzzle, "SkipDrPuzzle"));
    EXPECT_TRUE(Visible(puzzle, "SkipDrDisabled"));
    EXPECT_TRUE(Overlay()->calls.empty());
    Leave();
}

TEST_F(DarkRoomPuzzle, AFinishedPictureOpensWholeAndDeafWithItsWayBack)
{
    // Finished before (the game left as the picture came right): whole,
    // deaf to clicks, and its last words, the way back, come again once.
    SetState("DRPuzleIsFinished", "1");
    CDarkRoomPuzzle* puzzle = Open();
    ASSERT_NE(puzzle, nullptr);
    EXPECT_TRUE(puzzle->IsFinished());
    EXPECT_EQ(puzzle->Grid().Rows()[0][0]->row, 0);
    puzzle->OnMouseUp(Cell(0, 0));
    EXPECT_EQ(puzzle->FirstSelection(), nullptr);
    Ticks(puzzle, 5);
    EXPECT_EQ(texts.Take(), TextBoxDialog("C"));
}

TEST_F(DarkRoomPuzzle, LeavingDeletesTheSceneUnlessAPreloadBuiltItAndRetiresTheSkip)
{
    for (bool preload : {false, true}) {
        SCOPED_TRACE(preload);
        EXPECT_EQ(ScenarioGoesWithTheWindow(20005, preload, [&] { return Open() != nullptr; }), !preload);
    }
    // The scene a preload kept no longer calls the window, nor does the
    // skip's name.
    Game().BeginBusy();
    ASSERT_NE(Open(), nullptr);
    Game().EndBusy();
    CloseAll();
    CGameScenario* scenario = Game().FindLoadedScenario(20005);
    ASSERT_NE(scenario, nullptr);
    EXPECT_EQ(scenario->mSkipCallback, nullptr);
    Run("SkipDarkRoomPuzzle()");
}

}  // namespace
