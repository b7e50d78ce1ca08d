#include "lua/lmem.h"

#include "lua/ldebug.h"
#include "lua/ldo.h"
#include "lua/lstate.h"

void* luaM_realloc(lua_State* L, void* block, lu_mem oldsize, lu_mem size)
{
    if (size >= MAX_SIZET)
        luaG_runerror(L, "memory allocation error: block too big");
    global_State* g = G(L);
    void* newblock = g->frealloc(g->ud, block, oldsize, size, 0, L->allocflag);
    if (newblock == NULL && size > 0)
        luaD_throw(L, LUA_ERRMEM);
    g->nblocks -= oldsize;
    g->nblocks += size;
    return newblock;
}

void luaM_resizebuffer(lua_State* L, Mbuffer* buff, size_t size)
{
    // The allocator hook is told when the shared scratch buffer moves.
    struct FlagGuard {
        lua_State* L;
        int old;
        ~FlagGuard() { L->allocflag = old; }
    } guard{L, L->allocflag};
    L->allocflag = 1;
    buff->buffer = cast(char*, luaM_realloc(L, buff->buffer, buff->buffsize, size));
    buff->buffsize = size;
}

char* luaZ_openspace(lua_State* L, Mbuffer* buff, size_t n)
{
    if (n > buff->buffsize) {
        if (n < LUA_MINBUFFER)
            n = LUA_MINBUFFER;
        luaM_resizebuffer(L, buff, n);
    }
    return buff->buffer;
}
