/*
 * Creates and destroys script states and their threads. lua_open allocates one block for the main
 * thread and the global state, sets its fields without raising errors, then runs f_luaopen in
 * protected mode; a failure there goes to close_state and gives NULL. Further threads come from
 * luaE_newthread, which shares the global state and allocates a separate stack and call-record
 * array. lua_close runs the pending finalisers before close_state frees the objects, the stack and
 * finally the block itself. The defaults at the top are process-wide and are read while a state is
 * being opened.
 */
#include "lua/lstate.h"

#include <cstdlib>
#include <new>

#include "lua/ldebug.h"
#include "lua/ldo.h"
#include "lua/lfunc.h"
#include "lua/lgc.h"
#include "lua/llex.h"
#include "lua/lmem.h"
#include "lua/lstring.h"
#include "lua/ltable.h"
#include "lua/ltm.h"

namespace {

// Old sizes are ignored, since the C heap tracks them itself. A new size of 0 means release, and a
// null block means a fresh allocation.
void* defaultAlloc(void*, void* block, size_t, size_t newsize, int, int)
{
    if (newsize == 0) {
        std::free(block);
        return NULL;
    }
    // realloc of no block is malloc, which the C runtime reaches by a shorter path
    return block == NULL ? std::malloc(newsize) : std::realloc(block, newsize);
}

void defaultExit(int status) { std::exit(status); }

// lua_open copies the allocator pair into the new state, so changing it later leaves open states
// with the allocator they began with.
struct Defaults {
    lua_Alloc alloc = defaultAlloc;
    void* ud = NULL;
    size_t buffsize = 0;
} defaults;

// The main thread and the global state live in one block.
struct LG {
    lua_State l;
    global_State g;
};

// The stack belongs to L1 but is allocated through L; for the main thread both are the same.
void stack_init(lua_State* L1, lua_State* L)
{
    L1->stack = luaM_newvector(L, BASIC_STACK_SIZE + EXTRA_STACK, TObject);
    L1->stacksize = BASIC_STACK_SIZE + EXTRA_STACK;
    L1->top = L1->stack;
    // EXTRA_STACK slots stay beyond this limit, so it equals stack + BASIC_STACK_SIZE - 1.
    L1->stack_last = L1->stack + (L1->stacksize - EXTRA_STACK) - 1;
    for (int i = 0; i < L1->stacksize; i++)
        setnilvalue(L1->stack + i);
    L1->base_ci = luaM_newvector(L, BASIC_CI_SIZE, CallInfo);
    L1->ci = L1->base_ci;
    L1->ci->state = CI_C;
    L1->ci->savedpc = NULL;
    L1->ci->tailcalls = 0;
    L1->ci->hookpc = NULL;
    setnilvalue(L1->top++);  // the "function" of the base level
    L1->base = L1->ci->base = L1->top;
    L1->ci->top = L1->top + LUA_MINSTACK;
    L1->size_ci = BASIC_CI_SIZE;
    L1->end_ci = L1->base_ci + L1->size_ci;
}

void freestack(lua_State* L, lua_State* L1)
{
    luaM_freearray(L, L1->base_ci, L1->size_ci, CallInfo);
    luaM_freearray(L, L1->stack, L1->stacksize, TObject);
}

// Allocates nothing. The null pointers and zero sizes let a thread be freed even if building its
// stack fails.
void preinit_state(lua_State* L)
{
    L->stack = NULL;
    L->stacksize = 0;
    L->errorJmp = NULL;
    L->hook = NULL;
    L->hookmask = 0;
    L->hookinit = 0;
    L->basehookcount = 0;
    L->allowhook = 1;
    resethookcount(L);
    L->openupval = NULL;
    L->size_ci = 0;
    L->nCcalls = 0;
    L->base_ci = L->ci = L->end_ci = NULL;
    L->top = L->base = L->stack_last = NULL;
    L->errfunc = 0;
    L->allocflag = 0;
    L->userword = 0;
    L->gclist = NULL;
    setnilvalue(gt(L));
}

Table* newtypetable(lua_State* L, Table* meta)
{
    Table* t = luaH_new(L, 0, 0);
    t->metatable = meta;
    return t;
}

// The string table needs buckets before the first string is interned, because a lookup reduces the
// hash by the table size.
void f_luaopen(lua_State* L, void*)
{
    global_State* g = G(L);
    stack_init(L, L);
    luaS_resize(L, MINSTRTABSIZE);
    Table* defmeta = luaH_new(L, 0, 0);
    defmeta->metatable = defmeta;
    sethvalue(defaultmeta(L), defmeta);
    for (int tag = 1; tag < NUM_TYPETABLES; tag++)
        sethvalue(typetable(L, tag), newtypetable(L, defmeta));
    sethvalue(gt(L), luaH_new(L, 0, 4));
    sethvalue(registry(L), luaH_new(L, 4, 4));
    luaT_init(L);
    luaX_init(L);
    luaS_fix(luaS_newliteral(L, MEMERRMSG));
    if (defaults.buffsize > 0)
        luaZ_openspace(L, &g->buff, defaults.buffsize);
    // Ends the collection ban set by lua_open: with 20000 bytes in use, the threshold becomes
    // 80000.
    g->GCthreshold = 4 * g->nblocks;
}

void close_state(lua_State* L)
{
    global_State* g = G(L);
    luaF_close(L, L->stack);
    // freeing a thread closes its open upvalues, which links them anew
    do {
        luaC_sweep(L, 1);
    } while (g->rootgc != NULL);
    if (g->strt.hash)
        luaS_freeall(L);
    if (g->buff.buffer)
        luaM_resizebuffer(L, &g->buff, 0);
    freestack(L, L);
    // The allocator pair lives inside the block being freed, so it is copied out first.
    lua_Alloc f = g->frealloc;
    void* ud = g->ud;
    LG* lg = reinterpret_cast<LG*>(L);
    lg->~LG();
    f(ud, lg, sizeof(LG), 0, 0, 0);
}

void callallgcTM(lua_State* L, void*) { luaC_callGCTM(L); }

}  // namespace

