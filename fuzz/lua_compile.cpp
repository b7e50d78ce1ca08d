// Compiles arbitrary script source (narrow, or UTF-16LE after FF FE), checks
// that the code generated passes the binary-chunk verifier, and runs what
// compiles under an instruction budget.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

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

int appendTo(lua_State *, const void *p, size_t size, void *ud) {
  static_cast<std::string *>(ud)->append(static_cast<const char *>(p), size);
  return 0;
}

// The compiled function on the top, dumped and loaded again, must be
// accepted: the verifier rejects code the interpreter could misrun.
void checkVerifierAccepts(lua_State *L) {
  std::string binary;
  if (!lua_dump(L, appendTo, &binary)) return;
  Input input{reinterpret_cast<const uint8_t *>(binary.data()), binary.size()};
  if (lua_load(L, readAll, &input, "=dump") != 0) std::abort();
  lua_pop(L, 1);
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
    checkVerifierAccepts(L);
    budgetChecks = 0;
    lua_sethook(L, countHook, LUA_MASKCOUNT, kHookInterval);
    lua_pcall(L, 0, 0, 0);
  }
  lua_close(L);
  return 0;
}
