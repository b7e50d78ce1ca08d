// The collector: cycles are freed, weak tables and finalisers behave, and the
// allocator hook reports memory failures.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "tests/lua/CoreTestSupport.h"
#include "lua/lgc.h"
#include "lua/lstate.h"

using coretest::State;

TEST(CoreGc, CyclesAreFreedWhileAllocatingFarMoreThanIsLive)
{
    State s;
    // about 4 GB of tables, strings, closures and suspended coroutines in cycles
    // if nothing were freed
    ASSERT_EQ(s.run("local big = string.rep('x', 400000) "
                    "for i = 1, 10000 do"
                    "  local a, b = {}, {}"
                    "  a.other, b.other = b, a"
                    "  a.text = big .. i"
                    "  a.f = function() return a, b end "
                    "  local co = coroutine.create(function() local x = a coroutine.yield(function() return x end) end)"
                    "  local _, g = coroutine.resume(co)"
                    "  b.co, b.g = co, g "
                    "end"),
              "");
    // The limit is 64 MB, far below the total but with room for garbage that awaits the next
    // collection.
    EXPECT_LT(lua_getgccount(s.L), 64 * 1024);  // kilobytes
}

TEST(CoreGc, CallsThatBuildArgTablesCollectThem)
{
    State s;
    // the loop allocates nothing but the `arg' tables of its calls: about 20 MB
    // if the calls never reached a collector check point
    ASSERT_EQ(s.run("local function count(...) return arg.n end "
                    "local peak = 0 "
                    "for i = 1, 100000 do"
                    "  count(i, i, i)"
                    "  if i - math.floor(i / 1000) * 1000 == 0 then peak = math.max(peak, gcinfo()) end "
                    "end "
                    "return peak"),
              "");
    EXPECT_LT(lua_tonumber(s.L, -1), 4 * 1024);  // kilobytes
}

TEST(CoreGc, ThresholdsAreKilobytesWithANeverValue)
{
#ifdef LUAI_GCSTRESS
    GTEST_SKIP() << "every check point collects and sets a threshold of its own";
#endif
    State s;
    lua_State* L = s.L;
    const int count = lua_getgccount(L);
    // Set relative to the current count, so the threshold lies above what is in use.
    lua_setgcthreshold(L, count + 1000);
    EXPECT_EQ(lua_getgcthreshold(L), count + 1000);
    // 0x400000 kilobytes are 2^32 bytes, one kilobyte more than 0x3fffff stands for. This value
    // and the larger ones read back as that maximum, and so does -1.
    for (int never : {0x400000, 0x7fffffff, -1}) {
        lua_setgcthreshold(L, never);
        EXPECT_EQ(lua_getgcthreshold(L), 0x3fffff) << never;
    }
}

TEST(CoreGc, ClosureOutlivingItsCoroutineKeepsItsUpvalue)
{
    State s;
    // x lives on the coroutine's stack, and the coroutine is unreachable once the block ends. The
    // two collections may free it, and the thousand new tables then reuse freed memory, so an
    // upvalue still pointing into the old stack would hardly read 42.
    ASSERT_EQ(s.run("local g "
                    "do local co = coroutine.create(function() local x = {v = 42} "
                    "  coroutine.yield(function() return x.v end) end) "
                    "  local _, f = coroutine.resume(co) g = f end "
                    "collectgarbage() collectgarbage() "
                    "local junk = {} for i = 1, 1000 do junk[i] = {i} end "
                    "return g()"),
              "");
    EXPECT_EQ(lua_tonumber(s.L, -1), 42);
}

TEST(CoreGc, WeakTablesDropOnlyCollectableEntries)
{
    State s;
    // The entries under {} in weakk and at weakv[1] have no other reference and must go. The table
    // in kept is held by a global, while strings, wide strings and numbers are not dropped from
    // weak tables.
    ASSERT_EQ(s.run("weakk = setmetatable({}, {__mode = 'k'})"
                    "weakv = setmetatable({}, {__mode = 'v'})"
                    "kept = {}"
                    "weakk[{}] = 1 weakk[kept] = 2 weakk['s'] = 3 weakk[L\"w\"] = 4 weakk[1] = 5 "
                    "weakv[1] = {} weakv[2] = kept weakv[3] = 'str' weakv[4] = L\"wide\" "
                    "collectgarbage() "
                    "local n = 0 for k in pairs(weakk) do n = n + 1 end "
                    "return n, weakv[1], weakv[2] == kept, weakv[3], type(weakv[4])"),
              "");
    // Five keys went in and only the unnamed table was dropped, leaving kept, 's', L"w" and 1.
    EXPECT_EQ(lua_tonumber(s.L, 1), 4);
    EXPECT_TRUE(lua_isnil(s.L, 2));
    EXPECT_TRUE(lua_toboolean(s.L, 3));
    EXPECT_STREQ(lua_tostring(s.L, 4), "str");
    EXPECT_STREQ(lua_tostring(s.L, 5), "wstring");
}

