// The shape every puzzle window shares, on a puzzle of the test's own (and on
// the game's puzzles for the background loop only the temples' play): the
// skip function and the scenario's skip hook (the last window bound wins,
// and neither reaches a window that is gone), the skip button's delay and
// its place in the tick, the saved two-flag lists, a window that leaves the
// screen in its own tick, and the scene messages it declines.

#include <string>
#include <vector>

#include "core/windows/Message.h"
#include "core/windows/WindowFlags.h"
#include "core/windows/WindowManager.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/PuzzleSceneWindow.h"
#include "game/shell/GameMain.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

// Its counter, whether it keeps its scenario and whether its step comes
// before the skip button come from the statics at its making; it leaves for
// "scripts/next.lua" on a tick once asked, is solved by the step once asked
// (its words then ending the tick, as a dialog over it would), and notes
// whether its skip button showed when its step ran.
class TTestPuzzle : public CPuzzleSceneWindow {
public:
    static TWindow* Create() { return new TTestPuzzle; }
    static TClassId ClassId() { return ClassIdOf(&TTestPuzzle::Create); }
    TW_WINDOW_CLASS(TTestPuzzle, CPuzzleSceneWindow)

    TTestPuzzle()
        : CPuzzleSceneWindow({.screenId = 20099,
                              .skipFunction = "SkipTestPuzzle",
                              .skipWord = "TestPuzzle",
                              .layers = {kBackgroundLayer, kForegroundLayer},
                              .stepBeforeSkipButton = sStepFirst,
                              .solvedKey = "Test_puzzle_solved"}),
          mSkips(*sNextCounter)
    {
        mKeepsScenario = sKeepScenario;
        KeepItemStates("Test_puzzle_save", {"Test_puzzle_insert", "Test_puzzle_select"});
    }

    void SkipGame() override { ++mSkips; }
    void Arm() { ArmSkip(); }
    std::vector<TItemState>& Records(size_t list) { return ItemStates(list); }

    static inline int* sNextCounter = nullptr;
    static inline bool sKeepScenario = false;
    static inline bool sStepFirst = false;
    bool leave = false;
    bool solve = false;
    // The step ends the tick.
    bool endTick = false;
    bool buttonShownAtStep = false;

protected:
    void InitPuzzle(TWindowStyle&) override
    {
        ItemStates(0).resize(3);
        ItemStates(1).resize(2);
    }
    EStep StepPuzzle() override
    {
        const TWindow* button = FindChild("SkipTestPuzzle");
        buttonShownAtStep = button && (button->GetFlags() & kWindowVisible);
        if (leave)
            return LeaveScreen("SwapToModal('scripts/next.lua')");
        if (solve) {
            WriteKey("Test_puzzle_solved", 1);
            return EStep::kEnded;
        }
        return endTick ? EStep::kEnded : EStep::kStay;
    }

private:
    int& mSkips;
};

class PuzzleSceneWindow : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        Manager().RegisterWindowType("testpuzzlewindow", &TTestPuzzle::Create);
        TTestPuzzle::sNextCounter = &mSkips[0];
        TTestPuzzle::sKeepScenario = false;
        TTestPuzzle::sStepFirst = false;
    }

    // The puzzle counting into the skips of the index, with the skip button
    // pair or without.
    TTestPuzzle* Open(int counter, bool skipButtons = true)
    {
        TTestPuzzle::sNextCounter = &mSkips[counter];
        const std::string name = "puzzle" + std::to_string(counter);
        Run("testpuzzlewindow{ name = '" + name + "', x = 0, y = 0, w = 256, h = 192, scenarioID = 20099," +
            (skipButtons ? "Window{ name = 'SkipTestPuzzle', x = 150, y = 140, w = 100, h = 40 },"
                           "Window{ name = 'SkipTestPuzzleDisabled', x = 150, y = 140, w = 100, h = 40 },"
                         : "") +
            "}()");
        return Find<TTestPuzzle>(name.c_str());
    }

    bool Visible(TWindow* puzzle, const char* name)
    {
        TWindow* child = puzzle->FindChild(name);
        return child && (child->GetFlags() & kWindowVisible);
    }

    int mSkips[2] = {0, 0};
};

