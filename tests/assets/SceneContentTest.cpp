// The content a player relies on, over every scene table the game ships:
// each screen of the screen catalogue opened as the maps open it, one
// test a screen, and each scene table it makes set beside the scenario the
// game loaded from it, through the content rules
// (tools/contentcheck/SceneContentRules: findable items in the play area,
// large enough, with list pictures of their own, not mostly under other
// listed items; box items and places in the play area) and the content
// checker's scene stage (SceneTableCheck: nothing the table names is
// missing). A screen without a scene table (the menu, the maps, the
// mini-games so far) has nothing to break. Across the screens no scene's
// name begins another's. The rules also run on a small table of planted
// faults over pictures made here.

#include <cstdint>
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
#include "game/app/ScreenCatalogue.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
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

// The game's screens that have a script, from the screen catalogue.
std::vector<TGameScreen> GameScreens()
{
    std::vector<TGameScreen> screens;
    for (const TScreenEntry& screen : GetScreenCatalogue())
        if (!screen.Script().empty())
            screens.push_back({screen.id, screen.Script()});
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
    // scene's panel, above a mini-game's bar. Empty with neither.
    std::optional<TRect> PlayArea()
    {
        TRect area(0, 0, kWidth, kHeight);
        TWindow* panel = FindInTopModal("GameMenu");
        TWindow* bar = FindInTopModal("MiniGameMenu");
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

TEST_P(SceneContentRules, Hold)
{
    TSceneTableCheck tableCheck;
    std::vector<std::string> broken;
    for (const TSceneTable& scene : Open(GetParam())) {
        tableCheck.Check(TWindowStyle(scene.table.get()), *scene.scenario, mPlace, mLoaderLog);
        const std::optional<TRect> playArea = PlayArea();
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

    // A picture of the size, opaque but for its left half's alpha.
    void AddPicture(const std::string& name, uint32_t width, uint32_t height, uint8_t leftHalfAlpha = 255)
    {
        TPngSpec spec;
        spec.width = width;
        spec.height = height;
        spec.colorType = PNG_COLOR_TYPE_RGBA;
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                spec.rows.insert(spec.rows.end(), {0x80, 0x60, 0x40, x < width / 2 ? leftHalfAlpha : uint8_t(255)});
        mFiles.push_back(std::make_unique<std::string>(WritePng(spec)));
        mNames.push_back(name);
        RegisterMemoryFile(name.c_str(), mFiles.back()->data(), mFiles.back()->size());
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
    AddPicture("images/sprites/zzrules/square.png", 40, 40);
    AddPicture("images/sprites/zzrules/ring.png", 40, 40);
    AddPicture("images/sprites/zzrules/bead.png", 30, 30);
    AddPicture("images/sprites/zzrules/quill.png", 62, 30);
    // Its left half too faint to take a click.
    AddPicture("images/sprites/zzrules/vase.png", 40, 40, 10);
    // The list pictures, none for the ring.
    for (const char* item : {"square", "bead", "quill", "vase"})
        AddPicture("images/listsprites/zzrules/" + std::string(item) + ".png", 50, 50);
    CGameScenario scenario;
    // name, text, x, y, sprite, layer, state, in scene, action, big
    // picture, dialog text, inventory picture
    Load(scenario, "{ scenarioID = 19995, scenario_Name = 'zzrules',"
                   "  useable_place = { 100, 50, 150, 90, 'door', 'glow', '', '', 0 },"
                   "  ItemList = {"
                   "    'lamp', '', 300, 100, 'zzrules/square', 0, 3, 1, '', '', '', '',"
                   "    'coin', '', 180, 100, 'zzrules/square', 0, 3, 1, '', '', '', '',"
                   "    'coin_shd', '', 100, 100, 'zzrules/square', 0, 0, 1, '', '', '', '',"
                   "    'crate', '', 0, 0, 'zzrules/square', 0, 99, 1, '', '', '', '',"
                   "    'bead', '', 400, 100, 'zzrules/bead', 0, 3, 1, '', '', '', '',"
                   "    'quill', '', 500, 100, 'zzrules/quill', 0, 3, 1, '', '', '', '',"
                   "    'ring', '', 600, 100, 'zzrules/ring', 0, 3, 1, '', '', '', '',"
                   "    'globe', '', 704, 100, 'zzrules/square', 1, 3, 1, '', '', '', '',"
                   "    'teapot', '', 700, 100, 'zzrules/square', 0, 3, 1, '', '', '', '',"
                   "    'clock', '', 300, 300, 'zzrules/square', 0, 1, 1, '', '', '', '',"
                   "    'vase', '', 300, 300, 'zzrules/vase', 0, 1, 1, '', '', '', '',"
                   "    'tray', '', 700, 640, 'zzrules/square', 0, 2, 1, '', '', '', '',"
                   "    'drawer', '', 1000, 700, 'zzrules/square', 0, 10, 1, '', '', '', '' } }");
    // The shadow and the scene object are no findable items; the quill
    // (62 x 30) is as large as a 35 px square; the clock keeps half of its
    // pixels clear of the vase, and the teapot lies under the globe of the
    // layer above, though listed after it.
    EXPECT_EQ(Lines(TSceneContentRules::Check(scenario, TRect(192, 0, 1024, 768))),
              "zzrules coin: outside the play area (x 180 < 192)\n"
              "zzrules bead: smaller than 35 x 35 px (30 x 30)\n"
              "zzrules ring: no list picture of its own (\"images/listsprites/zzrules/ring\")\n"
              "zzrules box item drawer: outside the play area (right 1040 > 1024)\n"
              "zzrules teapot: more than half under listed items drawn over it (90% of its solid pixels, under "
              "globe)\n"
              "zzrules place door: outside the play area (x 100 < 192)\n");
    // A mini-game's play area ends at its bar.
    EXPECT_EQ(Lines(TSceneContentRules::Check(scenario, TRect(0, 0, 1024, 660))),
              "zzrules bead: smaller than 35 x 35 px (30 x 30)\n"
              "zzrules ring: no list picture of its own (\"images/listsprites/zzrules/ring\")\n"
              "zzrules tray: outside the play area (bottom 680 > 660)\n"
              "zzrules box item drawer: outside the play area (right 1040 > 1024, bottom 740 > 660)\n"
              "zzrules teapot: more than half under listed items drawn over it (90% of its solid pixels, under "
              "globe)\n");
}

}  // namespace
