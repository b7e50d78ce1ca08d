// The boat engine on the scene kit: its lists read from the style, the
// random start, clicks on the connectors swinging the drawn wires, the
// chain tested on the tick after each click, the start and end words, the
// skip (also through the scene's hook) and what of it outlives the window,
// the skip button's countdown and its two flashes, the pointer over the
// connectors and the pulse, and the engine handed over before the end words
// until it has reached the player; each wire in its strand's colour as it
// swings, and the marks that tell where it swings to; the wires as left
// kept for the next visit.

#include <string>
#include <vector>

#include "game/scenario/GameScenario.h"
#include "game/scenes/village/BoatEngine.h"
#include "game/shell/GameMain.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

using TBoard = std::vector<size_t>;

// The wires' pictures are white: drawn, they show their strand's colour.
constexpr uint32_t kWirePicture = 0xFFFFFFFFu;
constexpr uint32_t kStartColour = 0xFF00FF00u;
constexpr uint32_t kHoverColour = 0xFF0000FFu;

// Wire i's picture, 8 x 8, at (10 + 18 i, 100).
TPoint WireCentre(size_t wire) { return TPoint(14 + int32_t(wire) * 18, 104); }
// Connector k, 20 x 20, at (10 + 30 k, 20).
TPoint ConnectorCentre(int32_t id) { return TPoint(20 + id * 30, 30); }

struct TWireData {
    int32_t first, second, nextAtFirst, nextAtSecond;
};

// The chain 0, 5, 8, 12 from 0 by 1, 3 and 5 to 7; wire 0 swings by
// connector 1 to wire 9, which swings back by connector 2. Wires 1 to 6 and
// 8 can start the board; 11 has no picture.
const std::vector<TWireData> kWires = {
    {0, 1, -1, 9},  {1, 2, -1, -1}, {2, 3, -1, -1}, {3, 4, -1, -1}, {4, 5, -1, -1}, {1, 3, -1, -1}, {2, 4, -1, -1},
    {0, 6, -1, -1}, {3, 5, -1, -1}, {0, 2, -1, 0},  {6, 7, -1, -1}, {1, 2, -1, -1}, {5, 7, -1, -1},
};

std::string WireList(const std::vector<TWireData>& wires)
{
    std::string list = "WireList = { ";
    for (size_t i = 0; i < wires.size(); ++i) {
        const TWireData& w = wires[i];
        list += "'w" + std::to_string(i) + "', " + std::to_string(w.first) + ", " + std::to_string(w.second) + ", 0, " +
                std::to_string(w.nextAtFirst) + ", " + std::to_string(w.nextAtSecond) + ", " +
                std::to_string(10 + 18 * i) + ", 100, 'boat/w" + std::to_string(i) + "', ";
    }
    return list + "}, ";
}

std::string ConnectorList()
{
    std::string list = "ConnectorList = { ";
    for (int32_t id = 0; id < 8; ++id) {
        // The start's picture always shows and pulses; connector 1's shows
        // under the pointer.
        const char* picture = id == 0 ? "'boat/start', 1, 1" : id == 1 ? "'boat/hover', 0, 0" : "'', 1, 0";
        list += "'c" + std::to_string(id) + "', " + std::to_string(id) + ", " + std::to_string(10 + 30 * id) +
                ", 20, 20, 20, " + std::to_string(10 + 30 * id) + ", 20, " + picture + ", ";
    }
    return list + "}, ";
}

