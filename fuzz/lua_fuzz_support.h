// Shared by the script harnesses: chunks read from memory and dumped into a
// string, and the limits under which a fuzzed chunk runs.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <string>

#include "lua/lua.h"

namespace lua_fuzz {

struct Input {
  const char *data;
  size_t size;
};

// Hands out the whole input as one block.
inline const char *readAll(lua_State *, void *ud, size_t *size) {
  auto *input = static_cast<Input *>(ud);
  *size = input->size;
  input->size = 0;
  return input->data;
}

inline int appendTo(lua_State *, const void *p, size_t size, void *ud) {
  static_cast<std::string *>(ud)->append(static_cast<const char *>(p), size);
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

inline void *cappedAlloc(void *, void *block, size_t oldsize, size_t newsize, int, int) {
  if (newsize == 0) {
    std::free(block);
    memoryUsed -= oldsize;
    return nullptr;
  }
  if (newsize > oldsize) {
    const size_t more = newsize - oldsize;
    if (memoryUsed + more > kMemoryCap || memoryAllocated + more > kAllocationBudget) return nullptr;
  }
  void *p = std::realloc(block, newsize);
  if (p != nullptr) {
    memoryUsed = memoryUsed - oldsize + newsize;
    if (newsize > oldsize) memoryAllocated += newsize - oldsize;
  }
  return p;
}

// Makes the states of one run allocate through the cap, with a fresh budget.
inline void useCappedAllocator() {
  memoryAllocated = 0;
  lua_setdefaultalloc(cappedAlloc, nullptr);
}

// Instructions between budget checks.
constexpr int kHookInterval = 1000;
inline int budgetChecks = 0;
inline int budgetLimit = 0;

inline void countHook(lua_State *L, lua_Debug *) {
  if (++budgetChecks > budgetLimit) {
    lua_pushstring(L, "instruction budget exhausted");
    lua_error(L);
  }
}

// Calls the function on the top for at most about checks * kHookInterval
// instructions.
inline void runWithBudget(lua_State *L, int checks) {
  budgetChecks = 0;
  budgetLimit = checks;
  lua_sethook(L, countHook, LUA_MASKCOUNT, kHookInterval);
  lua_pcall(L, 0, 0, 0);
}

}  // namespace lua_fuzz
