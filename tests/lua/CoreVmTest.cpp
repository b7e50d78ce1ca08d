// The interpreter: bitwise and exclusive-or operators, type tables, order
// errors, limits and the debug names.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "tests/lua/CoreTestSupport.h"
#include "lua/lstate.h"

using coretest::State;

// State::eval wraps each expression in `return tostring(...)`, so the wanted texts are what
// tostring makes of the value. An expression that fails gives a text starting with "error: ",
// which matches no case.
TEST(CoreVm, OperatorsGiveTheirValues)
{
    struct Case {
        const char* expr;
        const char* want;
    };
    // Bitwise operators work on 32-bit unsigned integers: -1 becomes 4294967295, and -1 >> 28
    // brings in zeros from the left, which leaves the top four bits, 15. The shift by 33 gives the
    // same 2 as a shift by 1. A fraction is dropped (2.9 & 7 is 2), and NaN and 1e300 count as 0
    // here. With two numbers ^ is exclusive or (binary 10 and 11 give 01), but with a string
    // operand it raises to a power, so "2" ^ 3 is 8.
    const Case cases[] = {
        {"6 & 3", "2"},
        {"6 | 3", "7"},
        {"1 << 33", "2"},
        {"-1 >> 28", "15"},
        {"-1 & -1", "4294967295"},
        {"2.9 & 7", "2"},
        {"2 ^ 3", "1"},
        {"1e300 & 1", "0"},
        {"(0/0) | 0", "0"},
        {"\"2\" ^ 3", "8"},
        {"\"10\" + 1", "11"},
        {"-\"2\"", "-2"},
        {"10 / 4", "2.5"},
        {"(\"abc\"):upper()", "ABC"},
        {"\"a\" < \"b\"", "true"},
        {"\"a\\0b\" < \"a\\0c\"", "true"},
        {"1 == 1.0", "true"},
    };
    State s;
    for (const Case& c : cases)
        EXPECT_EQ(s.eval(c.expr), c.want) << c.expr;
}

// State::run returns the error message, and each case looks for its text anywhere in it, so a
// prefix or a traceback around the text would not matter.
TEST(CoreVm, ErrorsHaveTheirMessages)
{
    struct Case {
        const char* chunk;
        const char* message;
    };
    const Case cases[] = {
        {"return \"2\" & 3", "test:1: attempt to perform arithmetic on a string value"},
        {"return true < false", "test:1: attempt to call a table value"},
        {"return L\"a\" < L\"b\"", "test:1: attempt to call a table value"},
        {"return 1 < \"x\"", "test:1: attempt to compare number with string"},
        {"return {} < {}", "test:1: attempt to compare two table values"},
        {"local t = nil; return t.x", "test:1: attempt to index local `t' (a nil value)"},
        {"return undefinedglobal.x", "test:1: attempt to index global `undefinedglobal' (a nil value)"},
        {"local t = {} t.f()", "test:1: attempt to call field `f' (a nil value)"},
        {"return {} .. \"x\"", "test:1: attempt to concatenate a table value"},
        {"return -{}", "test:1: attempt to perform arithmetic on a table value"},
        {"local t = {} t[nil] = 1", "test:1: table index is nil"},
        {"local t = {} t[0/0] = 1", "test:1: table index is NaN"},
        {"for i = 1, {} do end", "test:1: `for' limit must be a number"},
        {"next({}, \"nokey\")", "invalid key for `next'"},
        {"__pow = nil return \"2\" ^ 1", "test:1: `__pow' (`^' operator) is not a function"},
        {"local t = setmetatable({}, {}) getmetatable(t).__index = t return t.x", "test:1: loop in gettable"},
        {"return {&0 &40000000}", "test:1: table overflow"},
        {"local function f() return getfenv(2) end local function g() return f() end g()",
         "test:1: no function environment for tail call at level 2"},
    };
    // One state serves all the cases, so globals set by a chunk stay set for the later ones. The
    // chunk that clears `__pow` leaves it cleared, and a later case that needs ^ on strings would
    // have to come before it.
    State s;
    // The streamed part is evaluated only when the expectation fails. It then runs the chunk a
    // second time to show the message that really came out.
    for (const Case& c : cases)
        EXPECT_NE(s.run(c.chunk).find(c.message), std::string::npos) << c.chunk << " -> " << s.run(c.chunk);
}

