// Binary chunks: round trips, either byte order, exact header messages and
// loading of damaged chunks.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/lua/CoreTestSupport.h"
#include "lua/lopcodes.h"

using coretest::State;

namespace {

// Writes chunk items in either byte order.
struct ChunkBuilder {
    // When set, items of several bytes are written in reverse memory order. That gives big-endian
    // output on a little-endian host, which the tests rely on.
    bool big = false;
    std::string out;

    void byte(int b) { out += static_cast<char>(b); }
    void bytes(const void* p, size_t n)
    {
        const char* c = static_cast<const char*>(p);
        if (big)
            for (size_t i = n; i > 0; i--)
                out += c[i - 1];
        else
            out.append(c, n);
    }
    void i32(int32_t v) { bytes(&v, 4); }
    void num(double v) { bytes(&v, 8); }
    // The length counts the closing zero: "s" is written as the integer 2, then 's' and a zero
    // byte.
    void str(const std::string& s)
    {
        i32(static_cast<int32_t>(s.size() + 1));
        out.append(s);
        out += '\0';
    }
    // The length counts 16-bit units including the closing zero. Each unit goes through bytes()
    // separately, because reversing the text in one piece would also reverse the order of its
    // characters.
    void wstr(const std::u16string& s)
    {
        i32(static_cast<int32_t>(s.size() + 1));
        for (char16_t u : s)
            bytes(&u, 2);
        const char16_t zero = 0;
        bytes(&zero, 2);
    }
    // Writes 22 bytes: four of signature, the version, the byte order flag, eight sizes and an
    // eight-byte number. DamagedHeadersHaveExactMessages and DamagedFunctionsAreRefused use fixed
    // offsets into this layout.
    void header()
    {
        out += "\x1bLua";
        byte(0x50);
        byte(big ? 0 : 1);
        // In order the sizes of int, size_t, Instruction, OP, A, B, C and number. The size of
        // size_t is 4 whatever the host uses, which matches the 32-bit lengths that str() writes.
        for (int b : {4, 4, 4, 6, 8, 9, 9, 8})
            byte(b);
        // A known value by which the loader can tell whether it reads numbers in the same format.
        num(31415926.535897933);
    }
    // A main function with the constants L"abc", 42 and "s", and optionally
    // locals a, b, c, ... all active over the whole code.
    void mainFunction(const std::vector<Instruction>& code, int locals = 0)
    {
        str("=built");
        i32(0);   // line defined
        byte(0);  // upvalues
        byte(0);  // parameters
        byte(0);  // vararg
        // Three registers, numbered 0 to 2. The bad code rows and the locals test are built around
        // this limit.
        byte(3);  // max stack
        i32(0);   // line info
        i32(locals);
        for (int i = 0; i < locals; i++) {
            str(std::string(1, static_cast<char>('a' + i)));
            i32(0);
            // Each local starts at instruction 0 and ends at the code size, which keeps it active
            // throughout.
            i32(static_cast<int32_t>(code.size()));
        }
        i32(0);  // upvalue names
        // The order fixes the indexes that instructions use: 0 is L"abc", 1 is 42 and 2 is "s".
        i32(3);  // constants
        byte(LUA_TWSTRING);
        wstr(u"abc");
        byte(LUA_TNUMBER);
        num(42);
        byte(LUA_TSTRING);
        str("s");
        i32(0);  // nested functions
        i32(static_cast<int32_t>(code.size()));
        for (Instruction i : code)
            bytes(&i, 4);
    }
};

// Loads constants 0 to 2 into registers 0 to 2. RETURN gives back B - 1 values from register A, so
// B of 4 returns three. The closing RETURN with B of 1 returns none and is not reached.
const std::vector<Instruction> kReturnThree = {CREATE_ABx(OP_LOADK, 0, 0), CREATE_ABx(OP_LOADK, 1, 1),
                                               CREATE_ABx(OP_LOADK, 2, 2), CREATE_ABC(OP_RETURN, 0, 4, 0),
                                               CREATE_ABC(OP_RETURN, 0, 1, 0)};

std::string builtChunk(bool big, const std::vector<Instruction>& code = kReturnThree, int locals = 0)
{
    ChunkBuilder b;
    b.big = big;
    b.header();
    b.mainFunction(code, locals);
    return b.out;
}

// Dumps the function on top of the stack and leaves it there, so the caller can still run it.
std::string dumpTop(lua_State* L)
{
    std::vector<char> out;
    EXPECT_EQ(lua_dump(L, coretest::writeVector, &out), 1);
    return std::string(out.begin(), out.end());
}

// Loads the chunk without running it and returns the error message, or an empty string on success.
// Clearing the stack first keeps repeated calls from piling up values.
std::string loadError(lua_State* L, const std::string& chunk)
{
    lua_settop(L, 0);
    if (coretest::load(L, chunk, "=chunk") == 0)
        return "";
    return lua_tostring(L, -1);
}

}  // namespace

