// The content a player relies on, over every scene table the game ships:
// each screen of the screen table opened as the maps open it, one
// test a screen, and each scene table it makes set beside the scenario the
// game loaded from it, through the content rules
// (tools/contentcheck/SceneContentRules: findable items in the play area,
// with list pictures of their own, not mostly under other listed items,
// each with a solid area a click finds, partly hidden, no bare line art;
// box items and places in the play area) and the content
// checker's scene stage (SceneTableCheck: nothing the table names is
// missing). A screen without a scene table (the menu, the maps, the
// mini-games so far) has nothing to break. Across the screens no scene's
// name begins another's. The rules also run on a small table of planted
// faults over pictures made here.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/files/MemoryFile.h"
#include "core/files/VirtualFiles.h"
#include "core/script/LuaTable.h"
#include "core/windows/Window.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "core/windows/WindowStyle.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "game/shell/ScreenTable.h"
#include "lua/lauxlib.h"
#include "lua/lua.h"
#include "tests/assets/support/GameScreenFixture.h"
#include "tests/core/support/ImageWriters.h"
#include "tools/contentcheck/SceneContentRules.h"
#include "tools/contentcheck/SceneTableCheck.h"

namespace {

struct TGameScreen {
    int32_t id;
    std::string script;
};

// The screen's id in a test's description.
void PrintTo(const TGameScreen& screen, std::ostream* out) { *out << screen.id; }

// The game's screens that have a script, from the screen table.
std::vector<TGameScreen> GameScreens()
{
    std::vector<TGameScreen> screens;
    for (const TScreenRow& screen : ScreenRows())
        if (screen.script)
            screens.push_back({screen.id, screen.script});
    return screens;
}

// "storageroom_10007" of "scripts/storageroom.lua"; the main menu (-1) by
// its script alone.
std::string TestName(const testing::TestParamInfo<TGameScreen>& info)
{
    const std::string& path = info.param.script;
    const size_t slash = path.rfind('/') + 1;
    const std::string name = path.substr(slash, path.rfind('.') - slash);
    return info.param.id > 0 ? name + "_" + std::to_string(info.param.id) : name;
}

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

class SceneContent : public GameScreenFixture {
protected:
    // A scene table a screen made, with the scenario the game loaded from it.
    struct TSceneTable {
        std::unique_ptr<TLuaTable> table;
        CGameScenario* scenario;
    };

    void SetUp() override
    {
        GameScreenFixture::SetUp();
        // Each window table with a scene id, as its window is made.
        Run("gSceneTables = {} "
            "function Creating( name, t ) "
            "  if t.scenarioID then table.insert( gSceneTables, t ) end "
            "end");
    }

    // Opens the screen and answers its scene tables; mLoaderLog and mPlace
    // become the log its opening wrote and "file:line" of its first table.
    std::vector<TSceneTable> Open(const TGameScreen& screen)
    {
        const size_t logLength = Log().size();
        SwitchTo(screen.id);
        mLoaderLog = LogLinesSince(logLength);
        mPlace = TSceneTableCheck::TablePlace(screen.script, BuiltText(screen.script));
        lua_State* L = Manager().GetScript()->GetState();
        lua_pushstring(L, "gSceneTables");
        lua_gettable(L, LUA_GLOBALSINDEX);
        TLuaTable list(L);
        std::vector<TSceneTable> tables;
        for (int i = 1; i <= list.GetCount(); ++i) {
            std::unique_ptr<TLuaTable> table(list.GetTableAt(i));
            if (!table)
                continue;
            CGameScenario* scenario = Game().FindLoadedScenario(TWindowStyle(table.get()).GetInt("scenarioID", 0));
            if (scenario)
                tables.push_back({std::move(table), scenario});
            else
                ADD_FAILURE() << mPlace << ": no scenario was loaded from the table";
        }
        Run("gSceneTables = {}");
        return tables;
    }

    // Where the open screen shows its scene: right of a hidden-object
    // scene's panel, above a mini-game's bar, the whole screen for the
    // finale, which has neither. Empty for another screen with neither.
    std::optional<TRect> PlayArea(int32_t screen)
    {
        TRect area(0, 0, kWidth, kHeight);
        if (FindScreenRow(screen)->kind == TScreenKind::Finale)
            return area;
        TWindow* panel = FindInTopModal("GameMenu");
        // The bar's window spans the screen; its picture is where it lies.
        TWindow* bar = FindInTopModal("MiniGameBarPicture");
        if (panel)
            area.left = panel->GetScreenRect().right;
        if (bar)
            area.bottom = bar->GetScreenRect().top;
        return panel || bar ? std::optional<TRect>(area) : std::nullopt;
    }

