// The museum plan on the scene kit: selections and their sounds, clicks and
// the pointer ignored while pieces slide, the move delay and the slide, the
// finish on the tick after the last piece came home with its label chosen
// by the reception's key (or the named command without one), the charging
// skip bar, the skip, a finished plan, the first-visit words once, and the
// skip retired with the window.

#include <string>
#include <vector>

#include "core/sound/Sound.h"
#include "core/windows/Message.h"
#include "core/windows/MessageListener.h"
#include "core/windows/WindowFlags.h"
#include "core/windows/WindowManager.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/museum/MuseumMapPuzzle.h"
#include "game/shell/GameMain.h"
#include "tests/game/scenes/support/LastCellDraws.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

const char* const kSounds[] = {"puzzleSelect", "puzzleWrongSelect", "puzzleOnMove", "puzzmovefinished"};

// The messages posted without a target, as the screen's script would see
// them before any window.
class TPostedMessages : public TMessageListener {
public:
    explicit TPostedMessages(std::vector<std::string>& log) : mLog(log) {}
    bool OnMessage(TMessage* message) override
    {
        mLog.push_back(std::to_string(message->GetType()) + " " + message->GetName().CStr() +
                       (message->GetData() ? " to a window" : ""));
        return true;
    }

private:
    std::vector<std::string>& mLog;
};

class MuseumMapPuzzle : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        AddPicture("images/sprites/piece.png", 20, 20, 0xFFC08040u);
        AddSounds(kSounds);
        for (const char* key :
             {"MMPuzleIsFinished", "MuseumPuzzleOpened", "MuseumBackReceptionFinished", "FerrandOpened"})
            SetState(key, "0");
    }

    // A 2 x 2 plan of 20 px pieces at (20, 20), shuffled so that the top
    // left piece and the bottom right one changed places; the labels and
    // children as given.
    CMuseumMapPuzzle* Open(const std::string& labels = kFinishLabels, const std::string& children = kSkipChildren)
    {
        std::string table = "scenarioID = 20003, PuzzleItems = { ";
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                table += "0, " + std::to_string(r) + ", " + std::to_string(c) + ", " + std::to_string(20 + 20 * c) +
                         ", " + std::to_string(20 + 20 * r) + ", 'piece', ";
        table += "}, " + SoundList(kSounds) + ", scenario_variables = { " + labels + "}, " + children;
        return OpenScene<CMuseumMapPuzzle>("museummappuzzlewindow", table);
    }

    static TPoint Cell(int row, int column) { return TPoint(30 + 20 * column, 30 + 20 * row); }

    // Clicks the piece in the cell, then its neighbour, and lets the slide
    // run until nothing moves.
    static void Swap(CMuseumMapPuzzle* puzzle, TPoint from, TPoint to)
    {
        puzzle->OnMouseUp(from);
        puzzle->OnMouseUp(to);
        for (int tick = 0; tick < 100 && puzzle->Grid().IsSliding(); ++tick)
            puzzle->OnTimer();
    }

    static inline const std::string kFinishLabels = TextBoxVariable("comicswindow", "PLAN") +
                                                    TextBoxVariable("comicswindow_rooms_known", "ROOMS") +
                                                    TextBoxVariable("comicswindow_end_main_scene", "END");
    static inline const std::string kSkipChildren =
        "Window{ name = 'SkipMPuzzle', x = 150, y = 140, w = 100, h = 40 },"
        "Window{ name = 'SkipMDisabled', x = 150, y = 140, w = 100, h = 40 }";

    TLastCellDraws draws;
};

