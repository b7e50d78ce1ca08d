// Tables: number keys spread over the hash part, so that filling a table
// stays linear whatever the keys' bit patterns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tests/lua/CoreTestSupport.h"
#include "lua/lstate.h"
#include "lua/ltable.h"

using coretest::State;

namespace {

double fromBits(uint32_t high, uint32_t low)
{
    const uint64_t bits = (uint64_t{high} << 32) | low;
    double d;
    memcpy(&d, &bits, sizeof(d));
    return d;
}

struct Chains {
    long keys = 0;
    long probes = 0;  // node visits to look up every key once
    long longest = 0;
};

// Walks the collision chains of the hash part: a key k places down its chain
// costs k node visits to find (and as many to insert behind).
Chains chainsOf(const Table* t)
{
    const int size = sizenode(t);
    std::vector<bool> linked(size_t(size), false);
    for (int i = 0; i < size; i++)
        if (t->node[i].next != nullptr)
            linked[size_t(t->node[i].next - t->node)] = true;
    Chains c;
    for (int i = 0; i < size; i++) {
        if (linked[size_t(i)] || ttisnil(gkey(&t->node[i])))
            continue;
        long length = 0;
        for (const Node* n = &t->node[i]; n != nullptr; n = n->next) {
            length++;
            c.probes += length;
        }
        c.keys += length;
        if (length > c.longest)
            c.longest = length;
    }
    return c;
}

}  // namespace

TEST(CoreTable, NumberKeysSpreadOverTheNodesWhateverTheirBits)
{
    struct Family {
        const char* name;
        double (*key)(int);
    };
    const Family families[] = {
        // multiples of a tiny step, as a fuzzed chunk's loop made them
        {"tiny multiples", [](int k) { return k * 1.557551700955041e-307; }},
        {"denormals", [](int k) { return k * 4.9406564584124654e-324; }},
        {"halves with one sum", [](int k) { return fromBits(0x40000000u + uint32_t(k), 0x10000000u - uint32_t(k)); }},
        {"large integers", [](int k) { return std::ldexp(1.0, 40) + k; }},
        {"multiples of 2^32", [](int k) { return std::ldexp(double(k), 32); }},
        {"negative integers", [](int k) { return -double(k); }},
        // steps sharing factors with a node count less one
        {"multiples of 255", [](int k) { return 255.0 * k; }},
        {"multiples of 4095", [](int k) { return 4095.0 * k; }},
        // steps equal to a node count, or to a prime just below one
        {"multiples of 4096", [](int k) { return 4096.0 * k; }},
        {"multiples of 4093", [](int k) { return 4093.0 * k; }},
        {"multiples of 65521", [](int k) { return 65521.0 * k; }},
        {"consecutive integers", [](int k) { return 100000.0 + k; }},
        {"fractions", [](int k) { return k + 0.5; }},
    };
    constexpr int kKeys = 4096;
    State s;
    lua_State* L = s.L;
    for (const Family& f : families) {
        lua_newtable(L);
        for (int k = 1; k <= kKeys; k++) {
            lua_pushnumber(L, f.key(k));
            lua_pushboolean(L, 1);
            lua_rawset(L, -3);
        }
        const Chains c = chainsOf(hvalue(L->top - 1));
        EXPECT_EQ(c.keys, kKeys) << f.name;
        // colliding keys would cost kKeys * kKeys / 2 visits; spread ones about 1.5 each
        EXPECT_LE(c.probes, 2 * kKeys) << f.name;
        EXPECT_LE(c.longest, 12) << f.name;
        lua_pop(L, 1);
    }
}

TEST(CoreTable, MinusZeroAndZeroAreOneKey)
{
    State s;
    EXPECT_EQ(s.eval("(function() "
                     "local function negate(x) return -x end "
                     "local t, z = {}, negate(0) "
                     "t[z] = 'minus' t[0] = 'plus' "
                     "local n = 0 for _ in pairs(t) do n = n + 1 end "
                     "return (1 / z) .. ' ' .. t[z] .. ' ' .. n end)()"),
              "-inf plus 1");
}
