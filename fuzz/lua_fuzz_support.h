// Shared by the script harnesses: chunks read from memory and dumped into a
// string, and the limits (instructions, memory, time) under which a fuzzed
// chunk runs.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "lua/lua.h"

namespace lua_fuzz {

struct Input {
    const char* data;
    size_t size;
};

// Hands out the whole input as one block.
inline const char* readAll(lua_State*, void* ud, size_t* size)
{
    auto* input = static_cast<Input*>(ud);
    *size = input->size;
    input->size = 0;
    return input->data;
}

inline int appendTo(lua_State*, const void* p, size_t size, void* ud)
{
    static_cast<std::string*>(ud)->append(static_cast<const char*>(p), size);
    return 0;
}

// Memory one run may hold: running code can ask for large tables and strings
// in a few instructions, which would end the fuzzer for want of memory.
constexpr size_t kMemoryCap = 64 * 1024 * 1024;
inline size_t memoryUsed = 0;
// Bytes one run may allocate in all: a few instructions can each make a table
// of megabytes, and would outlast the instruction budget by far.
constexpr size_t kAllocationBudget = size_t{256} << 20;
inline size_t memoryAllocated = 0;

inline void* cappedAlloc(void*, void* block, size_t oldsize, size_t newsize, int, int)
{
    if (newsize == 0) {
        std::free(block);
        memoryUsed -= oldsize;
        return nullptr;
    }
    if (newsize > oldsize) {
        const size_t more = newsize - oldsize;
        if (memoryUsed + more > kMemoryCap || memoryAllocated + more > kAllocationBudget)
            return nullptr;
    }
    void* p = std::realloc(block, newsize);
    if (p != nullptr) {
        memoryUsed = memoryUsed - oldsize + newsize;
        if (newsize > oldsize)
            memoryAllocated += newsize - oldsize;
    }
    return p;
}

// Makes the states of one run allocate through the cap, with a fresh budget.
inline void useCappedAllocator()
{
    memoryAllocated = 0;
    lua_setdefaultalloc(cappedAlloc, nullptr);
}

// Instructions between budget checks.
constexpr int kHookInterval = 1000;
inline int budgetChecks = 0;
inline int budgetLimit = 0;

// Processor time one run may take. The instruction budget bounds the work a
// run should do; an input that takes far longer for it has an instruction
// whose cost grows out of bounds (a table whose keys all collide, say), which
// is a fault to report with its own message rather than as a hang.
constexpr double kTimeLimitSeconds = 2;
inline std::clock_t runStart = 0;

inline void countHook(lua_State* L, lua_Debug*)
{
    if (++budgetChecks > budgetLimit) {
        lua_pushstring(L, "instruction budget exhausted");
        lua_error(L);
    }
    const double seconds = double(std::clock() - runStart) / CLOCKS_PER_SEC;
    if (seconds > kTimeLimitSeconds) {
        lua_Debug ar;
        const bool where = lua_getstack(L, 0, &ar) && lua_getinfo(L, "Sl", &ar);
        std::fprintf(stderr,
                     "slow input: %d instructions took %.1f s of processor time (at %s:%d); "
                     "some instruction costs far more than it should\n",
                     budgetChecks * kHookInterval, seconds, where ? ar.short_src : "?", where ? ar.currentline : -1);
        std::abort();
    }
}

// Calls the function on the top for at most about checks * kHookInterval
// instructions.
inline void runWithBudget(lua_State* L, int checks)
{
    budgetChecks = 0;
    budgetLimit = checks;
    runStart = std::clock();
    lua_sethook(L, countHook, LUA_MASKCOUNT, kHookInterval);
    lua_pcall(L, 0, 0, 0);
}

}  // namespace lua_fuzz