namespace {

// Kept outside the state because the last finalisers run while the state closes, and the count is
// read after that.
int finalised = 0;

int countFinaliser(lua_State*)
{
    finalised++;
    return 0;
}

}  // namespace

TEST(CoreGc, FinalisersRunOnceForUnreachableUserdata)
{
    finalised = 0;
    {
        State s;
        lua_State* L = s.L;
        lua_newtable(L);
        lua_pushstring(L, "__gc");
        lua_pushcfunction(L, countFinaliser);
        lua_rawset(L, -3);
        // The shared metatable stays at index 1. Rounds 0 to 6 pop their userdata, which makes
        // seven unreachable, and the last three remain on the stack.
        for (int i = 0; i < 10; i++) {
            lua_newuserdata(L, 16);
            lua_pushvalue(L, 1);
            lua_setmetatable(L, -2);
            if (i < 7)
                lua_pop(L, 1);  // three stay referenced
        }
        // A threshold of 0 forces a collection right away, so the count can be checked on the next
        // line.
        lua_setgcthreshold(L, 0);
        EXPECT_EQ(finalised, 7);
        // A second collection must not call the finalisers of the same seven objects again.
        lua_setgcthreshold(L, 0);
        EXPECT_EQ(finalised, 7);
    }
    EXPECT_EQ(finalised, 10);  // the rest when the state closes
}

namespace {

// Passed to budgetAlloc as its user data. The limit and the bytes in use cover all blocks of one
// state, and flaggedCalls counts requests that came with the flag set.
struct Budget {
    size_t limit;
    size_t used = 0;
    int flaggedCalls = 0;
};

// Refuses growth past the limit but never refuses shrinking on that ground. With 850 bytes used of
// 1000, growing a block from 100 to 300 needs 200 more, reaches 1050 and fails. The old block then
// stays valid and counted. The total is right only if the caller passes the true old size.
void* budgetAlloc(void* ud, void* block, size_t oldsize, size_t newsize, int, int allocflag)
{
    Budget* b = static_cast<Budget*>(ud);
    if (allocflag)
        b->flaggedCalls++;
    if (newsize == 0) {
        std::free(block);
        b->used -= oldsize;
        return nullptr;
    }
    if (newsize > oldsize && b->used + (newsize - oldsize) > b->limit)
        return nullptr;
    void* p = std::realloc(block, newsize);
    // Counted only after realloc succeeds, because a failed call leaves the old block in place.
    if (p)
        b->used = b->used - oldsize + newsize;
    return p;
}

}  // namespace

TEST(CoreGc, StateCreationFailingAtAnyPointFreesEverything)
{
    // Each round allows 256 bytes more, so creation fails at a later and later point until it
    // first succeeds, which ends the loop.
    for (size_t limit = 0;; limit += 256) {
        Budget budget{limit};
        lua_setdefaultalloc(budgetAlloc, &budget);
        lua_State* L = lua_open();
        // Restored at once, since the budget is local to this round and a state opened later must
        // not use it. The state just opened keeps its allocator.
        lua_setdefaultalloc(nullptr, nullptr);
        if (L != nullptr) {
            lua_close(L);
            EXPECT_EQ(budget.used, 0u);
            break;
        }
        // A failed lua_open must have given back whatever it had allocated up to then.
        ASSERT_EQ(budget.used, 0u) << "limit " << limit;
    }
}

