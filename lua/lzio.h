// Chunk reader: the stream through which source text and binary chunks
// arrive, block by block, from a reader callback. With the wide flag set the
// lexer reads 16-bit little-endian units instead of bytes.
#pragma once

#include <cstddef>

struct lua_State;

// Hands out the next block of a chunk; NULL or *size == 0 ends the chunk.
typedef const char* (*lua_Chunkreader)(lua_State* L, void* ud, size_t* size);

constexpr int EOZ = -1;  // end of stream

struct Zio {
    size_t n;       // bytes left in the current block
    const char* p;  // current position in it
    lua_Chunkreader reader;
    void* data;        // the reader's user data
    const char* name;  // chunk name
    int wide;          // 1: characters are 16-bit little-endian units
    // A look-ahead that straddles two blocks joins its two bytes here and
    // resumes the second block afterwards.
    char joined[2];
    const char* resumeP;
    size_t resumeN;
};
typedef Zio ZIO;

void luaZ_init(ZIO* z, lua_Chunkreader reader, void* data, const char* name);
// Fetches the next block and returns its first byte (consumed), or EOZ.
int luaZ_fill(ZIO* z);
// The next byte without consuming it, or EOZ.
int luaZ_lookahead(ZIO* z);
// The next two bytes as a little-endian unit without consuming them, or EOZ
// when fewer than two remain.
int luaZ_lookahead16(ZIO* z);
// Reads n bytes into b; returns how many could not be read (0: all arrived).
size_t luaZ_read(ZIO* z, void* b, size_t n);

inline int zgetc(ZIO* z)
{
    if (z->n > 0) {
        z->n--;
        return static_cast<unsigned char>(*z->p++);
    }
    return luaZ_fill(z);
}

// One source character: a byte, or with the wide flag a 16-bit unit (EOZ when
// either of its bytes is missing).
inline int luaZ_getchar(ZIO* z)
{
    const int lo = zgetc(z);
    if (!z->wide || lo == EOZ)
        return lo;
    const int hi = zgetc(z);
    return hi == EOZ ? EOZ : (lo | (hi << 8));
}

inline const char* zname(const ZIO* z) { return z->name; }

// Scratch buffer of a state, shared by the lexer, the loader and
// concatenation.
struct Mbuffer {
    char* buffer;
    size_t buffsize;
};

inline void luaZ_initbuffer(Mbuffer* buff)
{
    buff->buffer = nullptr;
    buff->buffsize = 0;
}

// Grows the buffer to at least n bytes (never below 32) through the state's
// allocator and returns it; defined with the memory manager.
char* luaZ_openspace(lua_State* L, Mbuffer* buff, size_t n);
