// The professor's torn letter on the kit: scraps carried by the mouse onto
// the letter, what the tray and the letter show, the exact finishing text
// on the tick after the last scrap faded in, the skip button after the
// first drop, lists that are too long or name a missing picture, the
// scraps laid kept for the next visit, and the skip retired with the window.

#include <string>
#include <vector>

#include "core/windows/WindowFlags.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/house/ProfPuzzleWindow.h"
#include "game/shell/GameMain.h"
#include "tests/core/support/TestLog.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

constexpr uint32_t kBackground = 0xFF204060u;
constexpr uint32_t kScrapColour = 0xFFC08040u;
constexpr uint32_t kHighlightColour = 0xFFF0E070u;
const std::string kFinishText = "DisplayDialog{'scripts/general_text_box.lua',body='hlp_profpuzzle_ok', "
                                "nextScenarioId=10001,closabledialogname='ProfpuzzleDlg'};";

class ProfPuzzleWindow : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        AddPicture("images/bg.png", 256, 192, kBackground);
        AddPicture("images/scrap.png", 20, 16, kScrapColour);
        AddPicture("images/scrap_1.png", 20, 16, kHighlightColour);
    }

    // Scrap i's tray spot is (10 + 30 i, 10) and its place (10 + 30 i, 100),
    // each 20 x 16.
    static TPoint Spot(int i) { return TPoint(20 + 30 * i, 18); }
    static TPoint Place(int i) { return TPoint(20 + 30 * i, 108); }

    static std::string Entry(const std::string& picture, int i, int top)
    {
        return "'" + picture + "', " + std::to_string(10 + 30 * i) + ", " + std::to_string(top) + ", 20, 16, ";
    }

    // Six scraps of one picture, unless a tray entry names another; "extra"
    // entries follow on both lists.
    CProfPuzzleWindow* Open(const std::string& missingAt = "", int missing = -1, int extra = 0)
    {
        std::string tray, places;
        for (int i = 0; i < 6 + extra; ++i) {
            tray += Entry(i == missing ? missingAt : "images/scrap", i, 10);
            places += Entry("images/scrap", i, 100);
        }
        return OpenScene<CProfPuzzleWindow>(
            "ProfPuzzleWindow", "scenarioID = 20002, bgimage = 'images/bg', BGw = 256, BGh = 192, fecniSprites = {" +
                                    tray + "}, LevelSprites = {" + places +
                                    "}, Window{ name = 'SkipProfPuzzle', x = 150, y = 140, w = 100, h = 40 },"
                                    "Window{ name = 'SkipProfPuzzleDisabled', x = 150, y = 140, w = 100, h = 40 },");
    }

    static void Carry(CProfPuzzleWindow* puzzle, TPoint from, TPoint to)
    {
        puzzle->OnMouseMove(from);
        puzzle->OnMouseUp(from);
        puzzle->OnMouseMove(to);
        puzzle->OnMouseUp(to);
    }
};

TEST_F(ProfPuzzleWindow, TheLetterPutTogetherByMouseFinishesOnTheTickAfterTheLastScrapFadedIn)
{
    CProfPuzzleWindow* puzzle = Open();
    ASSERT_NE(puzzle, nullptr);
    // Dropped beside its place, the first scrap goes back to the tray.
    Carry(puzzle, Spot(0), TPoint(Place(0).x + 10, Place(0).y));
    EXPECT_FALSE(puzzle->Board().Scrap(0).taken);
    for (int i = 0; i < 6; ++i)
        Carry(puzzle, Spot(i), Place(i));
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(puzzle->Board().Scrap(i).placed) << i;
    Ticks(puzzle, 101);
    EXPECT_EQ(texts.Take(), "");
    EXPECT_NE(Key("ProfPuzzleFinished"), "1");
    puzzle->OnTimer();
    EXPECT_EQ(texts.Take(), kFinishText);
    EXPECT_EQ(Key("ProfPuzzleFinished"), "1");
}

// Pieced before (the game left while its words showed): the letter opens
// whole, its tray empty, and its words, the way back, come on the first tick.
TEST_F(ProfPuzzleWindow, ALetterPiecedBeforeOpensWholeAndSaysItsWordsAgain)
{
    SetState("ProfPuzzleFinished", "1");
    CProfPuzzleWindow* puzzle = Open();
    ASSERT_NE(puzzle, nullptr);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(puzzle->Board().Scrap(i).fadedIn) << i;
    DrawWindows();
    EXPECT_EQ(Frame().At(Spot(0).x, Spot(0).y), kBackground);
    EXPECT_EQ(Frame().At(Place(0).x, Place(0).y), kScrapColour);
    puzzle->OnTimer();
    EXPECT_EQ(texts.Take(), kFinishText);
}