TEST_F(MuseumMapPuzzle, PicksAndSwapsSoundAndSlideAsThePlayerPlays)
{
    CMuseumMapPuzzle* puzzle = Open();
    ASSERT_NE(puzzle, nullptr);
    const SlideGrid& grid = puzzle->Grid();
    CGridPiece* topLeft = grid.Rows()[0][0];
    ASSERT_EQ(topLeft->row, 1);
    ASSERT_EQ(topLeft->column, 1);
    EXPECT_TRUE(Game().IsMiniGameMode());

    puzzle->OnMouseUp(Cell(1, 1));
    EXPECT_EQ(puzzle->FirstSelection(), topLeft);
    EXPECT_EQ(Played(puzzle), "puzzleSelect");
    // A diagonal and a click on the selected piece again.
    puzzle->OnMouseUp(Cell(0, 0));
    EXPECT_EQ(Played(puzzle), "puzzleWrongSelect");
    EXPECT_EQ(puzzle->FirstSelection(), topLeft);
    puzzle->OnMouseUp(Cell(1, 1));
    EXPECT_EQ(Played(puzzle), "puzzmovefinished");
    EXPECT_EQ(puzzle->FirstSelection(), nullptr);
    EXPECT_FALSE(grid.IsSliding());

    // Hover lights only a neighbour of the selection.
    puzzle->OnMouseUp(Cell(1, 1));
    puzzle->OnMouseMove(Cell(0, 0));
    EXPECT_EQ(puzzle->Hovered(), nullptr);
    puzzle->OnMouseMove(Cell(1, 0));
    EXPECT_EQ(puzzle->Hovered(), grid.PieceAt(1, 0));
    puzzle->OnMouseUp(Cell(1, 0));
    Played(puzzle);
    ASSERT_TRUE(grid.IsSliding());
    EXPECT_EQ(topLeft->drawnX, 40);

    // While they slide, clicks and the pointer do nothing.
    puzzle->OnMouseUp(Cell(0, 1));
    EXPECT_EQ(puzzle->FirstSelection(), nullptr);
    puzzle->OnMouseMove(Cell(0, 1));
    EXPECT_EQ(puzzle->Hovered(), nullptr);

    // Ten ticks of delay, the last with "puzzleOnMove", then 2 px a tick.
    Ticks(puzzle, 9);
    EXPECT_EQ(Played(puzzle), "");
    EXPECT_EQ(topLeft->drawnX, 40);
    Ticks(puzzle, 1);
    EXPECT_EQ(Played(puzzle), "puzzleOnMove");
    EXPECT_EQ(topLeft->drawnX, 40);
    Ticks(puzzle, 1);
    EXPECT_EQ(topLeft->drawnX, 38);
    Ticks(puzzle, 8);
    EXPECT_EQ(topLeft->drawnX, 20);
    EXPECT_FALSE(topLeft->moving);
    EXPECT_EQ(Played(puzzle), "puzzmovefinished");
    Ticks(puzzle, 1);
    EXPECT_FALSE(grid.IsSliding());
    EXPECT_EQ(topLeft->column, 0);
}

TEST_F(MuseumMapPuzzle, ThePlanFinishesOnTheTickAfterTheLastPieceCameHomeAndShowsWholeBeforeTheLabelOfTheReceptionsKey)
{
    // The words tell the way on as the player knows it: through the
    // reception, as the travel map led into the back rooms already, or past
    // the reception's finished list.
    const struct {
        const char* reception;
        const char* backRoomEntered;
        const char* words;
    } cases[] = {{"0", "0", "PLAN"}, {"0", "1", "ROOMS"}, {"1", "0", "END"}, {"1", "1", "END"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reception) + c.backRoomEntered);
        SetState("MuseumBackReceptionFinished", c.reception);
        SetState("FerrandOpened", c.backRoomEntered);
        SetState("MMPuzleIsFinished", "0");
        CMuseumMapPuzzle* puzzle = Open();
        ASSERT_NE(puzzle, nullptr);
        Swap(puzzle, Cell(1, 1), Cell(1, 0));
        Swap(puzzle, Cell(1, 0), Cell(0, 0));
        EXPECT_EQ(texts.Take(), "");
        // The last two pieces come home: the first arrives, then the second;
        // the plan is finished on the tick after that.
        puzzle->OnMouseUp(Cell(1, 0));
        puzzle->OnMouseUp(Cell(1, 1));
        Ticks(puzzle, 10);
        while (puzzle->Grid().IsSliding())
            puzzle->OnTimer();
        EXPECT_TRUE(puzzle->Grid().IsSolved());
        EXPECT_FALSE(puzzle->IsFinished());
        EXPECT_EQ(texts.Take(), "");
        puzzle->OnTimer();
        EXPECT_TRUE(puzzle->IsFinished());
        EXPECT_EQ(Key("MMPuzleIsFinished"), "1");
        // The whole plan shows by itself for 150 ticks before its words.
        Ticks(puzzle, 148);
        EXPECT_EQ(texts.Take(), "");
        puzzle->OnTimer();
        EXPECT_EQ(texts.Take(), TextBoxDialog(c.words));
        // Finished: clicks select nothing, and the finish runs once.
        puzzle->OnMouseUp(Cell(0, 0));
        EXPECT_EQ(puzzle->FirstSelection(), nullptr);
        Ticks(puzzle, 5);
        EXPECT_EQ(texts.Take(), "");
        CloseAll();
    }
}

TEST_F(MuseumMapPuzzle, WithoutItsLabelTheFinishPostsTheNamedCommandThatTheScreensScriptMayTake)
{
    std::vector<std::string> posted;
    Manager().AddListener(new TPostedMessages(posted));
    // Only the other label: the one the key names is missing.
    SetState("MuseumBackReceptionFinished", "1");
    CMuseumMapPuzzle* puzzle = Open(TextBoxVariable("comicswindow", "PLAN"));
    ASSERT_NE(puzzle, nullptr);
    Run("SkipMuzeumPuzzle()");
    Ticks(puzzle, 150);
    Manager().DeliverMessages();
    EXPECT_EQ(texts.Take(), "");
    EXPECT_EQ(posted, (std::vector<std::string>{"1 museummappuzzledlg"}));

    // A script that took the command runs it in place of the listener.
    posted.clear();
    CloseAll();
    Game().DeleteScenario(20003);
    SetState("MMPuzleIsFinished", "0");
    Run("gNamedCommands = { museummappuzzledlg = function() SetState( 'taken', 1 ) end } gCommandQueue = {}");
    puzzle = Open("");
    ASSERT_NE(puzzle, nullptr);
    Run("SkipMuzeumPuzzle()");
    Ticks(puzzle, 150);
    Manager().DeliverMessages();
    EXPECT_TRUE(posted.empty());
    Run("local command = table.remove( gCommandQueue ) if command then command() end");
    EXPECT_EQ(Key("taken"), "1");
}