class BoatEngine : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        for (size_t wire = 0; wire < kWires.size(); ++wire)
            if (wire != 11)
                AddPicture("images/sprites/boat/w" + std::to_string(wire) + ".png", 8, 8, kWirePicture);
        AddPicture("images/sprites/boat/start.png", 20, 20, kStartColour);
        AddPicture("images/sprites/boat/hover.png", 20, 20, kHoverColour);
        SetState("BoatEngineStartDlg", "0");
        SetState("BoatEngineIsFinished", "0");
        SetOverlay(true);
    }

    // The engine with its start and end words ("S", "E") and its skip
    // button; the lists given replace the fixture's.
    CBoatEngine* Open(const std::string& lists = WireList(kWires) + ConnectorList())
    {
        return OpenScene<CBoatEngine>("boatenginewindow",
                                      "scenarioID = 20020, scenario_variables = { " +
                                          TextBoxVariable("boat_engine_start_dlg", "S") +
                                          TextBoxVariable("boat_engine_end_dlg", "E") + "}, " + lists +
                                          "Window{ name = 'SkipBE', x = 150, y = 140, w = 100, h = 40 },"
                                          "Window{ name = 'SkipBEDisabled', x = 150, y = 140, w = 100, h = 40 },");
    }

    // The wires whose pictures show, in wire order.
    static TBoard Shown(const CBoatEngine* engine)
    {
        TBoard shown;
        for (size_t wire = 0; wire < engine->Wires().size(); ++wire)
            if (engine->Wires()[wire].picture && engine->Wires()[wire].picture->IsVisible())
                shown.push_back(wire);
        return shown;
    }

    // The wire's picture drawn in its strand's colour, within rounding.
    void ExpectStrandColour(const CBoatEngine* engine, size_t wire, TPoint at)
    {
        const TVec4 colour = CBoatEngine::StrandColour(engine->Board()->Strand(wire));
        const uint32_t pixel = Frame().At(at.x, at.y);
        const float channels[] = {colour.z, colour.y, colour.x};
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(int((pixel >> (8 * channel)) & 0xFF), int(channels[channel] * 255.0f), 2)
                << "wire " << wire << ", channel " << channel;
    }

    std::string Button(CBoatEngine* engine)
    {
        return Visible(engine, "SkipBE") ? (Visible(engine, "SkipBEDisabled") ? "both" : "SkipBE")
                                         : (Visible(engine, "SkipBEDisabled") ? "SkipBEDisabled" : "none");
    }
};

TEST_F(BoatEngine, ReadsItsListsWithAnIncompleteLastEntryTakingDefaults)
{
    CBoatEngine* engine = Open("WireList = { 'a', 1.9, -2.9, 0, 3, -1, 10, 100, 'boat/w0', 'b', 1e30, 4 }, "
                               "ConnectorList = { 'c', 3, 10, 20, 20, 20, 10, 20, '', 0, 1, 'd', 5, 40, 20 }, ");
    ASSERT_NE(engine, nullptr);
    const auto& wires = engine->Board()->Wires();
    ASSERT_EQ(wires.size(), 2u);
    EXPECT_EQ(std::vector<int32_t>({wires[0].first, wires[0].second, wires[0].nextAtFirst, wires[0].nextAtSecond}),
              std::vector<int32_t>({1, -2, 3, -1}));
    EXPECT_TRUE(wires[0].hasPicture);
    EXPECT_EQ(std::vector<int32_t>({wires[1].first, wires[1].second, wires[1].nextAtFirst, wires[1].nextAtSecond}),
              std::vector<int32_t>({2147483647, 4, 0, 0}));
    EXPECT_FALSE(wires[1].hasPicture);
    EXPECT_EQ(engine->Wires()[1].name, "b");

    ASSERT_EQ(engine->Connectors().size(), 2u);
    EXPECT_EQ(engine->Connectors()[0].hit, TRect(10, 20, 30, 40));
    EXPECT_EQ(engine->Connectors()[0].picture, nullptr);
    EXPECT_TRUE(engine->Connectors()[0].pulsing);
    EXPECT_EQ(engine->Connectors()[1].id, 5);
    EXPECT_EQ(engine->Connectors()[1].hit, TRect(40, 20, 40, 20));

    // No lists, no board.
    Leave();
    engine = Open("");
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(engine->Wires().empty());
    EXPECT_TRUE(engine->Connectors().empty());
}