TEST_F(ProfPuzzleWindow, TheTrayHighlightsTheSpotUnderThePointerAndTheCarriedScrapFollowsIt)
{
    CProfPuzzleWindow* puzzle = Open();
    ASSERT_NE(puzzle, nullptr);
    puzzle->OnMouseMove(Spot(1));
    DrawWindows();
    EXPECT_EQ(Frame().At(Spot(1).x, Spot(1).y), kHighlightColour);
    EXPECT_EQ(Frame().At(Spot(0).x, Spot(0).y), kScrapColour);

    // Picked, the scrap is drawn in hand at once, before the pointer moves:
    // over its emptied spot, not on the letter.
    puzzle->OnMouseUp(Spot(1));
    DrawWindows();
    EXPECT_EQ(Frame().At(Spot(1).x, Spot(1).y), kScrapColour);
    EXPECT_EQ(Frame().At(Place(1).x, Place(1).y), kBackground);
    puzzle->OnMouseMove(TPoint(200, 60));
    DrawWindows();
    EXPECT_EQ(Frame().At(Spot(1).x, Spot(1).y), kBackground);
    EXPECT_EQ(Frame().At(200, 60), kScrapColour);

    // Let go 3 px off its centre, it fades in on its place, 20 px wide
    // about the centre: no seam of the letter shows its words twice.
    puzzle->OnMouseMove(TPoint(Place(1).x + 3, Place(1).y));
    puzzle->OnMouseUp(TPoint(Place(1).x + 3, Place(1).y));
    DrawWindows();
    EXPECT_EQ(Frame().At(Place(1).x + 3, Place(1).y), kBackground);
    Ticks(puzzle, 101);
    DrawWindows();
    EXPECT_EQ(Frame().At(Place(1).x - 11, Place(1).y), kBackground);
    EXPECT_EQ(Frame().At(Place(1).x - 10, Place(1).y), kScrapColour);
    EXPECT_EQ(Frame().At(Place(1).x + 9, Place(1).y), kScrapColour);
    EXPECT_EQ(Frame().At(Place(1).x + 10, Place(1).y), kBackground);
    EXPECT_EQ(Frame().At(200, 60), kBackground);
}

TEST_F(ProfPuzzleWindow, TheScrapsLaidStayLaidOnTheNextVisitUnlessWhatWasKeptDoesNotFit)
{
    CProfPuzzleWindow* puzzle = Open();
    ASSERT_NE(puzzle, nullptr);
    Carry(puzzle, Spot(0), Place(0));
    Carry(puzzle, Spot(3), Place(3));
    // Scrap 5 in hand goes back to the tray.
    puzzle->OnMouseMove(Spot(5));
    puzzle->OnMouseUp(Spot(5));
    CloseAll();
    EXPECT_EQ(Key("Prof_puzzle_save"), "1");
    EXPECT_EQ(Key("Prof_puzzle_scraps"), "0;3;");

    puzzle = Open();
    ASSERT_NE(puzzle, nullptr);
    for (int i = 0; i < 6; ++i) {
        const bool laid = i == 0 || i == 3;
        EXPECT_EQ(puzzle->Board().Scrap(i).placed, laid) << i;
        EXPECT_EQ(puzzle->Board().Scrap(i).fadedIn, laid) << i;
    }
    EXPECT_EQ(puzzle->Board().Carried(), -1);
    DrawWindows();
    EXPECT_EQ(Frame().At(Place(3).x, Place(3).y), kScrapColour);
    EXPECT_EQ(Frame().At(Spot(3).x, Spot(3).y), kBackground);
    EXPECT_EQ(Frame().At(Spot(5).x, Spot(5).y), kScrapColour);
    EXPECT_EQ(Frame().At(Place(5).x, Place(5).y), kBackground);
    // The rest laid, the letter is finished once they faded in, and nothing
    // of it is kept.
    for (const int i : {1, 2, 4, 5})
        Carry(puzzle, Spot(i), Place(i));
    Ticks(puzzle, 102);
    EXPECT_EQ(texts.Take(), kFinishText);
    CloseAll();
    EXPECT_EQ(Key("Prof_puzzle_save"), "0");
    EXPECT_EQ(Key("Prof_puzzle_scraps"), "");

    // A scrap that is not on the letter: every scrap on the tray.
    SetState("ProfPuzzleFinished", "0");
    SetState("Prof_puzzle_save", "1");
    SetState("Prof_puzzle_scraps", "0;6;");
    puzzle = Open();
    ASSERT_NE(puzzle, nullptr);
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(puzzle->Board().Scrap(i).placed) << i;
    EXPECT_EQ(LogCount("The board kept in Prof_puzzle_scraps does not fit the puzzle"), 1u);
}