TEST(CoreChunk, EitherByteOrderLoadsTheSameFunction)
{
    State s;
    lua_State* L = s.L;
    // Both rounds expect the same dump, so a big-endian chunk has to be converted fully while it
    // is loaded.
    for (bool big : {false, true}) {
        lua_settop(L, 0);
        ASSERT_EQ(coretest::load(L, builtChunk(big), "=chunk"), 0) << lua_tostring(L, -1);
        // dumping what was loaded gives the little-endian chunk byte for byte
        EXPECT_EQ(dumpTop(L), builtChunk(false));
        ASSERT_EQ(lua_pcall(L, 0, 3, 0), 0);
        EXPECT_EQ(std::u16string(lua_towstring(L, 1)), u"abc");
        EXPECT_EQ(lua_tonumber(L, 2), 42);
        EXPECT_STREQ(lua_tostring(L, 3), "s");
        lua_pushwstring(L, u"abc");
        EXPECT_TRUE(lua_rawequal(L, 1, -1));  // the constant was interned
    }
}

TEST(CoreChunk, CompiledFunctionsRoundTrip)
{
    State s;
    lua_State* L = s.L;
    // The source mixes a vararg function, wide and plain strings, numbers and a table. f receives
    // 1 as a and two extra arguments, so arg.n is 2 and the result is L"1w2". 0xff & 15 is 15.
    ASSERT_EQ(coretest::load(L, "local function f(a, ...) return a .. L\"w\" .. arg.n end\n"
                                "local t = {x = 1, [2] = 'y'}\n"
                                "return f(t.x, 1, 2), t[2], 0xff & 15"),
              0);
    const std::string first = dumpTop(L);
    ASSERT_EQ(coretest::load(L, first, "=again"), 0) << lua_tostring(L, -1);
    // Dumping the reloaded function must give the same bytes, so nothing stored in the chunk is
    // lost or reordered by loading.
    EXPECT_EQ(dumpTop(L), first);
    ASSERT_EQ(lua_pcall(L, 0, 3, 0), 0) << lua_tostring(L, -1);
    EXPECT_EQ(std::u16string(lua_towstring(L, -3)), u"1w2");
    EXPECT_STREQ(lua_tostring(L, -2), "y");
    EXPECT_EQ(lua_tonumber(L, -1), 15);
}