TEST(CoreVm, TypeTablesServeEveryValue)
{
    State s;
    // Values of one type share one table: a field set through the string "x" is read back through
    // the string "other". The next line does the same with the numbers 5 and 7.
    EXPECT_EQ(s.eval("(function() local s = \"x\"; s.field = 1; return (\"other\").field end)()"), "1");
    EXPECT_EQ(s.eval("(function() local n = 5; n.half = 2.5; return (7).half end)()"), "2.5");
    // The chunk stores hello in the proxy's metatable itself and sets no `__index`, so the method
    // call must find it there directly.
    ASSERT_EQ(s.run("local u = newproxy(true) getmetatable(u).hello = function() return 'hi' end return u:hello()"),
              "");
    // run leaves the chunk's results on the stack. They must be read before the next run or eval,
    // which empties the stack first.
    EXPECT_STREQ(lua_tostring(s.L, -1), "hi");
    EXPECT_EQ(s.eval("getmetatable({}) == getmetatable({})"), "true");
}

namespace {

// Expects itself as argument 1. It pushes one copy to call and one to pass on, so each level
// enters lua_call again and nests one more native call until the limit raises an error.
int callAgain(lua_State* L)
{
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 1);
    lua_call(L, 1, 0);
    return 0;
}

// Set by recordName as "namewhat:name". It keeps its value until the next call, so a test that
// must see a fresh one clears it first.
std::string calledName;

int recordName(lua_State* L)
{
    lua_Debug ar;
    // Level 0 is the running function, that is recordName itself. The name found is therefore the
    // one its own caller used, and it may be null.
    lua_getstack(L, 0, &ar);
    lua_getinfo(L, "n", &ar);
    calledName = std::string(ar.namewhat) + ":" + (ar.name ? ar.name : "(null)");
    return 0;
}

// Size for the next hugeUserdata call, which takes no arguments; it must be set before that
// function is called.
size_t hugeSize;

int hugeUserdata(lua_State* L)
{
    lua_newuserdata(L, hugeSize);
    return 1;
}

int infoOfNumber(lua_State* L)
{
    lua_Debug ar;
    lua_pushnumber(L, 1);
    // The `>` option takes the function to describe from the top of the stack. With a number there
    // lua_getinfo raises an error, so the return is not reached.
    lua_getinfo(L, ">S", &ar);
    return 0;
}

std::string hookTrace;

// Appends one token for each event, so that a whole run can be compared as a single string: "L"
// and the line, "C" and the kind of function, or "R".
void traceHook(lua_State* L, lua_Debug* ar)
{
    if (ar->event == LUA_HOOKLINE) {
        hookTrace += "L" + std::to_string(ar->currentline);
    } else if (ar->event == LUA_HOOKCALL) {
        // A call event comes without the source facts; `what` has to be asked for before it is
        // read.
        lua_getinfo(L, "S", ar);
        hookTrace += std::string("C") + ar->what;
    } else if (ar->event == LUA_HOOKRET) {
        hookTrace += "R";
    }
}

}  // namespace

TEST(CoreVm, HooksSeeCallsLinesAndReturns)
{
    State s;
    lua_State* L = s.L;
    ASSERT_EQ(coretest::load(L, "local x = 1\nfor i = 1, 2 do\n  x = x + i\nend\nreturn x"), 0);
    hookTrace.clear();
    // The hook is set after the chunk is loaded and before it runs, so the trace covers the run
    // alone.
    lua_sethook(L, traceHook, LUA_MASKCALL | LUA_MASKRET | LUA_MASKLINE, 0);
    ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0);
    lua_sethook(L, nullptr, 0, 0);
    EXPECT_EQ(hookTrace, "CmainL1L2L3L2L3L2L5R");
    EXPECT_EQ(lua_tonumber(L, -1), 4);
}