TEST_F(MuseumMapPuzzle, TheSkipBarChargesFromTheFirstClickOnAPieceAndTheButtonShowsWhenFull)
{
    CMuseumMapPuzzle* puzzle = Open();
    ASSERT_NE(puzzle, nullptr);
    TWindow* bar = puzzle->FindChild("SkipMDisabled");
    Ticks(puzzle, 50);
    EXPECT_FALSE(Visible(puzzle, "SkipMPuzzle"));
    EXPECT_EQ(bar->GetWidth(), 0);
    EXPECT_EQ(bar->GetHeight(), 40);
    // A click beside the pieces does not start it.
    puzzle->OnMouseUp(TPoint(200, 100));
    Ticks(puzzle, 50);
    EXPECT_EQ(bar->GetWidth(), 0);

    puzzle->OnMouseUp(Cell(0, 1));
    // A quarter charged, a quarter of the button's width; then half.
    Ticks(puzzle, 251);
    EXPECT_NEAR(bar->GetWidth(), 25, 1);
    Ticks(puzzle, 250);
    EXPECT_NEAR(bar->GetWidth(), 50, 1);
    Ticks(puzzle, 490);
    EXPECT_FALSE(Visible(puzzle, "SkipMPuzzle"));
    Ticks(puzzle, 20);
    EXPECT_TRUE(Visible(puzzle, "SkipMPuzzle"));
    EXPECT_FALSE(Visible(puzzle, "SkipMDisabled"));
    EXPECT_FALSE(puzzle->IsFinished());

    // The skip puts every piece home; the next tick finishes the plan.
    Run("SkipMuzeumPuzzle()");
    EXPECT_TRUE(puzzle->Grid().IsSolved());
    EXPECT_EQ(puzzle->FirstSelection(), nullptr);
    EXPECT_FALSE(puzzle->IsFinished());
    puzzle->OnTimer();
    EXPECT_TRUE(puzzle->IsFinished());
    Ticks(puzzle, 149);
    EXPECT_EQ(texts.Take(), TextBoxDialog("PLAN"));
}

// Finished before (the game left as the plan came right): whole, deaf to
// clicks, nothing left to skip, and its last words, the way back, come
// again once.
TEST_F(MuseumMapPuzzle, AFinishedPlanOpensWholeWithoutItsSkipTakesNoClicksAndLeadsBack)
{
    SetState("MMPuzleIsFinished", "1");
    CMuseumMapPuzzle* puzzle = Open();
    ASSERT_NE(puzzle, nullptr);
    EXPECT_TRUE(puzzle->IsFinished());
    EXPECT_TRUE(puzzle->Grid().IsSolved());
    EXPECT_EQ(puzzle->Grid().Rows()[0][0]->row, 0);
    puzzle->OnTimer();
    EXPECT_FALSE(Visible(puzzle, "SkipMPuzzle"));
    puzzle->OnMouseUp(Cell(0, 0));
    EXPECT_EQ(puzzle->FirstSelection(), nullptr);
    Ticks(puzzle, 5);
    EXPECT_EQ(texts.Take(), TextBoxDialog("PLAN"));
}

TEST_F(MuseumMapPuzzle, TheFirstVisitWordsShowOnceAndOnlyWhenTheTableHasThem)
{
    CMuseumMapPuzzle* puzzle = Open(TextBoxVariable("MuseumPuzzleOpened", "HELLO"));
    ASSERT_NE(puzzle, nullptr);
    Ticks(puzzle, 3);
    EXPECT_EQ(texts.Take(), TextBoxDialog("HELLO"));
    EXPECT_EQ(Key("MuseumPuzzleOpened"), "1");
    CloseAll();
    Game().DeleteScenario(20003);

    SetState("MuseumPuzzleOpened", "0");
    puzzle = Open("'MuseumPuzzleOpened', 'str', '', ");
    ASSERT_NE(puzzle, nullptr);
    Ticks(puzzle, 3);
    EXPECT_EQ(texts.Take(), "");
    // Words without a text cannot be read: their key stays unwritten.
    EXPECT_EQ(Key("MuseumPuzzleOpened"), "0");
}

TEST_F(MuseumMapPuzzle, ThePlanKeepsItsSceneAndItsSkipGoesWithTheWindow)
{
    ASSERT_NE(Open(), nullptr);
    CloseAll();
    CGameScenario* scenario = Game().FindLoadedScenario(20003);
    ASSERT_NE(scenario, nullptr);
    EXPECT_EQ(scenario->mSkipCallback, nullptr);
    Run("SkipMuzeumPuzzle()");
}

}  // namespace
