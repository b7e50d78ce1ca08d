// Loads arbitrary bytes as a binary chunk: the loader and its verifier must
// refuse damage cleanly. A chunk that loads is dumped and reloaded, then run
// under an instruction budget: verified code must not crash the interpreter.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lua/lua.h"

namespace {

struct Input {
  const char *data;
  size_t size;
};

const char *readAll(lua_State *, void *ud, size_t *size) {
  auto *input = static_cast<Input *>(ud);
  *size = input->size;
  input->size = 0;
  return input->data;
}

// Memory one run may hold: running code can ask for large tables and strings.
constexpr size_t kMemoryCap = 64 * 1024 * 1024;
size_t memoryUsed = 0;
// Bytes one run may allocate in all: a few instructions can each make a table
// of megabytes, and would outlast the instruction budget by far.
constexpr size_t kAllocationBudget = size_t{256} << 20;
size_t memoryAllocated = 0;

void *cappedAlloc(void *, void *block, size_t oldsize, size_t newsize, int, int) {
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

constexpr int kHookInterval = 1000;  // instructions between budget checks
constexpr int kBudgetChecks = 100;
int budgetChecks = 0;

void countHook(lua_State *L, lua_Debug *) {
  if (++budgetChecks > kBudgetChecks) {
    lua_pushstring(L, "instruction budget exhausted");
    lua_error(L);
  }
}

int appendTo(lua_State *, const void *p, size_t size, void *ud) {
  static_cast<std::string *>(ud)->append(static_cast<const char *>(p), size);
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  lua_setdefaultalloc(cappedAlloc, nullptr);
  memoryAllocated = 0;
  lua_State *L = lua_open();
  if (L == nullptr) return 0;
  // always binary: the first byte is the chunk's escape character
  std::string chunk(1, '\x1b');
  chunk.append(reinterpret_cast<const char *>(data), size);
  Input input{chunk.data(), chunk.size()};
  if (lua_load(L, readAll, &input, "=fuzz") == 0) {
    std::string again;
    lua_dump(L, appendTo, &again);
    Input second{again.data(), again.size()};
    if (lua_load(L, readAll, &second, "=again") != 0) __builtin_trap();
    budgetChecks = 0;
    lua_sethook(L, countHook, LUA_MASKCOUNT, kHookInterval);
    lua_pcall(L, 0, 0, 0);
  }
  lua_close(L);
  return 0;
}
