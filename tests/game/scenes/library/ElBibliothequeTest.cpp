// The library of the map and the blade: the words of the map and the blade
// found in either order (on one visit or two), the way to the easel on the
// visits after until it is clean, a pick that is not in play or
// a second map counting for nothing, the closing words that wait for the
// restorer and the hunt with the movie the tick after, and what a visit
// plays, keeps and deletes.

#include <string>
#include <vector>

#include "game/scenario/GameScenario.h"
#include "game/scenes/library/ElBibliotheque.h"
#include "game/shell/GameMain.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

constexpr const char* kKeys[] = {"EBFirstDialog",         "EBFindMap",       "EBFindBlade",
                                 "EBRestauratorFinished", "EBSceneFinished", "ChapterID"};
constexpr const char* kSounds[] = {"bgeffect1", "park2"};
// Each item 20 px square at (x, 20); a click at (x + 10, 30) picks it.
const TPoint kMap(30, 30);
const TPoint kBlade(70, 30);
const TPoint kOldMap(110, 30);
const TPoint kSecondMap(150, 30);

class ElBibliotheque : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        AddPicture("images/sprites/disc.png", 20, 20, 0xFFC08040u);
        AddSounds(kSounds);
        Run("gLog = '' function DisplayDialog(t) gLog = gLog .. (t.swfSplashName or '') end");
        for (const char* key : kKeys)
            SetState(key, "0");
    }

    static std::string Item(const std::string& name, int x, int state, const std::string& action)
    {
        return "'" + name + "', '', " + std::to_string(x) + ", 20, 'disc', 0, " + std::to_string(state) + ", 1, '" +
               action + "', '', '', '', ";
    }

    // The library with its six words (bodies "S", "E", "N", "M", "B", "T"), its
    // two loops and the items: the map and the blade, in play, and a map not
    // in play and a second map when asked.
    CElBibliotheque* Open(bool moreMaps = false, bool withItems = true)
    {
        std::string items;
        if (withItems)
            items = Item("karte", 20, 3, "map") + Item("restorer_blade", 60, 3, "");
        if (moreMaps)
            items += Item("oldmap", 100, 5, "map") + Item("copy", 140, 3, "map");
        return OpenScene<CElBibliotheque>(
            "elbibliothequewindow",
            "scenarioID = 10010, scenario_variables = { " + TextBoxVariable("start_dlg", "S") +
                TextBoxVariable("end_dlg", "E") + TextBoxVariable("no_blade_yet", "N") +
                TextBoxVariable("find_map_blade_found", "M") + TextBoxVariable("find_blade_map_found", "B") +
                TextBoxVariable("to_easel", "T") +
                "}, scenario_BgEffect_List = { 'bgeffect1', 'audio/bgeffect1.ogg', 'park2', 'audio/park2.ogg' },"
                "ItemList = { " +
                items + "}");
    }

    // The library up and drawn, its item list made, its first words gone.
    void Ready(CElBibliotheque* library)
    {
        library->OnTimer();
        DrawWindows();
        TakeBodies();
    }

    // The words a click gave, by their bodies.
    std::string ClickAt(CElBibliotheque* library, const TPoint& point)
    {
        library->OnMouseUp(point);
        return TakeBodies();
    }

    // The words and movies of a tick.
    std::string Tick(CElBibliotheque* library)
    {
        library->OnTimer();
        const std::string bodies = TakeBodies();
        const std::string said = (bodies == "-" ? "" : bodies) + Global("gLog");
        Run("gLog = ''");
        return said.empty() ? "-" : said;
    }
};

