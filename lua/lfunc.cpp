/*
 * Creates and frees closures, upvalues and function prototypes. New closures and prototypes are
 * linked into the collector's list at once, and their reference fields are then set to nil or NULL
 * so that marking can walk a half-built object. An upvalue starts open, pointing at a stack slot
 * on its thread's list; closing it moves the value inside and hands it to the collector.
 */
#include "lua/lfunc.h"

#include "lua/lgc.h"
#include "lua/lmem.h"
#include "lua/lstate.h"

Closure* luaF_newCclosure(lua_State* L, int nelems)
{
    Closure* c = cast(Closure*, luaM_malloc(L, sizeCclosure(nelems)));
    luaC_link(L, valtogco(c), LUA_TFUNCTION);
    c->c.isC = 1;
    c->c.nupvalues = cast(lu_byte, nelems);
    c->c.gclist = NULL;
    for (int i = 0; i < nelems; i++)
        setnilvalue(&c->c.upvalue[i]);
    return c;
}

Closure* luaF_newLclosure(lua_State* L, int nelems, TObject* e)
{
    Closure* c = cast(Closure*, luaM_malloc(L, sizeLclosure(nelems)));
    luaC_link(L, valtogco(c), LUA_TFUNCTION);
    c->l.isC = 0;
    c->l.gclist = NULL;
    c->l.p = NULL;
    setobj2n(&c->l.g, e);
    c->l.nupvalues = cast(lu_byte, nelems);
    for (int i = 0; i < nelems; i++)
        c->l.upvals[i] = NULL;
    return c;
}

// Open upvalues are kept per thread, sorted by stack level (highest first).
UpVal* luaF_findupval(lua_State* L, StkId level)
{
    // pp points at the link rather than the node, so a new upvalue can go in at the head, middle
    // or end alike. With levels 9 and 5 open, a request for 7 stops at 5 and is inserted between
    // them.
    GCObject** pp = &L->openupval;
    while (*pp != NULL) {
        UpVal* p = ngcotouv(*pp);
        if (p->v < level)
            break;
        if (p->v == level)
            return p;
        pp = &p->next;
    }
    UpVal* v = luaM_new(L, UpVal);
    v->tt = LUA_TUPVAL;
    v->marked = 1;  // open upvalues live as long as their stack slot
    v->v = level;
    v->next = *pp;
    *pp = valtogco(v);
    return v;
}

void luaF_closeupvals(lua_State* L, StkId level)
{
    while (L->openupval != NULL) {
        UpVal* p = ngcotouv(L->openupval);
        if (p->v < level)
            break;
        setobj(&p->value, p->v);
        // From here on, closures that share this upvalue use its own copy, so the stack slot can
        // be reused.
        p->v = &p->value;
        // The upvalue must leave the open list before luaC_link, which overwrites next.
        L->openupval = p->next;
        luaC_link(L, valtogco(p), LUA_TUPVAL);
    }
}

Proto* luaF_newproto(lua_State* L)
{
    Proto* f = luaM_new(L, Proto);
    luaC_link(L, valtogco(f), LUA_TPROTO);
    f->k = NULL;
    f->sizek = 0;
    f->p = NULL;
    f->sizep = 0;
    f->code = NULL;
    f->sizecode = 0;
    f->sizelineinfo = 0;
    f->sizeupvalues = 0;
    f->nups = 0;
    f->upvalues = NULL;
    f->numparams = 0;
    f->is_vararg = 0;
    f->needsarg = 0;
    f->maxstacksize = 0;
    f->lineinfo = NULL;
    f->sizelocvars = 0;
    f->locvars = NULL;
    f->lineDefined = 0;
    f->source = NULL;
    f->gclist = NULL;
    return f;
}

// Frees the arrays but not what their elements refer to: nested prototypes, strings and constants
// are collected on their own.
void luaF_freeproto(lua_State* L, Proto* f)
{
    luaM_freearray(L, f->code, f->sizecode, Instruction);
    luaM_freearray(L, f->p, f->sizep, Proto*);
    luaM_freearray(L, f->k, f->sizek, TObject);
    luaM_freearray(L, f->lineinfo, f->sizelineinfo, int);
    luaM_freearray(L, f->locvars, f->sizelocvars, struct LocVar);
    luaM_freearray(L, f->upvalues, f->sizeupvalues, TString*);
    luaM_freelem(L, f);
}

void luaF_freeclosure(lua_State* L, Closure* c)
{
    // The size is recomputed from nupvalues, so that count must not change after the closure is
    // allocated.
    const int size = c->c.isC ? sizeCclosure(c->c.nupvalues) : sizeLclosure(c->l.nupvalues);
    luaM_free(L, c, size);
}

// The name of the local_number-th local variable active at pc, or NULL.
const char* luaF_getlocalname(const Proto* f, int local_number, int pc)
{
    // Stopping at the first later startpc relies on locvars being sorted by startpc. With ranges a
    // [0,10), b [2,5) and c [6,10), local 2 at pc 7 is c, because b has already ended.
    for (int i = 0; i < f->sizelocvars && f->locvars[i].startpc <= pc; i++) {
        if (pc < f->locvars[i].endpc) {
            local_number--;
            if (local_number == 0)
                return f->locvars[i].varname ? getstr(f->locvars[i].varname) : NULL;
        }
    }
    return NULL;
}
