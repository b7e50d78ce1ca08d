/*
 * Serves a chunk's bytes from the blocks a reader callback hands out, tracking the position p and
 * the count n left. Once n is 0, luaZ_fill moves on, and luaZ_lookahead and luaZ_read refill
 * through it. luaZ_lookahead16 may park the rest of a block in resumeP and resumeN, which must be
 * used up before the reader is called again.
 */
#include "lua/lzio.h"

#include <cstring>

void luaZ_init(ZIO* z, lua_Chunkreader reader, void* data, const char* name)
{
    z->n = 0;
    z->p = nullptr;
    z->reader = reader;
    z->data = data;
    z->name = name;
    z->wide = 0;
    z->joined[0] = z->joined[1] = 0;
    z->resumeP = nullptr;
    z->resumeN = 0;
}

int luaZ_fill(ZIO* z)
{
    if (z->resumeN > 0) {
        z->p = z->resumeP;
        z->n = z->resumeN;
        z->resumeP = nullptr;
        z->resumeN = 0;
    } else {
        size_t size = 0;
        const char* block = z->reader(nullptr, z->data, &size);
        if (block == nullptr || size == 0)
            return EOZ;
        z->p = block;
        z->n = size;
    }
    z->n--;
    return static_cast<unsigned char>(*z->p++);
}

int luaZ_lookahead(ZIO* z)
{
    if (z->n == 0) {
        if (luaZ_fill(z) == EOZ)
            return EOZ;
        z->n++;  // put the byte back: fill left p just past it in the same block
        z->p--;
    }
    return static_cast<unsigned char>(*z->p);
}

int luaZ_lookahead16(ZIO* z)
{
    if (luaZ_lookahead(z) == EOZ)
        return EOZ;
    if (z->n == 1) {
        // The unit straddles two blocks: join its bytes and resume the next
        // block after them.
        const char first = *z->p;
        size_t size = 0;
        // A parked rest comes first, as its bytes precede the reader's next block.
        const char* block = z->resumeN > 0 ? z->resumeP : z->reader(nullptr, z->data, &size);
        if (z->resumeN > 0)
            size = z->resumeN;
        if (block == nullptr || size == 0) {
            z->resumeN = 0;
            return EOZ;
        }
        z->joined[0] = first;
        z->joined[1] = block[0];
        z->resumeP = block + 1;
        // A one-byte block leaves 0 here, so the next fill calls the reader.
        z->resumeN = size - 1;
        z->p = z->joined;
        z->n = 2;
    }
    // Bytes 0x34, 0x12 give 0x1234; the casts stop bytes above 0x7F from sign-extending.
    return static_cast<unsigned char>(z->p[0]) | (static_cast<unsigned char>(z->p[1]) << 8);
}

size_t luaZ_read(ZIO* z, void* b, size_t n)
{
    char* out = static_cast<char*>(b);
    while (n > 0) {
        if (luaZ_lookahead(z) == EOZ)
            return n;
        // With 4 bytes left, a read of 10 copies 4, then refills for the other 6.
        const size_t m = n <= z->n ? n : z->n;
        std::memcpy(out, z->p, m);
        z->n -= m;
        z->p += m;
        out += m;
        n -= m;
    }
    return 0;
}