TEST_F(PuzzleSceneWindow, ItsImageLayersFillTheirRectanglesInOrder)
{
    AddPicture("images/back.png", 256, 192, 0xFF204060u);
    AddPicture("images/front.png", 40, 20, 0xFFC08040u);
    Run("testpuzzlewindow{ name = 'puzzle', x = 0, y = 0, w = 256, h = 192, scenarioID = 20099,"
        "  bgimage = 'images/back', BGw = 256, BGh = 192, fg = 'images/front', fgW = 40, fgH = 20, fgx = 100,"
        "  fgy = 50 }()");
    ASSERT_NE(Find<TTestPuzzle>("puzzle"), nullptr);
    DrawWindows();
    EXPECT_EQ(Frame().At(100, 50), 0xFFC08040u);
    EXPECT_EQ(Frame().At(139, 69), 0xFFC08040u);
    EXPECT_EQ(Frame().At(99, 50), 0xFF204060u);
    EXPECT_EQ(Frame().At(140, 70), 0xFF204060u);
}

TEST_F(PuzzleSceneWindow, OnlyTheTemplePuzzlesLoopTheirBackgroundSound)
{
    AddSound("audio/bgeff.ogg");
    const struct {
        const char* type;
        const char* played;
    } cases[] = {
        {"earth_temple_doorwindow", "bgeff"},
        {"earth_templewindow_mini", "bgeff"},
        {"fire_templewindow_mini", "bgeff"},
        {"water_templewindow_mini", "bgeff"},
        {"main_temple_oltar_window", "bgeff"},
        {"cardpuzzlewindow", ""},
        {"boatenginewindow", ""},
        {"ferrandarmwindow", ""},
        {"restauratorwindow", ""},
        {"ProfsafeWindow", ""},
        {"ProfPuzzleWindow", ""},
        {"ProfbagWindow", ""},
        {"darkroompuzzlewindow", ""},
        {"museummappuzzlewindow", ""},
        {"IxtlacoyaMiniGameWindow", ""},
        {"MuseumScaleWindow", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto* puzzle = OpenScene<CPuzzleSceneWindow>(
            c.type, "scenarioID = 20099, scenario_BgEffect_List = { 'bgeff', 'audio/bgeff.ogg' }");
        ASSERT_NE(puzzle, nullptr);
        EXPECT_EQ(Played(puzzle), c.played);
        Leave();
    }
}

TEST_F(PuzzleSceneWindow, TheSkipButtonShowsOnThe192ndTickAfterArmingWithOneFlash)
{
    SetOverlay(true);
    TTestPuzzle* puzzle = Open(0);
    ASSERT_NE(puzzle, nullptr);
    // Hidden from the first frame, before any tick.
    EXPECT_FALSE(Visible(puzzle, "SkipTestPuzzle"));
    EXPECT_TRUE(Visible(puzzle, "SkipTestPuzzleDisabled"));
    for (int tick = 0; tick < 300; ++tick)
        puzzle->OnTimer();
    EXPECT_FALSE(Visible(puzzle, "SkipTestPuzzle"));
    EXPECT_TRUE(Visible(puzzle, "SkipTestPuzzleDisabled"));

    puzzle->Arm();
    for (int tick = 1; tick < 192; ++tick)
        puzzle->OnTimer();
    EXPECT_FALSE(Visible(puzzle, "SkipTestPuzzle"));
    EXPECT_TRUE(Overlay()->calls.empty());
    puzzle->OnTimer();
    EXPECT_TRUE(Visible(puzzle, "SkipTestPuzzle"));
    EXPECT_FALSE(Visible(puzzle, "SkipTestPuzzleDisabled"));
    // The button's screen rectangle is (150, 140, 250, 180).
    EXPECT_EQ(Overlay()->calls, (std::vector<std::string>{"flash 215,157"}));
    for (int tick = 0; tick < 50; ++tick)
        puzzle->OnTimer();
    EXPECT_EQ(Overlay()->calls.size(), 1u);
    EXPECT_TRUE(Visible(puzzle, "SkipTestPuzzle"));
}

TEST_F(PuzzleSceneWindow, ThePuzzlesStepSeesTheButtonOfItsOrderAndAStepThatEndsTheTickHoldsTheCountdown)
{
    const struct {
        bool stepFirst;
        bool endTick;
        bool shownAtStep;
        int32_t countdownLeft;
    } cases[] = {
        {false, false, true, 0},
        {true, false, false, 0},
        {true, true, false, 192},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stepFirst << c.endTick);
        TTestPuzzle::sStepFirst = c.stepFirst;
        TTestPuzzle* puzzle = Open(0);
        ASSERT_NE(puzzle, nullptr);
        puzzle->Arm();
        puzzle->endTick = c.endTick;
        for (int tick = 0; tick < 192; ++tick)
            puzzle->OnTimer();
        // The 192nd tick shows the button: a step after it sees it.
        EXPECT_EQ(puzzle->buttonShownAtStep, c.shownAtStep);
        EXPECT_EQ(puzzle->GetSkipCountdown(), c.countdownLeft);
        Leave();
    }
}

