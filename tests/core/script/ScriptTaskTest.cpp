/*
 * Runs Lua files and strings through a script task and checks the globals they set, the lines they
 * log and what they leave on the stack. Code that returns a function starts it as a coroutine,
 * which Run then resumes until it ends. The tests also cover the sharing of compiled files, child
 * scripts on the parent's globals, and objects whose deletion has to wait until a run or a call
 * allows it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/script/LuaObjectWrapper.h"
#include "core/script/Script.h"
#include "core/script/ScriptCode.h"
#include "lua/lua.h"
#include "tests/core/support/ScriptAssets.h"
#include "tests/core/support/ScriptGlobal.h"
#include "tests/core/support/TestLog.h"

namespace {

// A plain script task on script files of the test's own.
class ScriptTask : public ::testing::Test, public ScriptAssets {
protected:
    std::string Value(const char* name) { return ScriptGlobal(task.GetState(), name); }
    std::vector<std::string> LogLinesWith(const std::string& text) const { return log.MessagesWith(text); }

    // Declared before the task so that it is destroyed after it.
    TestLog log;
    TScript task;
};

TEST_F(ScriptTask, CompiledCodeIsSharedWhileHeldAndCompiledAgainAfterwards)
{
    WriteAsset("scripts/a.lua", "x = 1");
    std::shared_ptr<TScriptCode> first = TScriptCode::Get("scripts/a.lua", "");
    ASSERT_TRUE(first);
    // While first is held, a second Get returns the same object instead of compiling again.
    EXPECT_EQ(TScriptCode::Get("scripts/a.lua", ""), first);

    WriteAsset("scripts/a.lua", "x = 2");
    EXPECT_TRUE(task.RunScript("scripts/a.lua"));
    // The file already says 2, but the held code still runs. Once first lets go, the next run
    // compiles the new text.
    EXPECT_EQ(Value("x"), "1");
    first.reset();
    EXPECT_TRUE(task.RunScript("scripts/a.lua"));
    EXPECT_EQ(Value("x"), "2");
}

TEST_F(ScriptTask, CodeThatDoesNotCompileIsEmptyWithItsErrorAndDoesNotHideALaterGoodFile)
{
    WriteAsset("scripts/bad.lua", "x = = 1");
    TString error;
    EXPECT_FALSE(TScriptCode::Get("scripts/bad.lua", "", &error));
    EXPECT_NE(error.Find("bad.lua:1:"), -1) << error.CStr();
    // An empty name gives no code, and the error argument may be left out.
    EXPECT_FALSE(TScriptCode::Get("", ""));

    // The same path compiles once its text is good, so the earlier failure was not kept.
    WriteAsset("scripts/bad.lua", "x = 1");
    EXPECT_TRUE(TScriptCode::Get("scripts/bad.lua", ""));
}

TEST_F(ScriptTask, RunScriptReportsMissingBrokenAndFailingFilesWithTheirPlace)
{
    WriteAsset("scripts/broken.lua", "x = = 1");
    WriteAsset("scripts/failing.lua", "local a = 1\nerror( 'boom' )\n");

    EXPECT_FALSE(task.RunScript("scripts/missing.lua"));
    // A missing file is told by the return value alone; a broken or failing one is logged as well.
    EXPECT_TRUE(LogLinesWith("missing").empty());
    EXPECT_FALSE(task.RunScript("scripts/broken.lua"));
    EXPECT_EQ(LogLinesWith("Lua error: ").size(), 1u);
    EXPECT_EQ(LogLinesWith("broken.lua:1:").size(), 1u);
    EXPECT_FALSE(task.RunScript("scripts/failing.lua"));
    EXPECT_EQ(LogLinesWith("failing.lua:2: boom").size(), 1u);
    EXPECT_EQ(LogLinesWith("Failed to run script scripts/failing.lua: 1").size(), 1u);
    // The failed runs have left no error value behind.
    EXPECT_EQ(lua_gettop(task.GetState()), 0);
}

TEST_F(ScriptTask, DoLuaStringLeavesResultsAndReportsCompileAndRunErrorsOnce)
{
    lua_State* L = task.GetState();
    task.DoLuaString("function LuaErrorMessage( m ) reported = m end");

    // The last argument is the number of results to leave on the stack. Without it "return 1"
    // leaves nothing.
    task.DoLuaString("return 1, 2", -1, 2);
    EXPECT_EQ(lua_gettop(L), 2);
    lua_settop(L, 0);
    task.DoLuaString("return 1");
    EXPECT_EQ(lua_gettop(L), 0);

    task.DoLuaString("error( 'run failure' )");
    // The one value is the error itself, which the caller has to take off.
    EXPECT_EQ(lua_gettop(L), 1);
    lua_settop(L, 0);
    EXPECT_EQ(LogLinesWith("run failure").size(), 1u);
    // A failure at run time does not reach the script's LuaErrorMessage; the compile error below
    // does.
    EXPECT_EQ(Value("reported"), "nil");

    task.DoLuaString("x = = 1");
    EXPECT_EQ(lua_gettop(L), 1);
    EXPECT_EQ(LogLinesWith("DoLuaString Lua Error: ").size(), 1u);
    EXPECT_NE(Value("reported").find("when parsing"), std::string::npos);
}

TEST_F(ScriptTask, KeptTextRunsEachTimeAsDoLuaStringWouldPastTheChunksKept)
{
    lua_State* L = task.GetState();
    task.DoLuaString("n = 0; function LuaErrorMessage( m ) reported = m end");
    // One text again and again among more texts than are kept.
    for (int i = 0; i < 200; ++i) {
        task.DoKeptLuaString("n = n + 1");
        // Each text differs in its number, so 200 texts pass through while the names repeat after
        // 60. The last, for i = 199, sets m19, since 199 % 60 is 19.
        task.DoKeptLuaString(TString::Format("m%d = %d", i % 60, i));
        ASSERT_EQ(lua_gettop(L), 0) << i;
    }
    EXPECT_EQ(Value("n"), "200");
    EXPECT_EQ(Value("m19"), "199");

    // A failure leaves its error value as DoLuaString leaves it, each time.
    for (const char* failing : {"k = (k or 0) + 1; error( 'kept failure' )", "x = = 1"}) {
        SCOPED_TRACE(failing);
        for (int i = 0; i < 2; ++i) {
            task.DoKeptLuaString(failing);
            EXPECT_EQ(lua_gettop(L), 1);
            lua_settop(L, 0);
        }
    }
    // The count goes up before the error, so 2 shows that the kept text ran both times.
    EXPECT_EQ(Value("k"), "2");
    EXPECT_FALSE(LogLinesWith("kept failure").empty());
    EXPECT_FALSE(LogLinesWith("when parsing").empty());
}

TEST_F(ScriptTask, AReturnedFunctionRunsAsTheCoroutineUntilItEnds)
{
    task.DoLuaString("return function() step = 1; coroutine.yield(); step = 2; coroutine.yield(); step = 3 end");
    // The coroutine has already run to its first yield when DoLuaString returns.
    EXPECT_EQ(Value("step"), "1");
    EXPECT_TRUE(task.IsYielded());
    EXPECT_FALSE(task.IsStopped());

    task.Run();
    EXPECT_EQ(Value("step"), "2");
    task.Run();
    EXPECT_EQ(Value("step"), "3");
    EXPECT_FALSE(task.IsYielded());
    EXPECT_TRUE(task.IsStopped());
}

TEST_F(ScriptTask, AChildScriptRunsOnACoroutineOfItsOwn)
{
    std::unique_ptr<TScript> child(task.CreateChildScript());
    child->DoLuaString("return function() childStep = 1; coroutine.yield(); childStep = 2 end");
    EXPECT_TRUE(child->IsYielded());
    EXPECT_FALSE(task.IsYielded());
    // Read through the parent's state: the child has a coroutine of its own but shares the
    // globals.
    EXPECT_EQ(Value("childStep"), "1");
    child->Run();
    EXPECT_EQ(Value("childStep"), "2");
    EXPECT_TRUE(child->IsStopped());
}

// Static because it is read after both scripts have been disposed of, and a plain C function has
// no other way to reach the test.
bool sRanOn = false;

// DisposeBoth(): disposes of the two scripts of its upvalues, then notes
// that the coroutine goes on.
int DisposeBoth(lua_State* L)
{
    TScript::Dispose(static_cast<TScript*>(lua_touserdata(L, lua_upvalueindex(1))));
    TScript::Dispose(static_cast<TScript*>(lua_touserdata(L, lua_upvalueindex(2))));
    return 0;
}

int RanOn(lua_State*)
{
    sRanOn = true;
    return 0;
}

// A coroutine may dispose of its own task and of the parent whose state it
// runs on: the state stays open while the child lives, and the child is
// deleted once its run has ended.
TEST_F(ScriptTask, ATaskDisposedWhileItRunsGoesAfterTheRunAndKeepsItsState)
{
    // On the heap because Dispose takes care of the deletion; the test deletes neither script
    // itself.
    auto* parent = new TScript();
    TScript* child = parent->CreateChildScript();
    lua_State* L = parent->GetState();
    // The name goes first: the closure then takes the two pointers off the stack as upvalues 1 and
    // 2, leaving name and closure for lua_settable.
    lua_pushstring(L, "DisposeBoth");
    lua_pushlightuserdata(L, child);
    lua_pushlightuserdata(L, parent);
    lua_pushcclosure(L, DisposeBoth, 2);
    lua_settable(L, LUA_GLOBALSINDEX);
    lua_register(L, "RanOn", RanOn);
    // The first yield lets the setup finish, so that the disposal happens inside Run. The last one
    // shows that a run may also end by yielding.
    child->DoLuaString("return function() coroutine.yield(); DisposeBoth(); RanOn(); coroutine.yield() end");
    ASSERT_TRUE(child->IsYielded());
    EXPECT_FALSE(child->IsDisposed());

    sRanOn = false;
    // Neither pointer may be used after this call, so the test looks at the flag alone.
    child->Run();
    EXPECT_TRUE(sRanOn);
}

TEST_F(ScriptTask, ACallWhileSuspendedGetsAtMostSixArguments)
{
    lua_State* L = task.GetState();
    task.DoLuaString("function Count( ... ) count = arg.n; sixth = arg[6]; seventh = arg[7] end");
    // Leaves the task suspended, the condition under which the limit of six is checked.
    task.DoLuaString("return function() coroutine.yield() end");
    ASSERT_TRUE(task.IsYielded());

    // The function lies below its arguments, as for lua_call. Seven are pushed, and Count sees 1
    // to 6.
    lua_pushstring(L, "Count");
    lua_gettable(L, LUA_GLOBALSINDEX);
    for (int i = 1; i <= 7; ++i)
        lua_pushnumber(L, i);
    EXPECT_EQ(task.RunFunction(7, 0), 0);
    EXPECT_EQ(Value("count"), "6");
    EXPECT_EQ(Value("sixth"), "6");
    EXPECT_EQ(Value("seventh"), "nil");
}

TEST_F(ScriptTask, ToparamsAndDumpTable)
{
    task.DoLuaString("function Count( ... ) return arg.n end\n"
                     "none = Count( toparams( {} ) ); three = Count( toparams( { 1, 2, 3 } ) )\n"
                     "function DebugOut( text ) dumped = text end\n"
                     "DumpTable( { a = { b = 1 } } )");
    // toparams spreads a table into separate arguments: an empty one gives none, { 1, 2, 3 } gives
    // three.
    EXPECT_EQ(Value("none"), "0");
    EXPECT_EQ(Value("three"), "3");
    // DebugOut keeps just the last text it gets, so a full match means that the whole dump came in
    // one call. The nested table is indented by two more spaces.
    EXPECT_EQ(Value("dumped"), "Dump Table: \n  a -> {\n    b -> 1\n\n  }\n");
}

TEST_F(ScriptTask, DeferredHandlesGoAtTheNextCall)
{
    struct Counted : TLuaObjectWrapper {
        Counted(lua_State* L, int& deleted) : TLuaObjectWrapper(L), deleted(deleted) {}
        ~Counted() override { ++deleted; }
        int& deleted;
    };
    int deleted = 0;
    lua_State* L = task.GetState();
    lua_newtable(L);
    // Takes over the object but leaves it alive until the next call into the script. That call has
    // to come before the test ends, as the destructor counts in a local variable.
    TScript::DeferRelease(new Counted(L, deleted));
    EXPECT_EQ(deleted, 0);
    task.DoLuaString("x = 1");
    EXPECT_EQ(deleted, 1);
}

}  // namespace