TEST_F(BoatEngine, StartsWithFourWiresAwayFromStartAndGoalOrLogsWhenFewerCan)
{
    CBoatEngine* engine = Open();
    ASSERT_NE(engine, nullptr);
    const TBoard shown = Shown(engine);
    ASSERT_EQ(shown.size(), 4u);
    for (const size_t wire : shown) {
        SCOPED_TRACE(wire);
        EXPECT_NE(wire, 0u);
        EXPECT_NE(wire, 7u);
        EXPECT_LT(wire, 9u);
    }
    EXPECT_EQ(engine->Board()->Board().size(), 4u);
    EXPECT_TRUE(Game().IsMiniGameMode());
    DrawWindows();
    for (const size_t wire : shown)
        ExpectStrandColour(engine, wire, WireCentre(wire));
    EXPECT_EQ(LogCount("start wires laid"), 0u);

    Leave();
    engine = Open(WireList({{1, 2, -1, -1}, {0, 3, -1, -1}, {2, 3, -1, -1}}) + ConnectorList());
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(Shown(engine), (TBoard{0, 2}));
    EXPECT_EQ(LogCount("2 of the 4 start wires laid"), 1u);
}

TEST_F(BoatEngine, TheWiresAsLeftComeBackOnTheNextVisitUnlessTheyDoNotFit)
{
    CBoatEngine* engine = Open();
    ASSERT_NE(engine, nullptr);
    engine->OnTimer();
    TakeBodies();
    // Wire 9 can only be swung to: no random start holds it.
    Run("SkipBoatEngine()");
    engine->OnMouseUp(ConnectorCentre(1));
    ASSERT_EQ(Shown(engine), (TBoard{8, 9, 12}));
    const TBoard left = engine->Board()->Board();
    const TString kept = engine->Board()->KeptText();
    Leave();
    EXPECT_EQ(Key("Boat_engine_save"), "1");
    EXPECT_EQ(Key("Boat_engine_wires"), kept.CStr());

    engine = Open();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->Board()->Board(), left);
    EXPECT_EQ(Shown(engine), (TBoard{8, 9, 12}));
    EXPECT_EQ(std::string(engine->Board()->KeptText().CStr()), kept.CStr());
    DrawWindows();
    for (const size_t wire : left)
        ExpectStrandColour(engine, wire, WireCentre(wire));
    engine->OnTimer();
    EXPECT_EQ(TakeBodies(), "-");
    EXPECT_EQ(LogCount("does not fit"), 0u);

    // Wire 11 has no picture: the board is dealt afresh.
    Leave();
    SetState("Boat_engine_wires", "8,0;11,1;");
    engine = Open();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->Board()->Board().size(), 4u);
    EXPECT_EQ(LogCount("The board kept in Boat_engine_wires does not fit the puzzle"), 1u);

    // Left whole before its tick came, the engine is wired on the first
    // tick.
    Run("SkipBoatEngine()");
    Leave();
    engine = Open();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->Board()->Board(), (TBoard{0, 5, 8, 12}));
    engine->OnTimer();
    EXPECT_EQ(TakeBodies(), "E");
}

// A chain of the player's own, not the skip's, is the one a wired engine
// shows on every later visit, a close of the game included, and so are its
// wires swung apart again after the win; a wired engine whose game kept no
// wires (saved before they were kept) shows the skip's chain.
TEST_F(BoatEngine, AWiredEngineShowsTheChainThePlayerMade)
{
    // From 0 by 2, 3 and 5 to 7.
    const char* kOwnChain = "9,0;2,1;8,2;12,3;";
    SetState("Boat_engine_save", "1");
    SetState("Boat_engine_wires", kOwnChain);
    CBoatEngine* engine = Open();
    ASSERT_NE(engine, nullptr);
    engine->OnTimer();
    TakeBodies();
    ASSERT_EQ(Key("BoatEngineIsFinished"), "1");
    Leave();
    EXPECT_EQ(Key("Boat_engine_save"), "1");
    EXPECT_EQ(Key("Boat_engine_wires"), kOwnChain);

    engine = Open();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->Board()->Board(), (TBoard{9, 2, 8, 12}));
    EXPECT_EQ(Shown(engine), (TBoard{2, 8, 9, 12}));
    engine->OnTimer();
    EXPECT_EQ(TakeBodies(), "E");

    // Wire 9 swings by connector 2 to wire 0: the chain broken again.
    engine->OnMouseUp(ConnectorCentre(2));
    const TBoard broken = engine->Board()->Board();
    ASSERT_NE(broken, (TBoard{9, 2, 8, 12}));
    Leave();
    engine = Open();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->Board()->Board(), broken);

    const struct {
        const char* name;
        const char* kept;
        const char* save;
    } unkept[] = {
        {"nothing kept", "", "0"},
        {"a board that does not fit", "8,0;11,1;", "1"},
    };
    for (const auto& c : unkept) {
        SCOPED_TRACE(c.name);
        Leave();
        SetState("Boat_engine_save", c.save);
        SetState("Boat_engine_wires", c.kept);
        engine = Open();
        ASSERT_NE(engine, nullptr);
        EXPECT_EQ(engine->Board()->Board(), (TBoard{0, 5, 8, 12}));
    }
}