// Solved, a puzzle has nothing left to skip: its button gives way to its
// greyed twin on the tick that solves it, though the last words that come
// with it stop the ticks; opened solved, the twin shows from the start.
TEST_F(PuzzleSceneWindow, TheSkipButtonGoesGreyWithThePuzzleSolved)
{
    for (const bool stepFirst : {false, true}) {
        SCOPED_TRACE(stepFirst);
        TTestPuzzle::sStepFirst = stepFirst;
        SetState("Test_puzzle_solved", "0");
        TTestPuzzle* puzzle = Open(0);
        ASSERT_NE(puzzle, nullptr);
        puzzle->Arm();
        Ticks(puzzle, 200);
        ASSERT_TRUE(Visible(puzzle, "SkipTestPuzzle"));
        puzzle->solve = true;
        puzzle->OnTimer();
        EXPECT_FALSE(Visible(puzzle, "SkipTestPuzzle"));
        EXPECT_TRUE(Visible(puzzle, "SkipTestPuzzleDisabled"));
        puzzle->solve = false;
        Ticks(puzzle, 200);
        EXPECT_FALSE(Visible(puzzle, "SkipTestPuzzle"));
        CloseAll();

        puzzle = Open(0);
        ASSERT_NE(puzzle, nullptr);
        EXPECT_FALSE(Visible(puzzle, "SkipTestPuzzle"));
        EXPECT_TRUE(Visible(puzzle, "SkipTestPuzzleDisabled"));
        puzzle->Arm();
        Ticks(puzzle, 200);
        EXPECT_FALSE(Visible(puzzle, "SkipTestPuzzle"));
        EXPECT_TRUE(Visible(puzzle, "SkipTestPuzzleDisabled"));
        CloseAll();
    }
}

