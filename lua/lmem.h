// Memory of the script runtime: every block goes through luaM_realloc and the
// state's allocator hook.
#pragma once

#include "lua/llimits.h"

#define MEMERRMSG "not enough memory"

void* luaM_realloc(lua_State* L, void* oldblock, lu_mem oldsize, lu_mem size);

#define luaM_free(L, b, s) luaM_realloc(L, (b), (s), 0)
#define luaM_freelem(L, b) luaM_realloc(L, (b), sizeof(*(b)), 0)
#define luaM_freearray(L, b, n, t) luaM_realloc(L, (b), cast(lu_mem, n) * cast(lu_mem, sizeof(t)), 0)

#define luaM_malloc(L, t) luaM_realloc(L, NULL, 0, (t))
#define luaM_new(L, t) cast(t*, luaM_malloc(L, sizeof(t)))
#define luaM_newvector(L, n, t) cast(t*, luaM_malloc(L, cast(lu_mem, n) * cast(lu_mem, sizeof(t))))

#define luaM_reallocvector(L, v, oldn, n, t)                                         \
    ((v) = cast(t*, luaM_realloc(L, v, cast(lu_mem, oldn) * cast(lu_mem, sizeof(t)), \
                                 cast(lu_mem, n) * cast(lu_mem, sizeof(t)))))

struct Mbuffer;
// Resizes the state's scratch buffer (size 0 frees it) with the allocation flag set.
void luaM_resizebuffer(lua_State* L, Mbuffer* buff, size_t size);
