// Writing binary chunks: the header in the machine's byte order, size_t
// items as 4 bytes, then the main function and the functions it defines.
#include <cstring>

#include "lua/lobject.h"
#include "lua/lopcodes.h"
#include "lua/lstate.h"
#include "lua/lundump.h"

namespace {

// Handed to each helper below so that they can reach the writer. The pointers are borrowed, and
// nothing here frees them.
struct DumpState {
    lua_State* L;
    lua_Chunkwriter write;
    void* data;
};

// All output goes through this call, so the order of the Dump calls is the order of the bytes in
// the chunk.
void DumpBlock(const void* b, size_t size, DumpState* D) { (*D->write)(D->L, b, size, D->data); }

void DumpByte(int y, DumpState* D)
{
    const char x = static_cast<char>(y);
    DumpBlock(&x, sizeof(x), D);
}

void DumpInt(int x, DumpState* D)
{
    const int32_t v = x;
    DumpBlock(&v, sizeof(v), D);
}

// The cast keeps the low 32 bits, so a length must stay below 2^32 to be written correctly.
void DumpSize(size_t x, DumpState* D)
{
    const uint32_t v = static_cast<uint32_t>(x);
    DumpBlock(&v, sizeof(v), D);
}

void DumpNumber(lua_Number x, DumpState* D) { DumpBlock(&x, sizeof(x), D); }

// A size of 0 stands for no string at all. A real string counts its trailing zero, so "" is
// written with size 1 and "abc" with size 4 followed by 4 bytes.
void DumpString(const TString* s, DumpState* D)
{
    if (s == NULL) {
        DumpSize(0, D);
    } else {
        const size_t size = s->tsv.len + 1;  // with the trailing zero
        DumpSize(size, D);
        DumpBlock(getstr(s), size, D);
    }
}

// The size written is in units, not bytes: a text of two units gives 3, followed by 3 *
// sizeof(lua_WChar) bytes. There is no null case, so s must point to a string.
void DumpWString(const TString* s, DumpState* D)
{
    const size_t count = s->tsv.len + 1;  // with the trailing zero unit
    DumpSize(count, D);
    DumpBlock(getwstr(s), count * sizeof(lua_WChar), D);
}

void DumpFunction(const Proto* f, const TString* p, DumpState* D);

void DumpConstants(const Proto* f, DumpState* D)
{
    DumpInt(f->sizek, D);
    for (int i = 0; i < f->sizek; i++) {
        const TObject* o = &f->k[i];
        // The type tag goes first because it tells a reader which payload follows; a nil constant
        // is its tag alone.
        DumpByte(ttype(o), D);
        switch (ttype(o)) {
        case LUA_TNUMBER:
            DumpNumber(nvalue(o), D);
            break;
        case LUA_TSTRING:
            DumpString(tsvalue(o), D);
            break;
        case LUA_TWSTRING:
            DumpWString(tsvalue(o), D);
            break;
        default:  // nil
            break;
        }
    }
    DumpInt(f->sizep, D);
    for (int i = 0; i < f->sizep; i++)
        DumpFunction(f->p[i], f->source, D);
}

void DumpFunction(const Proto* f, const TString* p, DumpState* D)
{
    // A function that shares its parent's source pointer writes size 0 instead of repeating the
    // name. The main function is dumped with a NULL parent, so its own source is written out.
    DumpString(f->source == p ? NULL : f->source, D);
    DumpInt(f->lineDefined, D);
    DumpByte(f->nups, D);
    DumpByte(f->numparams, D);
    DumpByte(f->is_vararg, D);
    DumpByte(f->maxstacksize, D);
    DumpInt(f->sizelineinfo, D);
    DumpBlock(f->lineinfo, sizeof(int) * f->sizelineinfo, D);
    DumpInt(f->sizelocvars, D);
    for (int i = 0; i < f->sizelocvars; i++) {
        DumpString(f->locvars[i].varname, D);
        DumpInt(f->locvars[i].startpc, D);
        DumpInt(f->locvars[i].endpc, D);
    }
    DumpInt(f->sizeupvalues, D);
    for (int i = 0; i < f->sizeupvalues; i++)
        DumpString(f->upvalues[i], D);
    DumpConstants(f, D);
    DumpInt(f->sizecode, D);
    DumpBlock(f->code, sizeof(Instruction) * f->sizecode, D);
}

void DumpHeader(DumpState* D)
{
    DumpBlock(LUA_SIGNATURE, strlen(LUA_SIGNATURE), D);
    DumpByte(VERSION, D);
    DumpByte(luaU_endianness(), D);
    DumpByte(4, D);  // int
    DumpByte(4, D);  // size_t, written as 4 bytes on every host
    DumpByte(sizeof(Instruction), D);
    DumpByte(SIZE_OP, D);
    DumpByte(SIZE_A, D);
    DumpByte(SIZE_B, D);
    DumpByte(SIZE_C, D);
    DumpByte(sizeof(lua_Number), D);
    DumpNumber(TEST_NUMBER, D);
}

}  // namespace

int luaU_dump(lua_State* L, const Proto* Main, lua_Chunkwriter w, void* data)
{
    DumpState D{L, w, data};
    DumpHeader(&D);
    DumpFunction(Main, NULL, &D);
    return 1;
}