TEST(CoreChunk, DamagedHeadersHaveExactMessages)
{
    struct Case {
        size_t offset;
        char value;
        const char* message;
    };
    // Offsets count from the start of the header: 1 lies in the signature, 4 is the version, 6 to
    // 13 are the sizes and 14 to 21 the test number. Offset 20 holds low exponent bits of that
    // little-endian number, so changing it alters the value by a large factor and not just in its
    // last digits.
    const Case cases[] = {
        {1, 'X', "bad signature in chunk"},
        {4, 0x51, "chunk too new: read version 5.1; expected at most 5.0"},
        {4, 0x40, "chunk too old: read version 4.0; expected at least 5.0"},
        {6, 8, "virtual machine mismatch in chunk: size of int is 4 but read 8"},
        {7, 8, "virtual machine mismatch in chunk: size of size_t is 4 but read 8"},
        {8, 2, "virtual machine mismatch in chunk: size of Instruction is 4 but read 2"},
        {9, 7, "virtual machine mismatch in chunk: size of OP is 6 but read 7"},
        {10, 9, "virtual machine mismatch in chunk: size of A is 8 but read 9"},
        {11, 8, "virtual machine mismatch in chunk: size of B is 9 but read 8"},
        {12, 8, "virtual machine mismatch in chunk: size of C is 9 but read 8"},
        {13, 4, "virtual machine mismatch in chunk: size of number is 8 but read 4"},
        {20, 0x10, "unknown number format in chunk"},
    };
    State s;
    for (const Case& c : cases) {
        // A new chunk for each row, so that one damaged byte alone decides the message.
        std::string chunk = builtChunk(false);
        chunk[c.offset] = c.value;
        EXPECT_EQ(loadError(s.L, chunk), c.message) << c.offset;
    }
    // 30 bytes reach past the 22 of the header and end inside the source name.
    EXPECT_EQ(loadError(s.L, builtChunk(false).substr(0, 30)), "unexpected end of file in chunk");
    // The escape byte alone marks the chunk as binary. Three matching bytes are merely too short,
    // while a wrong fourth byte is a bad signature.
    EXPECT_EQ(loadError(s.L, "\x1bLu"), "unexpected end of file in chunk");
    EXPECT_EQ(loadError(s.L, "\x1bLuX"), "bad signature in chunk");
}

TEST(CoreChunk, DamagedFunctionsAreRefused)
{
    State s;
    std::string chunk = builtChunk(false);
    // The name takes 11 bytes: four for its length, six characters and the closing zero. The line
    // number therefore starts at offset 33.
    const size_t lineDefined = 22 + 11;  // header, then the source string "=built"
    std::string negative = chunk;
    // Four bytes of 0xff read as -1, and a negative integer is refused.
    std::memset(&negative[lineDefined], 0xff, 4);
    EXPECT_EQ(loadError(s.L, negative), "bad integer in chunk");

    std::string badType = chunk;
    // Skips the line number (4), the four single-byte fields (4), the counts of line info, locals
    // and upvalue names (12) and the constant count (4), arriving at offset 57.
    badType[lineDefined + 4 + 4 + 12 + 4] = 7;  // first constant's type
    EXPECT_EQ(loadError(s.L, badType), "bad constant type (7) in chunk");

    std::string badUpvalues = chunk;
    // Offset 49 is the low byte of the third count, so writing 1 there makes the little-endian
    // integer 1.
    badUpvalues[lineDefined + 4 + 4 + 8] = 1;  // upvalue-name count 1 against 0 upvalues
    EXPECT_EQ(loadError(s.L, badUpvalues), "bad nupvalues in chunk: read 1; expected 0");

    // code that reads outside its registers, constants or code
    const std::vector<std::vector<Instruction>> badCode = {
        {CREATE_ABx(OP_LOADK, 0, 0)},                                                    // no final RETURN
        {CREATE_ABx(OP_LOADK, 3, 0), CREATE_ABC(OP_RETURN, 0, 1, 0)},                    // register 3 of 3
        {CREATE_ABx(OP_LOADK, 0, 3), CREATE_ABC(OP_RETURN, 0, 1, 0)},                    // constant 3 of 3
        {CREATE_AsBx(OP_JMP, 0, 5), CREATE_ABC(OP_RETURN, 0, 1, 0)},                     // jump out of the code
        {CREATE_ABC(OP_GETUPVAL, 0, 0, 0), CREATE_ABC(OP_RETURN, 0, 1, 0)},              // no upvalues
        {CREATE_ABx(OP_CLOSURE, 0, 0), CREATE_ABC(OP_RETURN, 0, 1, 0)},                  // no nested function
        {CREATE_ABx(OP_GETGLOBAL, 0, 1), CREATE_ABC(OP_RETURN, 0, 1, 0)},                // name is a number
        {CREATE_ABC(OP_EQ, 0, 0, 1), CREATE_ABC(OP_RETURN, 0, 1, 0)},                    // test without its jump
        {CREATE_ABC(OP_CALL, 0, 1, 0), CREATE_ABC(OP_RETURN, 0, 1, 0)},                  // open results not taken
        {CREATE_ABC(static_cast<OpCode>(63), 0, 0, 0), CREATE_ABC(OP_RETURN, 0, 1, 0)},  // unknown opcode
    };
    // These chunks have valid headers and three registers and constants. Apart from the first row
    // each ends in a RETURN, so the fault named beside it is what gets the code refused, at load
    // time and before any of it runs.
    for (const auto& code : badCode)
        EXPECT_EQ(loadError(s.L, builtChunk(false, code)), "bad code in chunk");
}

