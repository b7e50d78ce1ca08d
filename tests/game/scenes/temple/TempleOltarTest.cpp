// The temples' altars on the scene kit: the item map once the hunt is done
// and the hand-over to the small altar on the tick after it, the diary's
// pick that gives the map piece, the opening once the small altar is solved
// and its words for the last of the four, what leaving deletes, and each
// temple's names.

#include <array>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/temple/TempleOltar.h"
#include "game/shell/GameMain.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

// Drives a temple altar scene tick by tick and checks what can be seen from outside: script texts
// sent, sounds played, state keys, carried items and overlay calls. A test sets its state keys
// first, lets Open build a Lua table and load the scene from it, then calls OnTimer and reads the
// results. State keys and the inventory outlive one opened altar, so loops over cases write their
// keys again and end with Leave, clearing the inventory where a piece may remain. The closing
// parameterized test runs the same path for four temples.
constexpr const char* kItemMap = "DisplayDialog{'scripts/item_map.lua',type='oltarwin_04'};";
constexpr const char* kSwap = "SwapToModal('scripts/air_temple_mini.lua')";
// SetUp puts these at "0" rather than leaving them unset, because an unset small altar key holds
// back the hand-over, as the last case of the first test shows.
constexpr const char* kKeys[] = {"AirTempleFinished", "AirTempleMiniFinished", "AirTempleAnimFinished"};

class TempleOltar : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        AddPicture("images/sprites/disc.png", 20, 20, 0xFFC08040u);
        // Gives images/skull_000.png to images/skull_002.png, which fit the 'images/skull_' prefix
        // in Open's table and its default of three frames.
        for (int frame = 0; frame < 3; ++frame)
            AddPicture("images/skull_00" + std::to_string(frame) + ".png", 20, 20, 0xFF808080u);
        AddSounds(std::array{"wind", "open"});
        for (const char* key : kKeys)
            SetState(key, "0");
    }

    // An item row: 20 pixels square at (x, 20).
    static std::string Item(const std::string& name, int x, int state, const std::string& action = "")
    {
        // The action stands in double quotes so that script calls with single-quoted arguments,
        // such as showComix('ProfDiary2'), fit inside it. The trailing comma lets rows be joined
        // with a plain +.
        return "'" + name + "', '', " + std::to_string(x) + ", 20, 'disc', 0, " + std::to_string(state) + ", 1, \"" +
               action + "\", '', '', '', ";
    }

    // The altar of the window type with its items, its opening "skull" of
    // that many frames (none for 0), its sounds and its comic (body "C";
    // "L" when it is the last of the four to open).
    CTempleOltar* Open(const std::string& items, int skullFrames = 3, const std::string& type = "air_templewindow",
                       int id = 10024)
    {
        // The table ends in a comma so that the optional specialanims entry can be appended. The
        // two sound files are the names SetUp registers, and the two comic variables carry
        // different bodies, so a test can tell from the text which one was shown.
        std::string table = "scenarioID = " + std::to_string(id) +
                            ", scenario_BgEffect_List = { 'bgeff', 'audio/wind.ogg', 'OpenEff', 'audio/open.ogg' },"
                            "scenario_variables = { " +
                            TextBoxVariable("comicswindow", "C") + TextBoxVariable("comicswindowLast", "L") +
                            "}, ItemList = { " + items + "},";
        if (skullFrames > 0)
            table += "specialanims = { 'skull', 'images/skull_', 100, 20, " + std::to_string(skullFrames) +
                     ", 0, 0, 0, 0, 0 },";
        return OpenScene<CTempleOltar>(type, table);
    }
};