TEST(CoreGc, LoadingAndRunningUnderAnyMemoryLimitFailsCleanly)
{
    // Compiled once without a limit, so that the rounds below strain the binary loader and the
    // run, not the compiler.
    std::vector<char> chunk;
    {
        State s;
        ASSERT_EQ(coretest::load(s.L, "local t = {L\"w\", 'x', 1.5} return function(a) return t[a] .. a end"), 0);
        lua_dump(s.L, coretest::writeVector, &chunk);
    }
    const std::string binary(chunk.begin(), chunk.end());
    int failures = 0;
    for (size_t extra = 0; extra < 8192; extra += 128) {
        Budget budget{SIZE_MAX};
        lua_setdefaultalloc(budgetAlloc, &budget);
        lua_State* L = lua_open();
        lua_setdefaultalloc(nullptr, nullptr);
        ASSERT_NE(L, nullptr);
        // The state opens without a limit, and only then is the budget cut to what it uses plus a
        // small extra. Failures therefore fall in loading or running.
        budget.limit = budget.used + extra;
        int status = coretest::load(L, binary, "=chunk");
        if (status == 0)
            status = lua_pcall(L, 0, 1, 0);
        if (status == 0) {
            // The chunk returned a function. Calling it with 2 joins t[2], which is 'x', to 2 and
            // gives "x2".
            lua_pushnumber(L, 2);
            status = lua_pcall(L, 1, 1, 0);
        }
        if (status == 0) {
            EXPECT_STREQ(lua_tostring(L, -1), "x2");
        } else {
            failures++;
            EXPECT_EQ(status, LUA_ERRMEM) << lua_tostring(L, -1);
        }
        // Lifted before closing, so that the check for leaks is not mixed with further refusals.
        budget.limit = SIZE_MAX;
        lua_close(L);
        EXPECT_EQ(budget.used, 0u);
    }
    // Guards against extras so large that no round ever ran out of memory.
    EXPECT_GT(failures, 0);
}

TEST(CoreGc, AllocatorFailuresBecomeMemoryErrors)
{
    // 64 bytes are too few for a state, so lua_open has to return null.
    Budget tiny{64};
    lua_setdefaultalloc(budgetAlloc, &tiny);
    EXPECT_EQ(lua_open(), nullptr);

    Budget budget{2 * 1024 * 1024};
    lua_setdefaultalloc(budgetAlloc, &budget);
    lua_setdefaultbuffsize(256);
    lua_State* L = lua_open();
    // Both defaults apply to states opened later, so they are put back as soon as this one exists.
    lua_setdefaultalloc(nullptr, nullptr);
    lua_setdefaultbuffsize(0);
    ASSERT_NE(L, nullptr);
    EXPECT_GT(budget.flaggedCalls, 0);  // the scratch buffer was grown with the flag set
    luaopen_base(L);
    // Ten million tables cannot fit into 2 MB, and all of them hang on t, so collecting cannot
    // make room.
    ASSERT_EQ(coretest::load(L, "local t = {} for i = 1, 1e7 do t[i] = {i} end"), 0);
    EXPECT_EQ(lua_pcall(L, 0, 0, 0), LUA_ERRMEM);
    EXPECT_STREQ(lua_tostring(L, -1), "not enough memory");
    lua_settop(L, 0);
    // With the stack cleared, this frees what the failed run left behind. The small chunk below
    // then shows that the state is still usable.
    lua_setgcthreshold(L, 0);
    ASSERT_EQ(coretest::load(L, "return 1 + 1"), 0);
    EXPECT_EQ(lua_pcall(L, 0, 1, 0), 0);
    lua_close(L);
    EXPECT_EQ(budget.used, 0u);
}

namespace {

// Keeps one table alive from outside the state, as a host with its own
// object graph would.
TObject rootedTable;

// Called by the collector while it marks. Without it a value held only in rootedTable would be
// invisible to the collector.
void markRooted(GCState* st, void*) { luaC_markvalue(st, &rootedTable); }

}  // namespace

TEST(CoreGc, RootMarkingCallbackKeepsHostObjectsAlive)
{
    State s;
    lua_State* L = s.L;
    ASSERT_EQ(s.run("return setmetatable({}, {__mode = 'k'})"), "");  // a weak table watching the object
    lua_newtable(L);
    // Copies the value straight from the stack slot below the top, so Lua knows of no reference
    // from here.
    setobj(&rootedTable, L->top - 1);
    lua_pushboolean(L, 1);
    lua_rawset(L, 1);  // weak[object] = true
    // Only the weak table at index 1 is left on the stack, so inside the state just its weak key
    // refers to the object.
    lua_settop(L, 1);
    G(L)->rootmarker = markRooted;
    lua_setgcthreshold(L, 0);
    // A nil key starts the traversal, so lua_next returns 0 exactly when the table is empty.
    lua_pushnil(L);
    EXPECT_NE(lua_next(L, 1), 0);  // still there: the callback marked it
    lua_settop(L, 1);
    // Without the callback nothing but the weak key refers to the object, so the next collection
    // drops the entry.
    G(L)->rootmarker = nullptr;
    lua_setgcthreshold(L, 0);
    lua_pushnil(L);
    EXPECT_EQ(lua_next(L, 1), 0);
}