TEST(CoreVm, NestedNativeCallsAndDeepRecursionAreLimited)
{
    State s;
    lua_State* L = s.L;
    lua_pushcfunction(L, callAgain);
    // The copy on top becomes the argument and the original below it the function, as callAgain
    // needs itself at index 1.
    lua_pushvalue(L, -1);
    EXPECT_EQ(lua_pcall(L, 1, 0, 0), LUA_ERRRUN);
    EXPECT_STREQ(lua_tostring(L, -1), "C stack overflow");
    // The addition after the call keeps it from being a tail call, so each level holds its frame
    // and the Lua stack has to run out.
    EXPECT_NE(s.run("local function f() return 1 + f() end return f()").find("stack overflow"), std::string::npos);
    // Both sizes must be refused with an ordinary error that the protected call can catch. A size
    // that wrapped round when the header is added would ask for a small block instead.
    for (size_t size : {size_t{0xFFFFFFFFu}, SIZE_MAX}) {  // the second has no even size
        hugeSize = size;
        lua_pushcfunction(L, hugeUserdata);
        EXPECT_EQ(lua_pcall(L, 0, 0, 0), LUA_ERRRUN) << size;
        EXPECT_STREQ(lua_tostring(L, -1), "memory allocation error: block too big");
    }
    // the state is usable afterwards
    EXPECT_EQ(s.eval("1 + 1"), "2");
}

namespace {

// Filled by infoOnFullStack as "what:namewhat:name", since the function's two results are already
// used for other checks.
std::string infoWhat;

// Asks for the caller's function and facts with a stack that the push of the
// function must grow.
int infoOnFullStack(lua_State* L)
{
    // Stops with a single slot left below stack_last. The limit is read again on each pass,
    // because pushing may itself move or enlarge the stack.
    while (L->top < L->stack_last - 1)
        lua_pushnil(L);
    const int top = lua_gettop(L);
    lua_Debug ar;
    // Level 1 is the function that called this one. All three options go into one lua_getinfo
    // call, so the name and source facts are wanted together with the push.
    lua_getstack(L, 1, &ar);
    lua_getinfo(L, "fSn", &ar);
    infoWhat = std::string(ar.what) + ":" + ar.namewhat + ":" + (ar.name ? ar.name : "(null)");
    // True only if lua_getinfo pushed exactly one value. That value, the caller's function, lies
    // right below the boolean, so returning two results hands back both.
    lua_pushboolean(L, lua_gettop(L) == top + 1);
    return 2;
}

}  // namespace

TEST(CoreVm, FunctionInfoOptionsSurviveTheStackGrowing)
{
    State s;
    lua_register(s.L, "infoOnFullStack", infoOnFullStack);
    ASSERT_EQ(s.run("function caller() local f, pushed = infoOnFullStack() return f == caller, pushed end "
                    "return caller()"),
              "");
    EXPECT_TRUE(lua_toboolean(s.L, 1));
    EXPECT_TRUE(lua_toboolean(s.L, 2));
    // "Lua" marks an ordinary Lua function as opposed to a main chunk or a native one, and the
    // name is the global it is stored in.
    EXPECT_EQ(infoWhat, "Lua:global:caller");
}

namespace {

// A call hook that calls out to a native function asking for its own name.
void callOutHook(lua_State* L, lua_Debug* ar)
{
    if (ar->event != LUA_HOOKCALL)
        return;
    // The hook removes itself before calling out, so it acts just once, on entry to the chunk, and
    // calledName is written once.
    lua_sethook(L, nullptr, 0, 0);
    lua_pushcfunction(L, recordName);
    lua_call(L, 0, 0);
}

}  // namespace

TEST(CoreVm, NativeFunctionCalledFromACallHookHasNoCallSiteName)
{
    State s;
    lua_State* L = s.L;
    ASSERT_EQ(coretest::load(L, "local x = 1 return x"), 0);
    calledName.clear();
    lua_sethook(L, callOutHook, LUA_MASKCALL, 0);
    ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0) << lua_tostring(L, -1);
    // The frame below recordName is the chunk, which has only been entered and is not at a call
    // instruction, so there is no call site to take a name from. recordName is not registered as a
    // global here either, which leaves an empty kind and a null name.
    EXPECT_EQ(calledName, ":(null)");
}

