// Compiles arbitrary script source (narrow, or UTF-16LE after FF FE) and runs
// what compiles under an instruction budget.
#include <cstddef>
#include <cstdint>

#include "lua/lua.h"

namespace {

constexpr int kHookInterval = 1000;  // instructions between budget checks
constexpr int kBudgetChecks = 200;

struct Input {
  const uint8_t *data;
  size_t size;
};

const char *readAll(lua_State *, void *ud, size_t *size) {
  auto *input = static_cast<Input *>(ud);
  *size = input->size;
  input->size = 0;
  return reinterpret_cast<const char *>(input->data);
}

int budgetChecks = 0;

void countHook(lua_State *L, lua_Debug *) {
  if (++budgetChecks > kBudgetChecks) {
    lua_pushstring(L, "instruction budget exhausted");
    lua_error(L);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // Binary chunks have a fuzzer of their own.
  if (size > 0 && data[0] == 0x1B) return 0;
  lua_State *L = lua_open();
  if (L == nullptr) return 0;
  Input input{data, size};
  if (lua_load(L, readAll, &input, "=fuzz") == 0) {
    budgetChecks = 0;
    lua_sethook(L, countHook, LUA_MASKCOUNT, kHookInterval);
    lua_pcall(L, 0, 0, 0);
  }
  lua_close(L);
  return 0;
}