    std::vector<std::string> mLoaderLog;
    std::string mPlace;
};

class SceneContentRules : public SceneContent, public testing::WithParamInterface<TGameScreen> {};

// The search's rules every screen keeps, stand-ins included.
TEST_P(SceneContentRules, Hold)
{
    TSceneTableCheck tableCheck;
    std::vector<std::string> broken;
    for (const TSceneTable& scene : Open(GetParam())) {
        tableCheck.Check(TWindowStyle(scene.table.get()), *scene.scenario, mPlace, mLoaderLog);
        const std::optional<TRect> playArea = PlayArea(GetParam().id);
        if (!playArea) {
            ADD_FAILURE() << mPlace << ": a scene table on a screen with neither a scene's panel nor a mini-game's bar";
            continue;
        }
        for (const std::string& complaint : TSceneContentRules::Check(*scene.scenario, *playArea))
            broken.push_back(complaint);
    }
    EXPECT_EQ(Lines(tableCheck.Complaints()) + Lines(broken), "");
}

INSTANTIATE_TEST_SUITE_P(SceneContent, SceneContentRules, testing::ValuesIn(GameScreens()), TestName);

TEST_F(SceneContent, NoSceneNameBeginsAnother)
{
    TSceneTableCheck names;
    int tables = 0;
    for (const TGameScreen& screen : GameScreens()) {
        for (const TSceneTable& scene : Open(screen)) {
            names.AddScene(*scene.scenario, mPlace);
            ++tables;
        }
    }
    names.CheckNames();
    // Every scene screen has its table.
    EXPECT_GE(tables, 25);
    EXPECT_EQ(Lines(names.Complaints()), "");
}

// Pictures made here, as memory files of the names the scene loader asks
// for, under the scene "zzrules".
class SceneContentFaults : public SceneContent {
protected:
    void TearDown() override
    {
        for (const std::string& name : mNames)
            EraseFileName(name.c_str());
        SceneContent::TearDown();
    }

    // A picture of the size with the alpha given at each pixel.
    void AddPicture(const std::string& name, uint32_t width, uint32_t height,
                    const std::function<uint8_t(uint32_t x, uint32_t y)>& alpha)
    {
        mFiles.push_back(std::make_unique<std::string>(WriteArgbPng(
            width, height, [&](uint32_t x, uint32_t y) { return uint32_t(alpha(x, y)) << 24 | 0x806040u; })));
        mNames.push_back(name);
        RegisterMemoryFile(name.c_str(), mFiles.back()->data(), mFiles.back()->size());
    }

    // A picture of the size, opaque but for its left half's alpha.
    void AddPicture(const std::string& name, uint32_t width, uint32_t height, uint8_t leftHalfAlpha = 255)
    {
        AddPicture(name, width, height,
                   [=](uint32_t x, uint32_t) { return x < width / 2 ? leftHalfAlpha : uint8_t(255); });
    }

    // The table loaded as a preload loads it (the game busy, so that its
    // flags stay).
    void Load(CGameScenario& scenario, const std::string& table)
    {
        lua_State* L = Manager().GetScript()->GetState();
        ASSERT_EQ(luaL_loadbuffer(L, ("return " + table).c_str(), table.size() + 7, "table"), 0);
        ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0);
        TLuaTable handle(L);
        Game().BeginBusy();
        scenario.Load(TWindowStyle(&handle));
        Game().EndBusy();
    }

private:
    std::vector<std::string> mNames;
    std::vector<std::unique_ptr<std::string>> mFiles;
};