TEST_F(ElBibliotheque, TheMapAndTheBladeSpeakOfEachOtherInEitherOrder)
{
    const struct {
        const char* name;
        const char* mapFoundBefore;
        const char* bladeFoundBefore;
        std::vector<TPoint> clicks;
        std::vector<std::string> words;
    } cases[] = {
        {"the map, then the blade", "0", "0", {kMap, kBlade}, {"N", "B"}},
        {"the blade, then the map", "0", "0", {kBlade, kMap}, {"-", "M"}},
        {"the blade after a visit that found the map", "1", "0", {kBlade}, {"B"}},
        {"the map after a visit that found the blade", "0", "1", {kMap}, {"M"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetState("EBFindMap", c.mapFoundBefore);
        SetState("EBFindBlade", c.bladeFoundBefore);
        CElBibliotheque* library = Open();
        ASSERT_NE(library, nullptr);
        Ready(library);
        for (size_t i = 0; i < c.clicks.size(); ++i)
            EXPECT_EQ(ClickAt(library, c.clicks[i]), c.words[i]) << i;
        EXPECT_EQ(Key("EBFindMap"), "1");
        EXPECT_EQ(Key("EBFindBlade"), "1");
        Leave();
    }
}

TEST_F(ElBibliotheque, WithBothFoundEachLaterVisitOpensWithTheWayToTheEaselUntilItIsClean)
{
    const struct {
        const char* name;
        const char* mapFound;
        const char* bladeFound;
        const char* restored;
        const char* firstTick;
    } cases[] = {
        {"both found, the easel not clean", "1", "1", "0", "T"},
        {"only the map found", "1", "0", "0", "-"},
        {"only the blade found", "0", "1", "0", "-"},
        {"the easel clean", "1", "1", "1", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetState("EBFirstDialog", "1");
        SetState("EBFindMap", c.mapFound);
        SetState("EBFindBlade", c.bladeFound);
        SetState("EBRestauratorFinished", c.restored);
        CElBibliotheque* library = Open();
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(Tick(library), c.firstTick);
        // Once a visit: their close leads to the easel.
        EXPECT_EQ(Tick(library), "-");
        Leave();
    }

    // The visit that finds them has only the words of the find.
    SetState("EBFirstDialog", "1");
    SetState("EBFindMap", "0");
    SetState("EBFindBlade", "0");
    SetState("EBRestauratorFinished", "0");
    CElBibliotheque* library = Open();
    ASSERT_NE(library, nullptr);
    Ready(library);
    EXPECT_EQ(ClickAt(library, kBlade), "-");
    EXPECT_EQ(ClickAt(library, kMap), "M");
    EXPECT_EQ(Tick(library), "-");
}

TEST_F(ElBibliotheque, OnlyTheFirstMapInPlayCounts)
{
    CElBibliotheque* library = Open(true);
    ASSERT_NE(library, nullptr);
    Ready(library);
    EXPECT_EQ(ClickAt(library, kOldMap), "-");
    EXPECT_EQ(Key("EBFindMap"), "0");
    EXPECT_EQ(ClickAt(library, kMap), "N");
    EXPECT_EQ(ClickAt(library, kSecondMap), "-");
    EXPECT_EQ(ClickAt(library, kBlade), "B");
}

TEST_F(ElBibliotheque, TheClosingWordsWaitForTheRestorerAndTheHuntAndTheMovieFollowsTheTickAfter)
{
    const struct {
        const char* name;
        const char* started;
        const char* restored;
        const char* finishedBefore;
        bool itemsLeft;
        std::vector<std::string> ticks;
        const char* finishedAfter;
    } cases[] = {
        {"first visit, all done", "0", "1", "0", false, {"SE", "move_south_america", "-"}, "1"},
        {"the restorer not yet done", "1", "0", "0", false, {"-", "-"}, "0"},
        {"things left to find", "1", "1", "0", true, {"-", "-"}, "0"},
        {"a visit after the end", "1", "1", "1", false, {"move_south_america", "-"}, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetState("EBFirstDialog", c.started);
        SetState("EBRestauratorFinished", c.restored);
        SetState("EBSceneFinished", c.finishedBefore);
        CElBibliotheque* library = Open(false, c.itemsLeft);
        ASSERT_NE(library, nullptr);
        for (size_t i = 0; i < c.ticks.size(); ++i)
            EXPECT_EQ(Tick(library), c.ticks[i]) << i;
        EXPECT_EQ(Key("EBSceneFinished"), c.finishedAfter);
        Leave();
    }
    // The restorer done while the library is up: the words on the next tick.
    SetState("EBFirstDialog", "1");
    SetState("EBRestauratorFinished", "0");
    SetState("EBSceneFinished", "0");
    CElBibliotheque* library = Open(false, false);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(Tick(library), "-");
    SetState("EBRestauratorFinished", "1");
    EXPECT_EQ(Tick(library), "E");
    EXPECT_EQ(Key("EBSceneFinished"), "0");
    EXPECT_EQ(Tick(library), "move_south_america");
}

TEST_F(ElBibliotheque, AVisitPlaysItsLoopsAndLeavingAFinishedLibraryDeletesItsScene)
{
    const struct {
        bool preload;
        const char* finished;
        const char* played;
        bool deleted;
    } cases[] = {
        {false, "1", "bgeffect1 park2", true},
        {false, "0", "bgeffect1 park2", false},
        {true, "1", "park2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.preload ? "preload, " : "") + c.finished);
        SetState("EBSceneFinished", c.finished);
        SetState("ChapterID", "0");
        std::string played;
        EXPECT_EQ(ScenarioGoesWithTheWindow(10010, c.preload,
                                            [&] {
                                                CElBibliotheque* library = Open();
                                                played = library ? Played(library) : "";
                                                return library != nullptr;
                                            }),
                  c.deleted);
        EXPECT_EQ(played, c.played);
        EXPECT_EQ(Key("ChapterID"), "1");
    }
    // A press passes on to the window under the library.
    TPressCounter* counter = AddPressCounter();
    ASSERT_NE(Open(), nullptr);
    Click(128, 150);
    EXPECT_EQ(counter->presses, 1);
}

}  // namespace