TEST_F(BoatEngine, AClickSwingsTheWiresAtItsConnectorAndTheNextTickTestsTheChain)
{
    CBoatEngine* engine = Open();
    ASSERT_NE(engine, nullptr);
    engine->OnTimer();
    EXPECT_EQ(TakeBodies(), "S");
    EXPECT_EQ(Key("BoatEngineStartDlg"), "1");
    engine->SkipGame();
    EXPECT_EQ(Shown(engine), (TBoard{0, 5, 8, 12}));
    EXPECT_EQ(TakeBodies(), "-");
    engine->OnTimer();
    EXPECT_EQ(TakeBodies(), "E");
    EXPECT_EQ(Key("BoatEngineIsFinished"), "1");

    const struct {
        const char* name;
        TPoint at;
        TBoard shown;
        const char* words;
    } clicks[] = {
        {"beside every connector", TPoint(5, 5), {0, 5, 8, 12}, "-"},
        // Nothing ends there, but the still whole chain is told again.
        {"connector 6", ConnectorCentre(6), {0, 5, 8, 12}, "E"},
        // Wire 0 swings to 9, wire 5 has no successor at 1.
        {"connector 1", ConnectorCentre(1), {8, 9, 12}, "-"},
        {"connector 2", ConnectorCentre(2), {0, 8, 12}, "-"},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(engine->OnMouseUp(c.at));
        EXPECT_EQ(Shown(engine), c.shown);
        DrawWindows();
        for (const size_t wire : c.shown)
            ExpectStrandColour(engine, wire, WireCentre(wire));
        engine->OnTimer();
        EXPECT_EQ(TakeBodies(), c.words);
    }
}