TEST_F(ProfPuzzleWindow, TheSkipButtonShows192TicksAfterTheFirstDropNotThePickUp)
{
    SetOverlay(true);
    CProfPuzzleWindow* puzzle = Open();
    ASSERT_NE(puzzle, nullptr);
    puzzle->OnMouseMove(Spot(0));
    puzzle->OnMouseUp(Spot(0));
    Ticks(puzzle, 300);
    EXPECT_FALSE(Visible(puzzle, "SkipProfPuzzle"));
    EXPECT_TRUE(Visible(puzzle, "SkipProfPuzzleDisabled"));
    puzzle->OnMouseMove(TPoint(200, 60));
    puzzle->OnMouseUp(TPoint(200, 60));
    Ticks(puzzle, 191);
    EXPECT_FALSE(Visible(puzzle, "SkipProfPuzzle"));
    puzzle->OnTimer();
    EXPECT_TRUE(Visible(puzzle, "SkipProfPuzzle"));
    EXPECT_FALSE(Visible(puzzle, "SkipProfPuzzleDisabled"));
    // The button's screen rectangle is (150, 140, 250, 180).
    EXPECT_EQ(Overlay()->calls, std::vector<std::string>{"flash 215,157"});
}

TEST_F(ProfPuzzleWindow, SkippingPlacesEveryScrapWhichFinishesOnThe102ndTickWithTheButtonStillHidden)
{
    CProfPuzzleWindow* puzzle = Open();
    ASSERT_NE(puzzle, nullptr);
    Run("SkipProfPuzzle()");
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(puzzle->Board().Scrap(i).placed) << i;
        EXPECT_EQ(puzzle->Board().Scrap(i).fade, 0.0f) << i;
    }
    Ticks(puzzle, 101);
    EXPECT_EQ(texts.Take(), "");
    puzzle->OnTimer();
    EXPECT_EQ(texts.Take(), kFinishText);
    EXPECT_FALSE(Visible(puzzle, "SkipProfPuzzle"));
}

TEST_F(ProfPuzzleWindow, ASeventhEntryIsIgnoredAndAScrapWithoutItsPictureIsLeftOut)
{
    TestLog log;
    CProfPuzzleWindow* puzzle = Open("images/missing", 2, 1);
    ASSERT_NE(puzzle, nullptr);
    EXPECT_FALSE(puzzle->Board().Scrap(2).present);
    // Neither the seventh spot nor the missing scrap's spot takes a click.
    for (int i : {6, 2}) {
        puzzle->OnMouseMove(Spot(i));
        puzzle->OnMouseUp(Spot(i));
        EXPECT_EQ(puzzle->Board().Carried(), -1) << i;
    }
    DrawWindows();
    EXPECT_EQ(Frame().At(Spot(2).x, Spot(2).y), kBackground);
    EXPECT_EQ(Frame().At(Spot(6).x, Spot(6).y), kBackground);

    // The five others finish the letter, the skip passing the missing one.
    Run("SkipProfPuzzle()");
    DrawWindows();
    EXPECT_EQ(Frame().At(Place(2).x, Place(2).y), kBackground);
    Ticks(puzzle, 102);
    DrawWindows();
    EXPECT_EQ(texts.Take(), kFinishText);
    // Told once, at the start, however often the board is drawn.
    EXPECT_EQ(log.MessagesWith("no scrap").size(), 1u);
    EXPECT_EQ(log.MessagesWith("no scrap 3:").size(), 1u);
}

TEST_F(ProfPuzzleWindow, AnUnfinishedLetterKeepsItsSceneAndItsSkipGoesWithTheWindow)
{
    SetState("ProfPuzzleFinished", "0");
    ASSERT_NE(Open(), nullptr);
    CloseAll();
    CGameScenario* scenario = Game().FindLoadedScenario(20002);
    ASSERT_NE(scenario, nullptr);
    EXPECT_EQ(scenario->mSkipCallback, nullptr);
    Run("SkipProfPuzzle()");

    CProfPuzzleWindow* puzzle = Open();
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(Game().FindLoadedScenario(20002), scenario);
    scenario->mSkipCallback(scenario->mSkipContext);
    EXPECT_TRUE(puzzle->Board().Scrap(5).placed);
    SetState("ProfPuzzleFinished", "1");
    CloseAll();
    EXPECT_EQ(Game().FindLoadedScenario(20002), nullptr);
}

}  // namespace
