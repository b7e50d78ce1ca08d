// Compiles arbitrary script source (narrow, or UTF-16LE after FF FE), checks
// that the code generated passes the binary-chunk verifier, and runs what
// compiles under an instruction budget and a memory cap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/lua_fuzz_support.h"

using namespace lua_fuzz;

namespace {

// The compiled function on the top, dumped and loaded again, must be
// accepted: the verifier rejects code the interpreter could misrun.
void checkVerifierAccepts(lua_State* L)
{
    std::string binary;
    if (!lua_dump(L, appendTo, &binary))
        return;
    Input input{binary.data(), binary.size()};
    if (lua_load(L, readAll, &input, "=dump") != 0)
        std::abort();
    lua_pop(L, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Binary chunks have a fuzzer of their own.
    if (size > 0 && data[0] == 0x1B)
        return 0;
    useCappedAllocator();
    lua_State* L = lua_open();
    if (L == nullptr)
        return 0;
    Input input{reinterpret_cast<const char*>(data), size};
    if (lua_load(L, readAll, &input, "=fuzz") == 0) {
        checkVerifierAccepts(L);
        runWithBudget(L, 200);
    }
    lua_close(L);
    return 0;
}