TEST_F(SceneContentFaults, EachBrokenRuleNamesTheSceneAndTheItem)
{
    AddPicture("images/sprites/zzrules/square.png", 44, 44);
    AddPicture("images/sprites/zzrules/ring.png", 44, 44);
    AddPicture("images/sprites/zzrules/bead.png", 30, 30);
    AddPicture("images/sprites/zzrules/quill.png", 62, 36);
    // Its left half too faint to take a click.
    AddPicture("images/sprites/zzrules/vase.png", 40, 40, 10);
    // Drawn in lines two pixels wide: an outline with a cross in it.
    AddPicture("images/sprites/zzrules/frame.png", 80, 80, [](uint32_t x, uint32_t y) {
        const bool line = x < 2 || y < 2 || x >= 78 || y >= 78 || x == y || x + 1 == y || x + y == 79 || x + y == 78;
        return uint8_t(line ? 255 : 0);
    });
    AddPicture("images/sprites/zzrules/board.png", 60, 60);
    // The foreground: a shelf's edge over the rows 100 to 111.
    AddPicture("images/backgrounds/zzrules/front.png", 1024, 768,
               [](uint32_t, uint32_t y) { return uint8_t(y >= 100 && y < 112 ? 255 : 0); });
    // The list pictures, none for the ring.
    for (const char* item : {"square", "board", "bead", "quill", "vase", "frame"})
        AddPicture("images/listsprites/zzrules/" + std::string(item) + ".png", 50, 50);
    CGameScenario scenario;
    // name, text, x, y, sprite, layer, state, in scene, action, big
    // picture, dialog text, inventory picture. The shelf's edge hides the
    // top twelve rows of each item at y 100, more than a quarter of a 44 px
    // square; the lid, kept out of the lists, lies over more than half of
    // the drum.
    Load(scenario, "{ scenarioID = 19995, scenario_Name = 'zzrules',"
                   "  BGlayers = { 1, 'images/backgrounds/zzrules/front', 0, 0 },"
                   "  useable_place = { 100, 50, 150, 90, 'door', 'glow', '', '', 0 },"
                   "  ItemList = {"
                   "    'lamp', '', 240, 300, 'zzrules/square', 0, 3, 1, '', '', '', '',"
                   "    'coin', '', 180, 100, 'zzrules/square', 0, 3, 1, '', '', '', '',"
                   "    'coin_shd', '', 100, 100, 'zzrules/square', 0, 0, 1, '', '', '', '',"
                   "    'crate', '', 0, 0, 'zzrules/square', 0, 99, 1, '', '', '', '',"
                   "    'bead', '', 400, 100, 'zzrules/bead', 0, 3, 1, '', '', '', '',"
                   "    'quill', '', 500, 100, 'zzrules/quill', 0, 3, 1, '', '', '', '',"
                   "    'ring', '', 600, 100, 'zzrules/ring', 0, 3, 1, '', '', '', '',"
                   "    'globe', '', 704, 100, 'zzrules/square', 1, 3, 1, '', '', '', '',"
                   "    'teapot', '', 700, 100, 'zzrules/square', 0, 3, 1, '', '', '', '',"
                   "    'clock', '', 300, 300, 'zzrules/board', 0, 1, 1, '', '', '', '',"
                   "    'vase', '', 300, 300, 'zzrules/vase', 0, 1, 1, '', '', '', '',"
                   "    'frame', '', 800, 100, 'zzrules/frame', 0, 1, 1, '', '', '', '',"
                   "    'drum', '', 400, 400, 'zzrules/board', 0, 1, 1, '', '', '', '',"
                   "    'lid', '', 400, 428, 'zzrules/board', 0, 99, 1, '', '', '', '',"
                   "    'tray', '', 700, 640, 'zzrules/square', 0, 2, 1, '', '', '', '',"
                   "    'drawer', '', 1000, 700, 'zzrules/square', 0, 10, 1, '', '', '', '' } }");
    // The shadow and the scene object are no findable items; the quill
    // (62 x 36, a third hidden) keeps a clickable area as large as a 35 px
    // square; the clock keeps more than half of its pixels clear of the
    // vase, whose faint half takes no click, though the vase hides too
    // little of it, and the teapot lies under the globe of the layer above,
    // though listed after it. The lamp, the vase, the tray and the globe
    // (over the foreground) lie in plain view; the teapot and the drum,
    // under the lid, lie buried.
    const std::string search =
        "zzrules lamp: in plain view (0% of its solid pixels covered, at least 25%)\n"
        "zzrules bead: a solid area a click finds of 540 px, less than 35 x 35\n"
        "zzrules globe: in plain view (0% of its solid pixels covered, at least 25%)\n"
        "zzrules teapot: a solid area a click finds of 128 px, less than 35 x 35\n"
        "zzrules teapot: buried (93% of its solid pixels covered, at most 50%)\n"
        "zzrules teapot: more than half under listed items drawn over it (90% of its solid pixels, under globe)\n"
        "zzrules clock: in plain view (22% of its solid pixels covered, at least 25%)\n"
        "zzrules vase: a solid area a click finds of 800 px, less than 35 x 35\n"
        "zzrules vase: in plain view (0% of its solid pixels covered, at least 25%)\n"
        "zzrules frame: a solid area a click finds of 685 px, less than 35 x 35\n"
        "zzrules frame: bare line art (0% of its solid pixels filled, at least 33%)\n"
        "zzrules drum: buried (53% of its solid pixels covered, at most 50%)\n"
        "zzrules tray: in plain view (0% of its solid pixels covered, at least 25%)\n";
    EXPECT_EQ(Lines(TSceneContentRules::Check(scenario, TRect(192, 0, 1024, 768))),
              "zzrules coin: outside the play area (x 180 < 192)\n"
              "zzrules ring: no list picture of its own (\"images/listsprites/zzrules/ring\")\n"
              "zzrules box item drawer: outside the play area (right 1044 > 1024)\n" +
                  search + "zzrules place door: outside the play area (x 100 < 192)\n");
    // A mini-game's play area ends at its bar.
    EXPECT_EQ(Lines(TSceneContentRules::Check(scenario, TRect(0, 0, 1024, 660))),
              "zzrules ring: no list picture of its own (\"images/listsprites/zzrules/ring\")\n"
              "zzrules tray: outside the play area (bottom 684 > 660)\n"
              "zzrules box item drawer: outside the play area (right 1044 > 1024, bottom 744 > 660)\n" +
                  search);
}

}  // namespace