TEST_F(BoatEngine, EachMarkNamesWhereItsWireSwingsToAndTheWireKeepsItsColour)
{
    // Four terminals on a square 300 px across, a wire between each two,
    // the three wires at each terminal swinging round it in a cycle.
    const TPoint terminals[] = {{300, 100}, {100, 300}, {300, 500}, {500, 300}};
    std::string connectors = "ConnectorList = { ";
    for (int32_t id = 1; id <= 4; ++id) {
        const TPoint& at = terminals[id - 1];
        connectors += "'t', " + std::to_string(id) + ", " + std::to_string(at.x - 10) + ", " +
                      std::to_string(at.y - 10) + ", 20, 20, 0, 0, '', 1, 0, ";
    }
    connectors += "}, ";
    const std::vector<TWireData> ring = {{1, 2, 1, 3}, {1, 3, 2, 3}, {1, 4, 0, 4},
                                         {2, 3, 4, 5}, {2, 4, 0, 5}, {3, 4, 1, 2}};
    CBoatEngine* engine = Open(WireList(ring) + connectors);
    ASSERT_NE(engine, nullptr);
    ASSERT_EQ(engine->Board()->Board().size(), 4u);
    for (int click = 0; click < 12; ++click) {
        const std::vector<CBoatEngine::TReachMark> marks = engine->ReachMarks();
        // Two a wire, each on its wire 58 px from the terminal it tells of
        // (here no two meet), none over another.
        ASSERT_EQ(marks.size(), 8u);
        for (const CBoatEngine::TReachMark& mark : marks) {
            const TPoint& end = terminals[mark.end - 1];
            const float distance = (mark.centre - TVec2(float(end.x), float(end.y))).Length();
            EXPECT_NEAR(distance, 58.0f, 0.01f);
            for (const CBoatEngine::TReachMark& other : marks)
                if (&other != &mark) {
                    EXPECT_GE((other.centre - mark.centre).Length(), 36.0f);
                }
        }
        const CBoatEngine::TReachMark& mark = marks[size_t(click * 3) % marks.size()];
        SCOPED_TRACE(testing::Message() << "click " << click << ": wire " << mark.wire << " at " << mark.end);
        ASSERT_TRUE(mark.reach.has_value());
        const int32_t strand = engine->Board()->Strand(mark.wire);
        engine->OnMouseUp(terminals[mark.end - 1]);
        std::vector<size_t> ofStrand;
        for (const size_t wire : engine->Board()->Board())
            if (engine->Board()->Strand(wire) == strand)
                ofStrand.push_back(wire);
        ASSERT_EQ(ofStrand.size(), 1u);
        const WireBoard::TWire& now = engine->Board()->Wires()[ofStrand[0]];
        EXPECT_TRUE((now.first == mark.end && now.second == *mark.reach) ||
                    (now.second == mark.end && now.first == *mark.reach))
            << now.first << "-" << now.second << ", marked " << *mark.reach;
        DrawWindows();
        ExpectStrandColour(engine, ofStrand[0], WireCentre(ofStrand[0]));
    }

    // Two wires leaving terminal 1 thirty degrees apart: the second mark
    // slides on along its wire until the two do not overlap.
    Leave();
    engine = Open(WireList({{1, 2, -1, -1}, {1, 3, -1, -1}}) +
                  "ConnectorList = { 't', 1, 90, 90, 20, 20, 0, 0, '', 1, 0, 't', 2, 390, 90, 20, 20, 0, 0, '', 1, 0, "
                  "'t', 3, 350, 240, 20, 20, 0, 0, '', 1, 0, }, ");
    ASSERT_NE(engine, nullptr);
    const std::vector<CBoatEngine::TReachMark> marks = engine->ReachMarks();
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_NEAR((marks[0].centre - TVec2(100.0f, 100.0f)).Length(), 58.0f, 0.01f);
    EXPECT_GT((marks[2].centre - TVec2(100.0f, 100.0f)).Length(), 58.0f);
    EXPECT_GE((marks[2].centre - marks[0].centre).Length(), 36.0f);
}

TEST_F(BoatEngine, TheSkipButtonShows194TicksAfterTheFirstSwingAndNeverForAPuzzleSolvedBefore)
{
    SetState("BoatEngineIsFinished", "0");
    CBoatEngine* engine = Open();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(Button(engine), "SkipBEDisabled");
    // A click that swings nothing does not start the countdown.
    for (int tick = 0; tick < 300; ++tick)
        engine->OnTimer();
    engine->OnMouseUp(ConnectorCentre(6));
    engine->OnTimer();
    EXPECT_EQ(Button(engine), "SkipBEDisabled");
    engine->SkipGame();
    engine->OnMouseUp(ConnectorCentre(1));
    Overlay()->calls.clear();
    for (int tick = 1; tick < 194; ++tick) {
        engine->OnTimer();
        ASSERT_EQ(Button(engine), "SkipBEDisabled") << tick;
        ASSERT_EQ(Overlay()->calls.size(), tick < 192 ? 0u : size_t(tick - 191)) << tick;
    }
    engine->OnTimer();
    EXPECT_EQ(Button(engine), "SkipBE");
    EXPECT_EQ(Overlay()->calls, (std::vector<std::string>{"flash 215,157", "flash 215,157"}));
    Leave();
    TakeBodies();

    // Solved before with no wires kept, the board shows the skip's chain:
    // nothing to skip.
    SetState("BoatEngineIsFinished", "1");
    SetState("Boat_engine_save", "0");
    engine = Open();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->Board()->Board(), (TBoard{0, 5, 8, 12}));
    Overlay()->calls.clear();
    for (int tick = 0; tick < 300; ++tick)
        engine->OnTimer();
    EXPECT_EQ(Button(engine), "SkipBEDisabled");
    EXPECT_TRUE(Overlay()->calls.empty());
    Leave();
    TakeBodies();
}

