// The content checker's scene stage (tools/contentcheck/SceneTableCheck) on
// planted faults: a scene table set beside the scenario that the game's
// scenario loader made of it, each fault one line "file:line: what". The
// game's own tables go through it in SceneContentTest, screen by screen.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/script/LuaTable.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "core/windows/WindowStyle.h"
#include "game/shell/GameMain.h"
#include "game/scenario/GameScenario.h"
#include "lua/lauxlib.h"
#include "lua/lua.h"
#include "tests/assets/support/GameScreenFixture.h"
#include "tools/contentcheck/SceneTableCheck.h"

namespace {

class SceneTables : public GameScreenFixture {
protected:
    // The table of the text, loaded by the scenario loader as a preload
    // loads it (the game busy, so that its flags stay), and checked.
    void LoadAndCheck(TSceneTableCheck& check, const std::string& table, const std::string& place)
    {
        lua_State* L = Manager().GetScript()->GetState();
        ASSERT_EQ(luaL_loadbuffer(L, ("return " + table).c_str(), table.size() + 7, "table"), 0);
        ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0);
        TLuaTable handle(L);
        const TWindowStyle style(&handle);
        CGameScenario scenario;
        const size_t logLength = Log().size();
        Game().BeginBusy();
        scenario.Load(style);
        Game().EndBusy();
        check.Check(style, scenario, place, LogLinesSince(logLength));
    }
};

TEST_F(SceneTables, WhatTheLoaderPassedOverIsAFault)
{
    TSceneTableCheck check;
    LoadAndCheck(check,
                 "{ scenarioID = 19998, scenario_Name = 'zzcheck',"
                 "  BGlayers = { 0, 'images/backgrounds/profhause/profhause', 0, 0, 1, 'images/nowhere/layer', 0, 0 },"
                 "  ItemList = { 'no_such_label', '', 300, 300, 'no_such_sprite', 0, 5, 1, '', 'no_big', '', 'no_inv',"
                 "               'no_such_label#2', '', 300, 300, '', 0, 99, 1, '', '', '', '' },"
                 "  scenario_BgEffect_List = { 'hum', 'audio/sfx/no_such.ogg' },"
                 "  specialanims = { 'blink', 'images/nowhere/blink', 0, 0, 3, 0, 1, 0, 1, 0 },"
                 "  useable_place = { 0, 0, 10, 10, 'door', 'blur', '', 'images/nowhere/door', 0 } }",
                 "a.lua:1");
    LoadAndCheck(check, "{ scenarioID = 19999, scenario_Name = 'ZZcheck2' }", "b.lua:2");
    LoadAndCheck(check, "{ scenarioID = 19997, scenario_Name = 'other' }", "c.lua:3");
    check.CheckNames();
    const std::vector<std::string> complaints = check.Complaints();
    for (const char* expected : {
             "a.lua:1: the loader warns: ",
             "a.lua:1: item \"no_such_label\": no picture \"images/sprites/no_such_sprite\"",
             "a.lua:1: item \"no_such_label\": no big picture \"images/big_sprites/no_big\"",
             "a.lua:1: item \"no_such_label\": no inventory picture \"images/inventorysiluet/no_inv\"",
             "a.lua:1: item \"no_such_label\": no label \"no_such_label\" in the string table",
             "a.lua:1: background layer 1: no picture \"images/nowhere/layer\"",
             "a.lua:1: animation \"blink\": 0 of 3 frames",
             "a.lua:1: place \"door\": no picture \"images/nowhere/door\"",
             "a.lua:1: sound \"hum\": no sound \"audio/sfx/no_such.ogg\"",
             "b.lua:2: scene name \"ZZcheck2\" begins with \"zzcheck\" of a.lua:1",
         }) {
        EXPECT_TRUE(std::any_of(complaints.begin(), complaints.end(),
                                [&](const std::string& complaint) { return complaint.rfind(expected, 0) == 0; }))
            << expected;
    }
    // The unlisted item's name needs no label; nothing is said of "other".
    for (const std::string& complaint : complaints) {
        EXPECT_EQ(complaint.find("#2"), std::string::npos) << complaint;
        EXPECT_EQ(complaint.find("c.lua"), std::string::npos) << complaint;
    }
}

}  // namespace
