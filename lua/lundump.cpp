// Loading binary chunks. Every count, length and index is checked; items of
// the other byte order are swapped; vectors grow as their bytes arrive, so a
// forged count cannot make the loader allocate more than the input holds.
#include "lua/lundump.h"

#include <cstring>

#include "lua/ldebug.h"
#include "lua/lfunc.h"
#include "lua/lmem.h"
#include "lua/lopcodes.h"
#include "lua/lstate.h"
#include "lua/lstring.h"

namespace {

// Nesting of function prototypes a chunk may hold.
constexpr int MAXNESTING = 200;
// Bytes read into the scratch buffer at a time for long items.
constexpr size_t STEP = 64 * 1024;

// State shared by the loaders of one chunk. The scratch buffer b is overwritten by each LoadItems
// call, so a loader must copy or intern its bytes before it reads the next long item.
struct LoadState {
    lua_State* L;
    ZIO* Z;
    Mbuffer* b;
    // Nonzero when the chunk's byte order differs from the host's. It stays 0 until LoadHeader has
    // read the byte-order mark.
    int swap;
    const char* name;
    // Current nesting of LoadFunction calls, checked against MAXNESTING.
    int depth;
};

[[noreturn]] void unexpectedEOZ(LoadState* S) { luaG_runerror(S->L, "unexpected end of file in %s", S->name); }

int ezgetc(LoadState* S)
{
    const int c = zgetc(S->Z);
    if (c == EOZ)
        unexpectedEOZ(S);
    return c;
}

void ezread(LoadState* S, void* b, size_t n)
{
    if (luaZ_read(S->Z, b, n) != 0)
        unexpectedEOZ(S);
}

// Reverses the bytes of each item in place: with size 4, bytes 1 2 3 4 become 4 3 2 1. The size
// must be at least 1, because size - 1 is unsigned and would wrap.
void swapitems(char* p, size_t size, size_t n)
{
    for (size_t k = 0; k < n; k++, p += size)
        for (size_t i = 0, j = size - 1; i < j; i++, j--) {
            const char t = p[i];
            p[i] = p[j];
            p[j] = t;
        }
}

void LoadBlock(LoadState* S, void* b, size_t size)
{
    ezread(S, b, size);
    if (S->swap)
        swapitems(static_cast<char*>(b), size, 1);
}

int LoadByte(LoadState* S) { return ezgetc(S); }

// Counts and line numbers come through here, so a negative value ends the load before it can serve
// as a length.
int LoadInt(LoadState* S)
{
    int32_t x;
    LoadBlock(S, &x, sizeof(x));
    if (x < 0)
        luaG_runerror(S->L, "bad integer in %s", S->name);
    return x;
}

// size_t is stored in 4 bytes on every host.
size_t LoadSize(LoadState* S)
{
    uint32_t x;
    LoadBlock(S, &x, sizeof(x));
    return x;
}

lua_Number LoadNumber(LoadState* S)
{
    lua_Number x;
    LoadBlock(S, &x, sizeof(x));
    return x;
}

// Reads n items of size bytes into the scratch buffer, growing it only as
// the bytes arrive; swaps them when needed. Returns the buffer.
char* LoadItems(LoadState* S, size_t n, size_t size)
{
    // Dividing back detects an overflowed product, which would otherwise pass for a small request.
    // It is reported as a short input, since no chunk could hold that many bytes.
    const size_t total = n * size;
    if (size != 0 && total / size != n)
        unexpectedEOZ(S);
    size_t done = 0;
    while (done < total) {
        const size_t chunk = total - done < STEP ? total - done : STEP;
        // The buffer may move as it grows, so its address is taken again on each round; the bytes
        // read so far are expected to be kept.
        char* buf = luaZ_openspace(S->L, S->b, done + chunk);
        ezread(S, buf + done, chunk);
        done += chunk;
    }
    // Asks for at least one byte, so an empty vector does not request a buffer of size 0.
    char* buf = luaZ_openspace(S->L, S->b, total > 0 ? total : 1);
    if (S->swap && size > 1)
        swapitems(buf, size, n);
    return buf;
}

// The stored size includes the trailing zero. Size 0 therefore means no string and gives NULL,
// size 1 is the empty string, and size 6 holds five characters.
TString* LoadString(LoadState* S)
{
    const size_t size = LoadSize(S);
    if (size == 0)
        return NULL;
    const char* s = LoadItems(S, size, 1);
    return luaS_newlstr(S->L, s, size - 1);  // without the trailing zero
}

// The count is in code units with the terminator included; each unit is swapped on its own when
// the byte orders differ.
TString* LoadWString(LoadState* S)
{
    const size_t count = LoadSize(S);
    if (count == 0)
        return NULL;
    const lua_WChar* s = reinterpret_cast<const lua_WChar*>(LoadItems(S, count, sizeof(lua_WChar)));
    return luaS_newlwstr(S->L, s, count - 1);
}

// Loads a vector of n items whose count was read from the chunk: the array
// grows as items arrive, each item taking at least one byte of input.
template <typename T, typename LoadOne> void LoadVector(LoadState* S, T*& vec, int& size, int n, LoadOne loadOne)
{
    int capacity = 0;
    for (int i = 0; i < n; i++) {
        if (i == capacity) {
            // For n = 100 the capacity goes 16, 32, 64, 100. Comparing with n / 2 keeps the
            // doubling from overflowing or passing n.
            const int newcap = capacity == 0 ? (n < 16 ? n : 16) : (capacity > n / 2 ? n : capacity * 2);
            luaM_reallocvector(S->L, vec, capacity, newcap, T);
            capacity = newcap;
            // The size and the cleared slots are set before loadOne runs, because it may raise an
            // error and leave the prototype half filled; each slot up to size then holds a defined
            // value.
            size = capacity;
            for (int j = i; j < capacity; j++)
                vec[j] = T{};
        }
        loadOne(vec[i]);
    }
}

// Loads items that are stored as they lie in memory. Passing through the scratch buffer first
// means the vector is allocated only once all n items have arrived.
template <typename T> void LoadRaw(LoadState* S, T*& vec, int& size, int n)
{
    const char* buf = LoadItems(S, static_cast<size_t>(n), sizeof(T));
    vec = luaM_newvector(S->L, n, T);
    size = n;
    if (n > 0)
        memcpy(vec, buf, static_cast<size_t>(n) * sizeof(T));
}

Proto* LoadFunction(LoadState* S, TString* p);

void LoadConstants(LoadState* S, Proto* f)
{
    int n = LoadInt(S);
    // A string constant with a stored size of 0 has no value to put in the slot, so it is rejected
    // like an unknown type.
    LoadVector(S, f->k, f->sizek, n, [&](TObject& o) {
        const int t = LoadByte(S);
        switch (t) {
        case LUA_TNUMBER:
            setnvalue(&o, LoadNumber(S));
            break;
        case LUA_TSTRING: {
            TString* ts = LoadString(S);
            if (ts == NULL)
                luaG_runerror(S->L, "bad constant type (%d) in %s", t, S->name);
            setsvalue2n(&o, ts);
            break;
        }
        case LUA_TWSTRING: {
            TString* ts = LoadWString(S);
            if (ts == NULL)
                luaG_runerror(S->L, "bad constant type (%d) in %s", t, S->name);
            setwsvalue(&o, ts);
            break;
        }
        case LUA_TNIL:
            setnilvalue(&o);
            break;
        default:
            luaG_runerror(S->L, "bad constant type (%d) in %s", t, S->name);
        }
    });
    n = LoadInt(S);
    // Passing f->source down lets a nested function that was stored without a source name inherit
    // its parent's.
    LoadVector(S, f->p, f->sizep, n, [&](Proto*& child) { child = LoadFunction(S, f->source); });
}

Proto* LoadFunction(LoadState* S, TString* p)
{
    // The main function is level 1, so 200 levels load and the 201st fails. This bounds the C
    // recursion through LoadConstants.
    if (++S->depth > MAXNESTING)
        luaG_runerror(S->L, "bad code in %s", S->name);
    Proto* f = luaF_newproto(S->L);
    f->source = LoadString(S);
    if (f->source == NULL)
        f->source = p;
    f->lineDefined = LoadInt(S);
    f->nups = cast(lu_byte, LoadByte(S));
    f->numparams = cast(lu_byte, LoadByte(S));
    f->is_vararg = cast(lu_byte, LoadByte(S));
    f->needsarg = f->is_vararg;  // a binary chunk does not tell whether `arg' is used
    f->maxstacksize = cast(lu_byte, LoadByte(S));
    LoadRaw(S, f->lineinfo, f->sizelineinfo, LoadInt(S));
    LoadVector(S, f->locvars, f->sizelocvars, LoadInt(S), [&](LocVar& v) {
        v.varname = LoadString(S);
        v.startpc = LoadInt(S);
        v.endpc = LoadInt(S);
    });
    // Upvalue names are optional: a count of 0 is accepted for any nups, but any other count must
    // match it.
    const int nup = LoadInt(S);
    if (nup != 0 && nup != f->nups)
        luaG_runerror(S->L, "bad nupvalues in %s: read %d; expected %d", S->name, nup, f->nups);
    LoadVector(S, f->upvalues, f->sizeupvalues, nup, [&](TString*& name) { name = LoadString(S); });
    LoadConstants(S, f);
    LoadRaw(S, f->code, f->sizecode, LoadInt(S));
    // The check comes last, when code and constants are in place. Nested functions have already
    // been checked by their own LoadFunction calls.
    if (!luaG_checkcode(f))
        luaG_runerror(S->L, "bad code in %s", S->name);
    S->depth--;
    return f;
}

void LoadSignature(LoadState* S)
{
    const char* s = LUA_SIGNATURE;
    // Stops at the first byte that differs, leaving s on a nonzero character, which the test below
    // reports.
    while (*s != 0 && ezgetc(S) == *s)
        ++s;
    if (*s != 0)
        luaG_runerror(S->L, "bad signature in %s", S->name);
}

void TestSize(LoadState* S, int s, const char* what)
{
    const int r = LoadByte(S);
    if (r != s)
        luaG_runerror(S->L, "virtual machine mismatch in %s: size of %s is %d but read %d", S->name, what, s, r);
}

// Splits a version byte into two arguments for "%d.%d": 0x50 is 80, which gives 5 and 0.
#define V(v) (v) / 16, (v) % 16

void LoadHeader(LoadState* S)
{
    LoadSignature(S);
    const int version = LoadByte(S);
    if (version > VERSION)
        luaG_runerror(S->L, "%s too new: read version %d.%d; expected at most %d.%d", S->name, V(version), V(VERSION));
    if (version < VERSION0)
        luaG_runerror(S->L, "%s too old: read version %d.%d; expected at least %d.%d", S->name, V(version),
                      V(VERSION0));
    // Must be set before LoadNumber below, the first read here that is wider than one byte.
    S->swap = luaU_endianness() != LoadByte(S);
    TestSize(S, 4, "int");
    TestSize(S, 4, "size_t");
    TestSize(S, 4, "Instruction");
    TestSize(S, SIZE_OP, "OP");
    TestSize(S, SIZE_A, "A");
    TestSize(S, SIZE_B, "B");
    TestSize(S, SIZE_C, "C");
    TestSize(S, sizeof(lua_Number), "number");
    // This number takes the same swapping path as the constants, so a foreign number format shows
    // up before any function is loaded.
    const lua_Number x = LoadNumber(S);
    if (luai_toint64(x) != luai_toint64(TEST_NUMBER))  // disregard the last bits of the fraction
        luaG_runerror(S->L, "unknown number format in %s", S->name);
}

}  // namespace

Proto* luaU_undump(lua_State* L, ZIO* Z, Mbuffer* buff)
{
    LoadState S;
    const char* s = zname(Z);
    // A leading '@' or '=' is dropped from the name shown in messages. A name that starts with the
    // signature's first byte is taken for binary data and replaced by a fixed text.
    if (*s == '@' || *s == '=')
        S.name = s + 1;
    else if (*s == LUA_SIGNATURE[0])
        S.name = "binary string";
    else
        S.name = s;
    S.L = L;
    S.Z = Z;
    S.b = buff;
    S.swap = 0;
    S.depth = 0;
    LoadHeader(&S);
    Proto* f = LoadFunction(&S, NULL);
    // the main function runs as a closure without upvalues
    if (f->nups != 0)
        luaG_runerror(L, "bad code in %s", S.name);
    if (f->source == NULL)
        f->source = luaS_newliteral(L, "=?");
    return f;
}

int luaU_endianness(void)
{
    const int x = 1;
    // The lowest-addressed byte of the integer 1 is 1 on a little-endian host and 0 on a
    // big-endian one.
    return *reinterpret_cast<const char*>(&x);
}