TEST_F(BoatEngine, TheSkipLaysTheChainAndNothingOfItOutlivesTheWindow)
{
    for (const bool byHook : {false, true}) {
        SCOPED_TRACE(byHook ? "the scene's skip hook" : "the script function");
        SetState("BoatEngineIsFinished", "0");
        CBoatEngine* engine = Open();
        ASSERT_NE(engine, nullptr);
        engine->OnTimer();
        TakeBodies();
        CGameScenario& scenario = *engine->GetScenario();
        if (byHook)
            scenario.mSkipCallback(scenario.mSkipContext);
        else
            Run("SkipBoatEngine()");
        EXPECT_EQ(engine->Board()->Board(), (TBoard{0, 5, 8, 12}));
        engine->OnTimer();
        EXPECT_EQ(TakeBodies(), "E");
        EXPECT_EQ(Key("BoatEngineIsFinished"), "1");
        Leave();
    }

    // Each visit builds its scene anew, unless a preload found it; the
    // scene kept no longer reaches the window, nor does the skip function.
    for (const bool preload : {false, true})
        EXPECT_EQ(ScenarioGoesWithTheWindow(20020, preload, [&] { return Open() != nullptr; }), !preload);
    Game().BeginBusy();
    ASSERT_NE(Open(), nullptr);
    Game().EndBusy();
    CGameScenario* scenario = Game().FindLoadedScenario(20020);
    CloseAll();
    ASSERT_EQ(Game().FindLoadedScenario(20020), scenario);
    EXPECT_EQ(scenario->mSkipCallback, nullptr);
    Run("SkipBoatEngine()");
}

TEST_F(BoatEngine, TheFirstChainHandsTheEngineOverBeforeTheEndWordsAndTheBoardWaitsMeanwhile)
{
    const std::string lists = WireList(kWires) + ConnectorList() +
                              "ItemList = { 'ship_engine', '', 0, 0, 'boat/start', 0, 99, 0, '', '', '', '' }, ";
    SetState("VillageLandingStagePushBackFinished", "0");
    CBoatEngine* engine = Open(lists);
    ASSERT_NE(engine, nullptr);
    engine->OnTimer();
    TakeBodies();
    engine->SkipGame();
    // The picture fades in from the tick that finds the chain, opaque on
    // its tenth.
    engine->OnTimer();
    EXPECT_TRUE(engine->Engine().IsShown());
    EXPECT_EQ(Key("BoatEngineIsFinished"), "1");
    EXPECT_TRUE(engine->OnMouseUp(ConnectorCentre(1)));
    Run("SkipBoatEngine()");
    EXPECT_EQ(Shown(engine), (TBoard{0, 5, 8, 12}));
    Ticks(engine, 8);
    EXPECT_LT(engine->Engine().Alpha(), 1.0f);
    engine->OnTimer();
    EXPECT_GE(engine->Engine().Alpha(), 1.0f);
    EXPECT_EQ(TakeBodies(), "-");

    Overlay()->calls.clear();
    host.Clock().Advance(1999);
    engine->OnTimer();
    EXPECT_EQ(TakeBodies(), "-");
    EXPECT_EQ(Inventory(), "");
    host.Clock().Advance(1);
    engine->OnTimer();
    EXPECT_EQ(TakeBodies(), "E");
    EXPECT_EQ(Inventory(), "ship_engine");
    EXPECT_FALSE(engine->Engine().IsShown());
    EXPECT_EQ(Overlay()->calls.size(), 4u);
}

