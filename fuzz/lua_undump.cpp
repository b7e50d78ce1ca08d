// Loads arbitrary bytes as a binary chunk: the loader and its verifier must
// refuse damage cleanly. A chunk that loads is dumped and reloaded, then run
// under an instruction budget: verified code must not crash the interpreter.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/lua_fuzz_support.h"

using namespace lua_fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    useCappedAllocator();
    lua_State* L = lua_open();
    if (L == nullptr)
        return 0;
    // always binary: the first byte is the chunk's escape character
    std::string chunk(1, '\x1b');
    chunk.append(reinterpret_cast<const char*>(data), size);
    Input input{chunk.data(), chunk.size()};
    if (lua_load(L, readAll, &input, "=fuzz") == 0) {
        std::string again;
        lua_dump(L, appendTo, &again);
        Input second{again.data(), again.size()};
        if (lua_load(L, readAll, &second, "=again") != 0)
            __builtin_trap();
        runWithBudget(L, 100);
    }
    lua_close(L);
    return 0;
}