TEST(CoreVm, DebugNameOfUnnamedFunctionIsItsGlobalName)
{
    State s;
    lua_State* L = s.L;
    lua_register(L, "recorder", recordName);
    lua_pushstring(L, "recorder");
    lua_gettable(L, LUA_GLOBALSINDEX);
    // Called straight from native code, the function has no call site, so its name comes from the
    // global that holds it. The call t.f() below does have one, and "field:f" from there wins over
    // the global name.
    ASSERT_EQ(lua_pcall(L, 0, 0, 0), 0);
    EXPECT_EQ(calledName, "global:recorder");
    ASSERT_EQ(s.run("local t = {f = recorder} t.f()"), "");
    EXPECT_EQ(calledName, "field:f");
    lua_pushcfunction(L, infoOfNumber);
    EXPECT_EQ(lua_pcall(L, 0, 0, 0), LUA_ERRRUN);
    EXPECT_STREQ(lua_tostring(L, -1), "value for `lua_getinfo' is not a function");
}

TEST(CoreVm, Utf16ChunksAreReadInUnits)
{
    State s;
    // The hex escape ends at the "r" of return, which is no hex digit, so the first unit is the
    // byte order mark FEFF.
    const std::u16string text = u"\xfeffreturn L\"\u263a\" .. 1";
    const std::string bytes(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    // Holds on a little-endian machine, where FEFF is stored as FF FE. The length is given in
    // bytes, two for each unit, so the zero bytes inside the text do not cut it short.
    ASSERT_EQ(bytes.substr(0, 2), "\xff\xfe");
    ASSERT_EQ(coretest::load(s.L, bytes), 0) << lua_tostring(s.L, -1);
    ASSERT_EQ(lua_pcall(s.L, 0, 1, 0), 0) << lua_tostring(s.L, -1);
    EXPECT_EQ(std::u16string(lua_towstring(s.L, -1)), u"\u263a1");
}

TEST(CoreVm, CoroutinesReportTheirMisuse)
{
    State s;
    // The first resume yields 1 + 1 = 2, the second passes in 10 and returns 20, and the third
    // finds the coroutine finished.
    EXPECT_EQ(
        s.eval("(function() local co = coroutine.create(function(a) local b = coroutine.yield(a + 1) return b * 2 end)"
               " local _, x = coroutine.resume(co, 1) local _, y = coroutine.resume(co, 10)"
               " local ok, e = coroutine.resume(co) return x .. ',' .. y .. ',' .. e end)()"),
        "2,20,cannot resume dead coroutine");
    // pcall is a native function between the yield and the resume, so the yield fails inside it.
    // The message is caught, raised again by error(e) and carried out through both levels.
    EXPECT_NE(s.run("local co = coroutine.create(function() local ok, e = pcall(coroutine.yield) error(e) end)"
                    " local ok, e = coroutine.resume(co) assert(not ok) error(e)")
                  .find("attempt to yield across metamethod/C-call boundary"),
              std::string::npos);
    // The inner resume of the running coroutine does not raise: it returns false and a message.
    // The outer resume therefore succeeds, and the message is its third result.
    EXPECT_NE(s.run("local co co = coroutine.create(function() return coroutine.resume(co) end)"
                    " local ok, ok2, e = coroutine.resume(co) error(e)")
                  .find("cannot resume non-suspended coroutine"),
              std::string::npos);
}

namespace {

// Runs on coroutine A with (marker, B): resumes B, which tries to resume A
// while A waits here; then reports what is left of this frame.
int resumeWhileWaiting(lua_State* L)
{
    const int status = lua_resume(lua_tothread(L, 2), 0);
    // Taken before anything is pushed, so it counts the two arguments plus whatever the refused
    // resume may have left on this frame.
    const int top = lua_gettop(L);
    lua_pushnumber(L, status);
    lua_pushnumber(L, top);
    lua_pushvalue(L, 1);
    return 3;
}

}  // namespace

TEST(CoreVm, RefusedResumeOfAWaitingCoroutineLeavesItsFrameAlone)
{
    State s;
    lua_register(s.L, "resumeWhileWaiting", resumeWhileWaiting);
    // A is declared before B so that B's function captures it as an upvalue, and it is assigned
    // later. B tries to hand over 1, 2 and 3, which would raise the reported top from 2 to 5 if
    // they stayed on A's stack.
    ASSERT_EQ(s.run("local A "
                    "local B = coroutine.create(function() return coroutine.resume(A, 1, 2, 3) end) "
                    "A = coroutine.create(function() return resumeWhileWaiting('marker', B) end) "
                    "local _, status, top, marker = coroutine.resume(A) "
                    "return status, top, marker"),
              "");
    // Status 0 belongs to B, which ends normally because coroutine.resume reports the refusal as
    // return values.
    EXPECT_EQ(lua_tonumber(s.L, 1), 0);
    EXPECT_EQ(lua_tonumber(s.L, 2), 2);  // marker and B, nothing more
    EXPECT_STREQ(lua_tostring(s.L, 3), "marker");
}

TEST(CoreVm, NestedCoroutinesShareOneNativeStackLimit)
{
    // Each level of deep goes through pcall, and at n = 0 a new coroutine starts again from 150.
    // Nothing in the chunk ends that chain; only a native call count carried over from one
    // coroutine to the next does. error(e, 0) passes the message up without adding a position at
    // each level.
    State s;
    // each coroutine nests native calls close to its own limit, then resumes another
    const std::string err =
        s.run("local function deep(n) if n == 0 then return coroutine.wrap(function() return deep(150) end)() end"
              "  local ok, e = pcall(deep, n - 1) if not ok then error(e, 0) end return e end "
              "return deep(150)");
    EXPECT_NE(err.find("C stack overflow"), std::string::npos) << err;
    // with an error handler, which the overflow error itself must call
    const std::string handled =
        s.run("local function handler(m) return m end "
              "local function deep(n) if n == 0 then return coroutine.wrap(function() return deep(150) end)() end"
              "  local ok, e = xpcall(function() return deep(n - 1) end, handler) if not ok then error(e, 0) end "
              "return e end "
              "return deep(150)");
    EXPECT_NE(handled.find("C stack overflow"), std::string::npos) << handled;
    EXPECT_EQ(s.eval("1 + 1"), "2");
}

namespace {

// Leaves through a C++ exception instead of lua_error, to test how a protected call turns it into
// an error value.
int throwsNative(lua_State*) { throw std::runtime_error("native failure"); }

}  // namespace

TEST(CoreVm, NativeExceptionsStopAtTheProtectedCall)
{
    State s;
    lua_State* L = s.L;
    lua_pushcfunction(L, throwsNative);
    EXPECT_EQ(lua_pcall(L, 0, 0, 0), LUA_ERRRUN);
    EXPECT_STREQ(lua_tostring(L, -1), "native failure");
    lua_register(L, "thrower", throwsNative);
    // The chunk's own pcall must stop the exception just as lua_pcall does, so run reports success
    // and the text is the chunk's result.
    EXPECT_EQ(s.run("local ok, e = pcall(thrower) return e"), "");
    EXPECT_STREQ(lua_tostring(L, -1), "native failure");
}

TEST(CoreVm, VarargCallsBuildTheArgTableOnlyForFunctionsNamingIt)
{
#ifdef LUAI_GCSTRESS
    GTEST_SKIP() << "every check point collects: the bytes in use no longer count the tables built";
#endif
    struct Case {
        const char* name;
        const char* function;
        bool builds;
    };
    // `arg` is the table that holds the extra arguments. Merely accepting `...`, or declaring a
    // local called arg, must not build it, while a use in an inner function must.
    const Case cases[] = {
        {"extra arguments only accepted", "function(a, ...) return a end", false},
        {"a local of its own named arg", "function(...) local arg = 1 return arg end", false},
        {"arg read", "function(...) return arg.n end", true},
        {"arg read by an inner function", "function(...) return function() return arg end end", true},
    };
    State s;
    lua_State* L = s.L;
    lua_setgcthreshold(L, 0x400000);  // never collect: the bytes in use count every table
    for (const Case& c : cases) {
        ASSERT_EQ(s.run(std::string("f = ") + c.function), "") << c.name;
        ASSERT_EQ(coretest::load(L, "for i = 1, 100 do f(1, 2, 3) end"), 0) << c.name;
        // Read after the chunk is loaded, so that compiling does not count as growth.
        const lu_mem before = G(L)->nblocks;
        ASSERT_EQ(lua_pcall(L, 0, 0, 0), 0) << c.name;
        const lu_mem grown = G(L)->nblocks - before;
        // The chunk calls f 100 times. A function that builds the table must grow memory by at
        // least 100 tables; the others must stay below the size of one, so even a single table
        // built fails the case.
        if (c.builds)
            EXPECT_GE(grown, 100 * sizeof(Table)) << c.name;
        else
            EXPECT_LT(grown, sizeof(Table)) << c.name;
    }
}