TEST_F(BoatEngine, AnEngineWiredBeforeIsHandedOverOnTheFirstTickUnlessCarriedOrOnTheBoat)
{
    const std::string lists = WireList(kWires) + ConnectorList() +
                              "ItemList = { 'ship_engine', '', 0, 0, 'boat/start', 0, 99, 0, '', '', '', '' }, ";
    SetState("BoatEngineIsFinished", "1");
    SetState("BoatEngineStartDlg", "1");
    const struct {
        const char* name;
        const char* carried;
        const char* boatBuilt;
        bool handsOver;
    } cases[] = {
        {"the game left during the hand-over", "", "0", true},
        {"the engine carried", "ship_engine", "0", false},
        {"the engine on the boat", "", "1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game().ClearInventory();
        Carry(c.carried);
        SetState("VillageLandingStagePushBackFinished", c.boatBuilt);
        CBoatEngine* engine = Open(lists);
        ASSERT_NE(engine, nullptr);
        EXPECT_EQ(Shown(engine), (TBoard{0, 5, 8, 12}));
        engine->OnTimer();
        EXPECT_EQ(engine->Engine().IsShown(), c.handsOver);
        if (c.handsOver) {
            EXPECT_EQ(TakeBodies(), "-");
            Ticks(engine, 10);
            host.Clock().Advance(2000);
            engine->OnTimer();
            EXPECT_EQ(Inventory(), "ship_engine");
        }
        EXPECT_EQ(TakeBodies(), "E");
        Leave();
    }
}

TEST_F(BoatEngine, KeysNeverWrittenCountAsSet)
{
    SetState("BoatEngineIsFinished", "");
    SetState("BoatEngineStartDlg", "");
    CBoatEngine* engine = Open();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->Board()->Board(), (TBoard{0, 5, 8, 12}));
    EXPECT_FALSE(Game().IsMiniGameMode());
    // Solved before: the end words, never the start's.
    engine->OnTimer();
    EXPECT_EQ(TakeBodies(), "E");
}

TEST_F(BoatEngine, TheHoverPictureFollowsThePointerAndTheStartPulses)
{
    CBoatEngine* engine = Open();
    ASSERT_NE(engine, nullptr);
    const CBoatConnector& hover = engine->Connectors()[1];
    EXPECT_FALSE(hover.picture->IsVisible());
    engine->OnMouseMove(ConnectorCentre(1));
    EXPECT_TRUE(hover.picture->IsVisible());
    EXPECT_EQ(engine->GetScenario()->mMousePos, ConnectorCentre(1));
    DrawWindows();
    EXPECT_EQ(Frame().At(ConnectorCentre(1).x, ConnectorCentre(1).y), kHoverColour);
    engine->OnMouseMove(ConnectorCentre(2));
    EXPECT_FALSE(hover.picture->IsVisible());

    // 20 ticks down by 0.05 to 0, 20 back up to 1; the start's picture
    // takes the pulse as it is drawn.
    std::vector<float> pulse;
    for (int tick = 1; tick <= 41; ++tick) {
        engine->OnTimer();
        pulse.push_back(engine->PulseAlpha());
    }
    EXPECT_FLOAT_EQ(pulse[0], 0.95f);
    EXPECT_GT(pulse[18], 0.0f);
    EXPECT_EQ(pulse[19], 0.0f);
    EXPECT_FLOAT_EQ(pulse[20], 0.05f);
    EXPECT_LT(pulse[38], 1.0f);
    EXPECT_EQ(pulse[39], 1.0f);
    EXPECT_FLOAT_EQ(pulse[40], 0.95f);
    DrawWindows();
    EXPECT_EQ(engine->Connectors()[0].picture->spec.alpha, engine->PulseAlpha());

    // A puzzle solved before does not follow the pointer.
    Leave();
    SetState("BoatEngineIsFinished", "1");
    engine = Open();
    ASSERT_NE(engine, nullptr);
    engine->OnMouseMove(ConnectorCentre(1));
    EXPECT_FALSE(engine->Connectors()[1].picture->IsVisible());
}

}  // namespace