// The hand-over takes two ticks: the first sends the item map and changes nothing else, the second
// sends the swap, sets the key to "1" and takes the piece away. A running flight, an item left or
// an unset small altar key holds back both steps.
TEST_F(TempleOltar, TheDoneHuntShowsTheMapPieceThenHandsOverOnTheNextTick)
{
    // Each tick: the texts run, "AirTempleFinished", and whether the map
    // piece is still carried.
    const struct {
        // Only names the case in failure output.
        const char* name;
        bool itemLeft;
        bool overlay;
        bool flight;
        const char* smallAltar;
        std::vector<std::string> ticks;
    } cases[] = {
        {"done", false, true, false, "0", {std::string(kItemMap) + " 0 carried", std::string(kSwap) + " 1 gone"}},
        {"no overlay: the count alone",
         false,
         false,
         false,
         "0",
         {std::string(kItemMap) + " 0 carried", std::string(kSwap) + " 1 gone"}},
        {"the last flight still runs", false, true, true, "0", {" 0 carried", " 0 carried", " 0 carried"}},
        {"an item left", true, true, false, "0", {" 0 carried", " 0 carried"}},
        {"small altar's key unset", false, true, false, "", {" 0 carried", " 0 carried"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetState("AirTempleFinished", "0");
        SetState("AirTempleMiniFinished", c.smallAltar);
        SetOverlay(c.overlay);
        SetFlight(c.flight);
        Carry("oltarwin_04");
        // With no items the hunt counts as done from the start, found and total both being zero.
        // One cup in state 3 keeps it open.
        CTempleOltar* altar = Open(c.itemLeft ? Item("cup", 20, 3) : "");
        ASSERT_NE(altar, nullptr);
        for (const std::string& expected : c.ticks) {
            altar->OnTimer();
            const bool carried = Game().FindInventoryItem("oltarwin_04") != nullptr;
            // Take also empties the record, so a tick is compared with its own texts only. The
            // first tick of "done" gives the item map followed by " 0 carried".
            EXPECT_EQ(texts.Take() + " " + Key("AirTempleFinished") + (carried ? " carried" : " gone"), expected);
        }
        // The cases without a hand-over still hold the piece here, and it would otherwise be
        // carried into the next case.
        Game().ClearInventory();
        Leave();
    }
}

TEST_F(TempleOltar, TheHandOverLeavesTheScreenWithinTheAltarsTick)
{
    // Replaces the script's file reader with one that only notes the requested name, so the swap
    // can run without loading the small altar.
    Run("function ReadFile(f) gRead = f end");
    // Texts are now run as well as recorded, which is what makes the swap take effect. Two idle
    // steps of 16 follow, one for the item map and one for the swap.
    texts.forward = true;
    ASSERT_NE(Open(""), nullptr);
    Idle(16);
    Idle(16);
    EXPECT_EQ(texts.Take(), std::string(kItemMap) + " | " + kSwap);
    EXPECT_EQ(Global("gRead"), "scripts/air_temple_mini.lua");
    EXPECT_EQ(FindWindow("scene"), nullptr);
    // The small altar's return finds the scene as it was.
    EXPECT_NE(Game().FindLoadedScenario(10024), nullptr);
}

// The piece is given only when the picked item is in state 5 and its action contains
// showComix('ProfDiary2'). Other calls may stand before it, but a shorter name or different letter
// case does not match.
TEST_F(TempleOltar, TheDiarysPickGivesTheMapPiece)
{
    const struct {
        int state;
        const char* action;
        bool given;
    } cases[] = {
        {5, "showComix('ProfDiary2')", true},  {5, "note('x') showComix('ProfDiary2')", true},
        {3, "showComix('ProfDiary2')", false}, {5, "showComix('ProfDiary')", false},
        {5, "showComix('profdiary2')", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " " + c.action);
        // The cup is never clicked and keeps the hunt unfinished, so the hand-over cannot take the
        // piece away before it is checked.
        CTempleOltar* altar = Open(Item("diary", 20, c.state, c.action) + Item("cup", 100, 3));
        ASSERT_NE(altar, nullptr);
        altar->OnTimer();
        DrawWindows();
        // The diary covers 20 to 40 on both axes, so (30, 30) is its middle and well clear of the
        // cup at x 100.
        Click(30, 30);
        const CGameItem* piece = Game().FindInventoryItem("oltarwin_04");
        ASSERT_EQ(piece != nullptr, c.given);
        if (piece) {
            EXPECT_EQ(std::string(piece->spriteName.CStr()), "research_areawindow/oltarwin_04");
            EXPECT_EQ(std::string(piece->effect.CStr()), "oltarwin_04");
            EXPECT_EQ(std::string(piece->inventorySpriteName.CStr()), "research_areawindow/oltarwin_04");
            // The piece is a new inventory item that belongs to no scene item list, unlike the
            // diary that was clicked.
            EXPECT_EQ(piece->owner, nullptr);
        }
        // The pick itself went on as any other.
        EXPECT_EQ(altar->GetScenario()->FindItem("diary", -1)->inScene, 0);
        Game().ClearInventory();
        Leave();
    }
}

// The opening advances one frame a tick. With three frames, ticks 1 and 2 show no text and leave
// the key at "0"; tick 3 shows the comic and sets it to "1". Without an opening neither happens,
// though the opening sound still plays on the first tick.
TEST_F(TempleOltar, TheSolvedSmallAltarOpensTheAltarAndItsLastFrameShowsTheComic)
{
    // With an item still to find: the hunt does not matter any more.
    const struct {
        const char* name;
        int skullFrames;
        int comicTick;  // 0: never within the ticks
    } cases[] = {
        {"three frames", 3, 3},
        {"one frame", 1, 1},
        {"no opening", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetState("AirTempleMiniFinished", "1");
        // An earlier case has already set this to "1", so it must go back to "0" before the altar
        // opens.
        SetState("AirTempleAnimFinished", "0");
        CTempleOltar* altar = Open(Item("cup", 20, 3), c.skullFrames);
        ASSERT_NE(altar, nullptr);
        EXPECT_EQ(Played(altar), "bgeff");
        for (int tick = 1; tick <= 5; ++tick) {
            altar->OnTimer();
            const bool comic = tick == c.comicTick;
            EXPECT_EQ(texts.Take(), comic ? TextBoxDialog("C") : "") << "tick " << tick;
            EXPECT_EQ(Key("AirTempleAnimFinished"), c.comicTick != 0 && tick >= c.comicTick ? "1" : "0")
                << "tick " << tick;
            if (tick == 1) {
                EXPECT_EQ(Played(altar), "OpenEff");
            }
        }
        // Played reports what started since it was last asked, so an empty answer proves that the
        // opening sound did not start again on ticks 2 to 5.
        EXPECT_EQ(Played(altar), "");
        Leave();
    }
}

// The opening's words tell whether the crystals are all found: only the
// last of the four temples to open sends the player to the great temple.
TEST_F(TempleOltar, TheOpeningsWordsSayWhetherItWasTheLastOfTheFour)
{
    const char* const others[] = {"EarthTempleAnimFinished", "FireTempleAnimFinished", "WaterTempleAnimFinished"};
    const struct {
        // Position in the string matches position in others: "110" means earth and fire opened,
        // water not.
        const char* opened;  // one letter each of the others, '1' opened
        const char* words;
    } cases[] = {{"000", "C"}, {"110", "C"}, {"011", "C"}, {"111", "L"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opened);
        for (size_t other = 0; other < std::size(others); ++other)
            SetState(others[other], c.opened[other] == '1' ? "1" : "0");
        SetState("AirTempleMiniFinished", "1");
        SetState("AirTempleAnimFinished", "0");
        // A single frame brings the words on the very first tick.
        CTempleOltar* altar = Open(Item("cup", 20, 3), 1);
        ASSERT_NE(altar, nullptr);
        altar->OnTimer();
        EXPECT_EQ(texts.Take(), TextBoxDialog(c.words));
        Leave();
    }
}

// The first tick runs without an overlay and must not use up the start. The second starts both
// effects, and the third adds no calls, so they start once only.
TEST_F(TempleOltar, TheTwoEffectsStartOnceTheOverlayIsThere)
{
    CTempleOltar* altar = Open(Item("cup", 20, 3));
    ASSERT_NE(altar, nullptr);
    altar->OnTimer();
    SetOverlay(true);
    altar->OnTimer();
    altar->OnTimer();
    EXPECT_EQ(Overlay()->calls, (std::vector<std::string>{"point 450,350", "reset PowderLeftParticle 0 0",
                                                          "point 300,300", "reset PorLeftParticle4 0 0"}));
}

TEST_F(TempleOltar, LeavingDeletesTheSceneOnlyOnceTheOpeningWasSeen)
{
    // The first callback writes the helper's value to the key that decides deletion; the second
    // opens the altar and reports whether that worked.
    ExpectScenarioGoesOnceFinished(
        10024, [&](const char* finished) { SetState("AirTempleAnimFinished", finished); },
        [&] { return Open(Item("cup", 20, 3)) != nullptr; });
}

// Each temple's altar under its own names.
struct TMemberRow {
    const char* type;
    const char* className;
    int32_t screenId;
    const char* piece;
    // Start of the temple's state keys, so "Earth" gives EarthTempleFinished, and also the name of
    // the test instance.
    const char* prefix;
    const char* miniScript;
};

// GoogleTest finds this through the row's namespace and prints the class name instead of raw
// bytes.
void PrintTo(const TMemberRow& row, std::ostream* out) { *out << row.className; }

// The base fixture has no parameter of its own, so the interface is added here and the helpers are
// kept.
class TempleOltarMembers : public TempleOltar, public testing::WithParamInterface<TMemberRow> {};

TEST_P(TempleOltarMembers, PlaysItsTempleUnderItsOwnNames)
{
    const TMemberRow& row = GetParam();
    const std::string prefix = row.prefix;
    const std::string piece = row.piece;
    // SetUp resets only the air temple's keys, so the row's own keys are reset here, before the
    // altar opens.
    for (const char* key : {"TempleFinished", "TempleMiniFinished", "TempleAnimFinished"})
        SetState((prefix + key).c_str(), "0");

    CTempleOltar* altar = Open(Item("diary", 20, 5, "showComix('ProfDiary2')"), 1, row.type, row.screenId);
    ASSERT_NE(altar, nullptr);
    EXPECT_EQ(std::string(altar->GetClassName()), row.className);
    EXPECT_EQ(Game().GetActualScreen(), row.screenId);
    altar->OnTimer();
    DrawWindows();
    Click(30, 30);
    const CGameItem* given = Game().FindInventoryItem(row.piece);
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(std::string(given->spriteName.CStr()), "research_areawindow/" + piece);

    // Ends the hunt by making the counts equal, so the next tick shows the item map and the one
    // after it hands over.
    altar->GetScenario()->mFoundCount = altar->GetScenario()->mHuntTotal;
    altar->OnTimer();
    EXPECT_EQ(texts.Take(), "DisplayDialog{'scripts/item_map.lua',type='" + piece + "'};");
    altar->OnTimer();
    EXPECT_EQ(texts.Take(), std::string("SwapToModal('") + row.miniScript + "')");
    EXPECT_EQ(Key((prefix + "TempleFinished").c_str()), "1");
    EXPECT_EQ(Game().FindInventoryItem(row.piece), nullptr);
    Leave();

    SetState((prefix + "TempleMiniFinished").c_str(), "1");
    // No items means a done hunt again, yet only the comic appears: the solved small altar decides
    // what the tick does.
    altar = Open("", 1, row.type, row.screenId);
    ASSERT_NE(altar, nullptr);
    altar->OnTimer();
    EXPECT_EQ(texts.Take(), TextBoxDialog("C"));
    EXPECT_EQ(Key((prefix + "TempleAnimFinished").c_str()), "1");
}

// Screen numbers do not follow the order of the pieces: fire is 10023 with oltarwin_02, water
// 10022 with oltarwin_03.
INSTANTIATE_TEST_SUITE_P(Temples, TempleOltarMembers,
                         testing::Values(TMemberRow{"earth_templewindow", "CEarthTempleOltar", 10021, "oltarwin_01",
                                                    "Earth", "scripts/earth_temple_mini.lua"},
                                         TMemberRow{"fire_templewindow", "CFireTempleOltar", 10023, "oltarwin_02",
                                                    "Fire", "scripts/fire_temple_mini.lua"},
                                         TMemberRow{"water_templewindow", "CWaterTempleOltar", 10022, "oltarwin_03",
                                                    "Water", "scripts/water_temple_mini.lua"},
                                         TMemberRow{"air_templewindow", "CAirTempleOltar", 10024, "oltarwin_04", "Air",
                                                    "scripts/air_temple_mini.lua"}),
                         [](const testing::TestParamInfo<TMemberRow>& info) { return std::string(info.param.prefix); });

}  // namespace