// The skip's charge is kept for its screen as the window goes (the way a
// close of the game goes too) and taken up by the next window of the
// screen: a wait part run goes on from there, a skip lit is lit on the next
// window's first tick without a flash of its own. A skip not armed keeps
// none, nor one retired, whose charge kept before goes; another screen's
// charge stays as it was; a kept text that cannot be read is told once and
// the skip waits afresh.
TEST_F(PuzzleSceneWindow, TheSkipsChargeIsKeptForItsScreenAsTheWindowGoes)
{
    SetOverlay(true);
    const struct {
        const char* name;
        const char* keptBefore;
        // -1 for a skip never armed.
        int ticksRun;
        bool solve;
        const char* keptAfter;
        // -1 for a skip not armed again.
        int countdownAgain;
        size_t damageTold;
    } cases[] = {
        {"a wait part run", "", 100, false, "20099,100;", 92, 0},
        {"a skip lit", "", 250, false, "20099,192;", 0, 0},
        {"a skip never armed", "", -1, false, "", -1, 0},
        {"a puzzle solved", "20099,50;", 100, true, "", -1, 0},
        {"beside another screen's", "20001,7;", 100, false, "20001,7;20099,100;", 92, 0},
        {"a damaged text", "20099;x", 100, false, "20099,100;", 92, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetState("Test_puzzle_solved", "0");
        SetState("Skip_charges", c.keptBefore);
        const size_t toldBefore = LogCount("cannot be read");
        TTestPuzzle* puzzle = Open(0);
        ASSERT_NE(puzzle, nullptr);
        if (c.ticksRun >= 0) {
            puzzle->Arm();
            Ticks(puzzle, c.ticksRun);
        }
        if (c.solve) {
            puzzle->solve = true;
            puzzle->OnTimer();
        }
        CloseAll();
        EXPECT_EQ(Key("Skip_charges"), c.keptAfter);
        EXPECT_EQ(LogCount("cannot be read") - toldBefore, c.damageTold);

        Overlay()->calls.clear();
        SetState("Test_puzzle_solved", "0");
        puzzle = Open(0);
        ASSERT_NE(puzzle, nullptr);
        EXPECT_EQ(puzzle->IsSkipArmed(), c.countdownAgain >= 0);
        if (c.countdownAgain >= 0) {
            EXPECT_EQ(puzzle->GetSkipCountdown(), c.countdownAgain);
        }
        puzzle->OnTimer();
        EXPECT_EQ(Visible(puzzle, "SkipTestPuzzle"), c.countdownAgain == 0);
        EXPECT_TRUE(Overlay()->calls.empty());
        Leave();
    }
}

TEST_F(PuzzleSceneWindow, WithoutItsSkipButtonsAPuzzleTicksOnWithoutAFlash)
{
    SetOverlay(true);
    TTestPuzzle* puzzle = Open(0, false);
    ASSERT_NE(puzzle, nullptr);
    puzzle->Arm();
    for (int tick = 0; tick < 200; ++tick)
        puzzle->OnTimer();
    EXPECT_TRUE(Overlay()->calls.empty());
}

TEST_F(PuzzleSceneWindow, TheLastWindowBoundOwnsTheSkipAndNoneIsReachedOnceGone)
{
    TTestPuzzle::sKeepScenario = true;
    ASSERT_NE(Open(0), nullptr);
    ASSERT_NE(Open(1), nullptr);
    Run("SkipTestPuzzle()");
    EXPECT_EQ(mSkips[0], 0);
    EXPECT_EQ(mSkips[1], 1);
    // The scenario's hook names the window that initialised last.
    CGameScenario* scenario = Game().FindLoadedScenario(20099);
    ASSERT_NE(scenario, nullptr);
    ASSERT_NE(scenario->mSkipCallback, nullptr);
    scenario->mSkipCallback(scenario->mSkipContext);
    EXPECT_EQ(mSkips[1], 2);

    CloseAll();
    ASSERT_EQ(Game().FindLoadedScenario(20099), scenario);
    EXPECT_EQ(scenario->mSkipCallback, nullptr);
    EXPECT_EQ(scenario->mSkipContext, nullptr);
    Run("SkipTestPuzzle()");
    EXPECT_EQ(mSkips[0] + mSkips[1], 2);
}

TEST_F(PuzzleSceneWindow, LeavingDeletesTheScenarioUnlessThePuzzleKeepsIt)
{
    for (bool keep : {false, true}) {
        TTestPuzzle::sKeepScenario = keep;
        ASSERT_NE(Open(0), nullptr);
        CloseAll();
        EXPECT_EQ(Game().FindLoadedScenario(20099) != nullptr, keep);
    }
}

TEST_F(PuzzleSceneWindow, ListsAreSavedOnLeavingAndRestoredOnlyWhenTheSaveKeyIsOne)
{
    TTestPuzzle* puzzle = Open(0);
    ASSERT_NE(puzzle, nullptr);
    puzzle->Records(0)[1] = {true, false};
    puzzle->Records(1)[0] = {true, true};
    CloseAll();
    EXPECT_EQ(Key("Test_puzzle_insert"), "0|0;1|0;0|0;");
    EXPECT_EQ(Key("Test_puzzle_select"), "1|1;0|0;");
    EXPECT_EQ(Key("Test_puzzle_save"), "1");

    for (const char* save : {"1", "0", ""}) {
        SCOPED_TRACE(save);
        SetState("Test_puzzle_save", save);
        SetState("Test_puzzle_insert", "1|1");
        SetState("Test_puzzle_select", "0|1;1|0;");
        puzzle = Open(0);
        ASSERT_NE(puzzle, nullptr);
        const bool restored = std::string(save) == "1";
        // The insert list's only piece lacks its ";": nothing of it is read.
        EXPECT_FALSE(puzzle->Records(0)[0].first);
        EXPECT_EQ(puzzle->Records(1)[0].second, restored);
        EXPECT_EQ(puzzle->Records(1)[1].first, restored);
        CloseAll();
    }
}

// The board and the skip's charge are written on the tick after they
// changed, before the window goes. The screen entered again while its
// window stands (the map's place of the screen clicked over it) makes the
// new window before the old one is deleted: the new one finds the board and
// the skip's charge as the old one left them, and the old one, deleted
// after the new one moved, writes neither back over them.
TEST_F(PuzzleSceneWindow, TheBoardIsWrittenAsItChangesAndANewerWindowOfTheScreenKeepsIt)
{
    TTestPuzzle::sKeepScenario = true;
    TTestPuzzle* older = Open(0);
    ASSERT_NE(older, nullptr);
    older->Arm();
    Ticks(older, 50);
    EXPECT_EQ(Key("Skip_charges"), "20099," + std::to_string(older->SkipCharge()) + ";");
    older->Records(0)[1] = {true, false};
    EXPECT_EQ(Key("Test_puzzle_insert"), "0|0;0|0;0|0;");
    older->OnTimer();
    EXPECT_EQ(Key("Test_puzzle_insert"), "0|0;1|0;0|0;");
    EXPECT_EQ(Key("Test_puzzle_save"), "1");
    // A move that no tick saw yet.
    older->Records(1)[0] = {true, true};

    TTestPuzzle* newer = Open(1);
    ASSERT_NE(newer, nullptr);
    EXPECT_TRUE(newer->Records(0)[1].first);
    EXPECT_TRUE(newer->Records(1)[0].second);
    EXPECT_TRUE(newer->IsSkipArmed());
    EXPECT_EQ(newer->SkipCharge(), older->SkipCharge());
    newer->Records(0)[2] = {true, true};
    newer->OnTimer();
    Ticks(newer, 10);
    const int32_t charge = newer->SkipCharge();
    const std::string kept = "20099," + std::to_string(charge) + ";";
    EXPECT_EQ(Key("Skip_charges"), kept);

    older->Records(0)[0] = {true, true};
    Ticks(older, 5);
    Manager().DestroyWindow(older);
    Manager().DeleteDeadWindows();
    EXPECT_EQ(Key("Test_puzzle_insert"), "0|0;1|0;1|1;");
    EXPECT_EQ(Key("Skip_charges"), kept);
    CloseAll();
    EXPECT_EQ(Key("Test_puzzle_insert"), "0|0;1|0;1|1;");
    EXPECT_EQ(Key("Skip_charges"), kept);
}

TEST_F(PuzzleSceneWindow, AWindowThatLeavesInItsOwnTickReturnsAtOnce)
{
    Run("function ReadFile(f) gRead = f end");
    texts.forward = true;
    TTestPuzzle* puzzle = Open(0);
    ASSERT_NE(puzzle, nullptr);
    puzzle->leave = true;
    Idle(16);
    Idle(16);
    EXPECT_EQ(texts.Take(), "SwapToModal('scripts/next.lua')");
    EXPECT_EQ(Global("gRead"), "scripts/next.lua");
    EXPECT_EQ(FindWindow("puzzle0"), nullptr);
    EXPECT_EQ(Game().FindLoadedScenario(20099), nullptr);
    Run("SkipTestPuzzle()");
    EXPECT_EQ(mSkips[0], 0);
}

}  // namespace

TEST_F(PuzzleSceneWindow, ASceneMessageIsDeclinedWhateverItSays)
{
    TTestPuzzle* puzzle = Open(0);
    ASSERT_NE(puzzle, nullptr);
    const TMessage messages[] = {TMessage(kCloseWindow, "puzzle0", nullptr), TMessage(kButtonPress, "", puzzle),
                                 TMessage(kUserMessageBase, "SkipTestPuzzle", nullptr)};
    for (const TMessage& message : messages)
        EXPECT_FALSE(puzzle->OnSceneMessage(message));
    EXPECT_EQ(Find<TTestPuzzle>("puzzle0"), puzzle);
    EXPECT_EQ(mSkips[0], 0);
}