void lua_setdefaultalloc(lua_Alloc f, void* ud)
{
    defaults.alloc = f ? f : defaultAlloc;
    defaults.ud = f ? ud : NULL;
}

lua_Alloc lua_getdefaultalloc(void** ud)
{
    if (ud)
        *ud = defaults.ud;
    return defaults.alloc;
}

void lua_setdefaultbuffsize(size_t size) { defaults.buffsize = size; }

// The thread is linked before its stack exists, so an allocation error in stack_init leaves it to
// the collector. Nothing here anchors the result; the caller must make it reachable before the
// next collection.
lua_State* luaE_newthread(lua_State* L)
{
    lua_State* L1 = cast(lua_State*, luaM_malloc(L, sizeof(lua_State)));
    preinit_state(L1);
    L1->l_G = L->l_G;
    luaC_link(L, valtogco(L1), LUA_TTHREAD);
    stack_init(L1, L);
    setobj2n(gt(L1), gt(L));
    L1->hookmask = L->hookmask;
    L1->basehookcount = L->basehookcount;
    L1->hook = L->hook;
    resethookcount(L1);
    return L1;
}

void luaE_freethread(lua_State* L, lua_State* L1)
{
    if (L1->stack) {
        // Open upvalues point into the stack, so they are closed while it still exists.
        luaF_close(L1, L1->stack);
        freestack(L, L1);
    }
    luaM_freelem(L, L1);
}

lua_State* lua_open(void)
{
    void* ud = defaults.ud;
    lua_Alloc f = defaults.alloc;
    void* block = f(ud, NULL, 0, sizeof(LG), 0, 0);
    if (block == NULL)
        return NULL;
    LG* lg = new (block) LG();
    lua_State* L = &lg->l;
    global_State* g = &lg->g;
    L->tt = LUA_TTHREAD;
    L->marked = 0;
    L->next = NULL;
    preinit_state(L);
    L->l_G = g;
    g->mainthread = L;
    g->frealloc = f;
    g->ud = ud;
    g->strt.size = 0;
    g->strt.nuse = 0;
    g->strt.hash = NULL;
    g->rootgc = NULL;
    g->rootudata = NULL;
    g->tmudata = NULL;
    luaZ_initbuffer(&g->buff);
    g->GCthreshold = MAX_LUMEM;  // no collection while the state is being built
    // This block bypassed luaM_malloc, so its size is counted by hand.
    g->nblocks = sizeof(LG);
    g->panic = NULL;
    setnilvalue(registry(L));
    setnilvalue(defaultmeta(L));
    setnilvalue(gkey(g->dummynode));
    setnilvalue(gval(g->dummynode));
    g->dummynode->next = NULL;
    for (int i = 0; i < TM_N; i++)
        g->tmname[i] = NULL;
    for (int i = 0; i < NUM_TYPETABLES; i++)
        setnilvalue(&g->typetables[i]);
    g->exitfn = defaultExit;
    g->word31 = 31;
    g->word0 = 0;
    g->rootmarker = NULL;
    g->rootmarkerud = NULL;
    if (luaD_rawrunprotected(L, f_luaopen, NULL) != 0) {
        close_state(L);
        return NULL;
    }
    return L;
}

void lua_close(lua_State* L)
{
    L = G(L)->mainthread;  // only the main thread can be closed
    luaF_close(L, L->stack);
    luaC_separateudata(L);
    L->errfunc = 0;  // no error function during finalisers
    // An error in a finaliser abandons the round. The call record, stack and C call count are then
    // reset, and another round continues with the finalisers that remain.
    do {
        L->ci = L->base_ci;
        L->base = L->top = L->ci->base;
        L->nCcalls = 0;
    } while (luaD_rawrunprotected(L, callallgcTM, NULL) != 0);
    close_state(L);
}