TEST(CoreChunk, EveryTruncationAndByteDamageLoadsOrFailsCleanly)
{
    State s;
    lua_State* L = s.L;
    ASSERT_EQ(coretest::load(L, "local a = {1, L\"x\", 'y'} return function(b) return a[b] end"), 0);
    const std::string chunk = dumpTop(L);
    // Starts at 1 because an empty string carries no binary mark and is a valid, empty source
    // text.
    for (size_t len = 1; len < chunk.size(); len++)
        EXPECT_NE(loadError(L, chunk.substr(0, len)), "");
    for (size_t pos = 0; pos < chunk.size(); pos++) {
        for (int v : {0x00, 0x01, 0x7f, 0x80, 0xff}) {
            std::string damaged = chunk;
            damaged[pos] = static_cast<char>(v);
            // The result is ignored on purpose: a changed byte may still give a valid chunk, for
            // instance inside a string constant. What matters is that the call returns.
            loadError(L, damaged);
        }
    }
    // The same state must still load the intact chunk after all those failures.
    EXPECT_EQ(loadError(L, chunk), "");
}

namespace {

std::string localNames;

// Lists the names lua_getlocal gives for the caller's locals 1 to 5.
int listCallerLocals(lua_State* L)
{
    lua_Debug ar;
    // Level 0 is this native function itself, so level 1 is the Lua function that called it.
    lua_getstack(L, 1, &ar);
    for (int n = 1; n <= 5; n++) {
        const char* name = lua_getlocal(L, &ar, n);
        localNames += name ? name : "-";
        // lua_getlocal pushes the value whenever it returns a name, so it is popped to keep the
        // stack level.
        if (name)
            lua_pop(L, 1);
    }
    return 0;
}

}  // namespace

TEST(CoreChunk, LocalsBeyondTheRegistersHaveNoSlot)
{
    State s;
    lua_State* L = s.L;
    // The name has to be "s" because that is constant 2 of the built chunk, which GETGLOBAL looks
    // up below. CALL with B and C of 1 then passes no arguments and keeps no results.
    lua_register(L, "s", listCallerLocals);
    // five locals named over a function of three registers: s()
    const std::vector<Instruction> callS = {CREATE_ABx(OP_GETGLOBAL, 0, 2), CREATE_ABC(OP_CALL, 0, 1, 1),
                                            CREATE_ABC(OP_RETURN, 0, 1, 0)};
    ASSERT_EQ(coretest::load(L, builtChunk(false, callS, 5), "=chunk"), 0) << lua_tostring(L, -1);
    localNames.clear();
    ASSERT_EQ(lua_pcall(L, 0, 0, 0), 0) << lua_tostring(L, -1);
    // Locals a, b and c sit in registers 0 to 2. The fourth and fifth would need registers 3 and
    // 4, which the frame does not have, so lua_getlocal gives no name.
    EXPECT_EQ(localNames, "abc--");
}
