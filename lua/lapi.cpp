/*
 * Lets native code work on Lua values through stack indices. index2obj turns an index into an
 * address; luaA_index replaces an unacceptable one by nil, and index2slot serves callers that may
 * write to the place. A push fills the slot at L->top and only then advances with api_incr_top, so
 * a free slot above the top must exist beforehand. That step can move the stack, so stack
 * addresses taken before a push must not be used after it.
 */
#include "lua/lapi.h"

#include <cstring>

#include "lua/ldebug.h"
#include "lua/ldo.h"
#include "lua/lfunc.h"
#include "lua/lgc.h"
#include "lua/lmem.h"
#include "lua/lstate.h"
#include "lua/lstring.h"
#include "lua/ltable.h"
#include "lua/ltm.h"
#include "lua/lundump.h"
#include "lua/lvm.h"

// Advances the top after a push; the stack grows by itself, so native code may
// push any number of values without lua_checkstack.
#define api_incr_top(L)                  \
    {                                    \
        if (L->top >= L->stack_last - 1) \
            luaD_growstack(L, 1);        \
        L->top++;                        \
    }

namespace {

// Finds an upvalue of the running native function, whose own function object sits just below
// L->base. NULL when the caller is not a C function or has too few upvalues.
TObject* upvalueslot(lua_State* L, int idx)
{
    TObject* func = L->base - 1;
    if (!ttisfunction(func) || !clvalue(func)->c.isC)
        return NULL;
    // Upvalues count down from the globals index: LUA_GLOBALSINDEX - 1 gives n = 1, stored at
    // upvalue[0].
    const int n = LUA_GLOBALSINDEX - idx;
    return n <= clvalue(func)->c.nupvalues ? &clvalue(func)->c.upvalue[n - 1] : NULL;
}

// Resolves the indices that do not name stack slots: registry, globals, direct registry entries
// and upvalues.
const TObject* pseudo2obj(lua_State* L, int idx)
{
    if (idx == LUA_REGISTRYINDEX)
        return registry(L);
    if (idx == LUA_GLOBALSINDEX)
        return gt(L);
    if (idx < LUA_DIRECTREGISTRYINDEX) {
        // A registry that is not a table yet reads as nil instead of being searched.
        if (!ttistable(registry(L)))
            return &luaO_nilobject;
        // The distance below LUA_DIRECTREGISTRYINDEX is the integer key: 7 below it reads
        // registry[7].
        return luaH_getnum(hvalue(registry(L)), LUA_DIRECTREGISTRYINDEX - idx);
    }
    return upvalueslot(L, idx);
}

// Address of a value for reading; NULL when the index is not acceptable.
inline const TObject* index2obj(lua_State* L, int idx)
{
    if (idx > 0) {
        // Index 1 is L->base. A positive index at or beyond the top names no value, which lua_type
        // reports as LUA_TNONE.
        TObject* o = L->base + (idx - 1);
        return o < L->top ? o : NULL;
    }
    // Counts back from the top, -1 being the last value. There is no check against L->base, so the
    // caller must stay within its own frame.
    if (idx > LUA_REGISTRYINDEX)
        return L->top + idx;
    return pseudo2obj(L, idx);
}

// Address of a value that may be written, or NULL. Direct registry slots are
// not writable: an absent one is the shared nil object.
TObject* index2slot(lua_State* L, int idx)
{
    if (idx < LUA_DIRECTREGISTRYINDEX)
        return NULL;
    return const_cast<TObject*>(index2obj(L, idx));
}

// Address for functions that require a valid index: an invalid one reads as nil.
const TObject* luaA_index(lua_State* L, int idx)
{
    const TObject* o = index2obj(L, idx);
    return o ? o : &luaO_nilobject;
}

}  // namespace

void luaA_pushobject(lua_State* L, const TObject* o)
{
    setobj2s(L->top, o);
    api_incr_top(L);
}

// Returns 0 without growing anything when the frame would exceed LUA_MAXCSTACK slots.
int lua_checkstack(lua_State* L, int size)
{
    if ((L->top - L->base + size) > LUA_MAXCSTACK)
        return 0;
    luaD_checkstack(L, size);
    // The call frame's limit must rise along with the stack, so that it covers the slots just
    // promised.
    if (L->ci->top < L->top + size)
        L->ci->top = L->top + size;
    return 1;
}

void lua_xmove(lua_State* from, lua_State* to, int n)
{
    if (from == to || n <= 0)
        return;
    // Lowering the source top first leaves the n values readable above it, and copying upwards
    // keeps their order. Only the other thread's stack can grow in the loop, so from->top stays
    // valid.
    from->top -= n;
    for (int i = 0; i < n; i++) {
        setobj2s(to->top, from->top + i);
        api_incr_top(to);
    }
}

// The handler is kept in the global state, so it applies to all threads that share it, not just to
// L.
lua_CFunction lua_atpanic(lua_State* L, lua_CFunction panicf)
{
    lua_CFunction old = G(L)->panic;
    G(L)->panic = panicf;
    return old;
}

lua_State* lua_newthread(lua_State* L)
{
    // The collector gets its turn before the allocation; the new thread is then anchored on the
    // stack before anything else can collect it. Other functions here that create objects follow
    // the same order.
    luaC_checkGC(L);
    lua_State* L1 = luaE_newthread(L);
    setthvalue(L->top, L1);
    api_incr_top(L);
    return L1;
}

// Basic stack manipulation.

int lua_gettop(lua_State* L) { return static_cast<int>(L->top - L->base); }

void lua_settop(lua_State* L, int idx)
{
    if (idx >= 0) {
        // Room is made once up front, because the loop below raises the top without api_incr_top.
        luaD_checkstack(L, idx - static_cast<int>(L->top - L->base));
        while (L->top < L->base + idx)
            setnilvalue(L->top++);
        L->top = L->base + idx;
    } else {
        // -1 keeps everything and -2 drops one value.
        L->top += idx + 1;  // `subtract' index (index is negative)
    }
}

void lua_remove(lua_State* L, int idx)
{
    TObject* p = index2slot(L, idx);
    // Pseudo-indices have no place in the stack order, so the call does nothing for them.
    if (p == NULL || idx <= LUA_REGISTRYINDEX)
        return;
    while (++p < L->top)
        setobjs2s(p - 1, p);
    L->top--;
}

void lua_insert(lua_State* L, int idx)
{
    TObject* p = index2slot(L, idx);
    if (p == NULL || idx <= LUA_REGISTRYINDEX)
        return;
    // Shifts upwards from the top, using the free slot above it as scratch. With a b c and p at a,
    // the slots become a a b c, and the copy below then gives c a b.
    for (StkId q = L->top; q > p; q--)
        setobjs2s(q, q - 1);
    setobjs2s(p, L->top);
}

void lua_replace(lua_State* L, int idx)
{
    // The address is resolved before the pop, so a negative index counts with the new value still
    // on the stack.
    TObject* o = index2slot(L, idx);
    // the globals are always a table: the interpreter reads them without a check
    if (o != NULL && (idx != LUA_GLOBALSINDEX || ttistable(L->top - 1)))
        setobj(o, L->top - 1);
    // The value is popped even when it could not be stored, so the stack level does not depend on
    // the outcome.
    L->top--;
}

void lua_pushvalue(lua_State* L, int idx)
{
    setobj2s(L->top, luaA_index(L, idx));
    api_incr_top(L);
}

// Access functions (stack -> C).

int lua_type(lua_State* L, int idx)
{
    const TObject* o = index2obj(L, idx);
    return o == NULL ? LUA_TNONE : ttype(o);
}

const char* lua_typename(lua_State*, int t)
{
    return (t == LUA_TNONE || t < 0 || t >= NUM_TAGS) ? "no value" : luaT_typenames[t];
}

int lua_iscfunction(lua_State* L, int idx)
{
    const TObject* o = index2obj(L, idx);
    return o != NULL && iscfunction(o);
}

int lua_isnumber(lua_State* L, int idx)
{
    // Receives the result when a string is converted, so the value on the stack keeps its type.
    TObject n;
    const TObject* o = index2obj(L, idx);
    return o != NULL && luaV_tonumber(o, &n) != NULL;
}

// Numbers count as strings here because lua_tostring can convert them.
int lua_isstring(lua_State* L, int idx)
{
    const int t = lua_type(L, idx);
    return t == LUA_TSTRING || t == LUA_TNUMBER || t == LUA_TWSTRING;
}

int lua_isuserdata(lua_State* L, int idx)
{
    const TObject* o = index2obj(L, idx);
    return o != NULL && (ttisuserdata(o) || ttislightuserdata(o));
}

int lua_rawequal(lua_State* L, int index1, int index2)
{
    const TObject* o1 = index2obj(L, index1);
    const TObject* o2 = index2obj(L, index2);
    // Two unacceptable indices do not compare equal, although luaA_index would read both as nil.
    return (o1 == NULL || o2 == NULL) ? 0 : luaO_rawequalObj(o1, o2);
}

int lua_equal(lua_State* L, int index1, int index2)
{
    const TObject* o1 = index2obj(L, index1);
    const TObject* o2 = index2obj(L, index2);
    // Unlike lua_rawequal this can run a metamethod, and so arbitrary Lua code.
    return (o1 == NULL || o2 == NULL) ? 0 : equalobj(L, o1, o2);
}

int lua_lessthan(lua_State* L, int index1, int index2)
{
    const TObject* o1 = index2obj(L, index1);
    const TObject* o2 = index2obj(L, index2);
    return (o1 == NULL || o2 == NULL) ? 0 : luaV_lessthan(L, o1, o2);
}

lua_Number lua_tonumber(lua_State* L, int idx)
{
    TObject n;
    const TObject* o = index2obj(L, idx);
    // The result points either at the original value or at n, so it must be read before n goes out
    // of scope. Values that cannot be converted give 0, the same as a real zero.
    if (o != NULL && (o = luaV_tonumber(o, &n)) != NULL)
        return nvalue(o);
    return 0;
}

int lua_toboolean(lua_State* L, int idx)
{
    const TObject* o = index2obj(L, idx);
    return o != NULL && !l_isfalse(o);
}

// Converts a number in place, so the slot holds a string afterwards. Doing this to a key during a
// lua_next traversal breaks the traversal, as the next step would look for a string key.
const char* lua_tostring(lua_State* L, int idx)
{
    TObject* o = index2slot(L, idx);
    if (o == NULL) {  // a direct registry slot: read it, never convert it in place
        const TObject* r = index2obj(L, idx);
        return (r != NULL && ttisstring(r)) ? svalue(r) : NULL;
    }
    if (ttisstring(o))
        return svalue(o);
    if (!ttisnumber(o))
        return NULL;
    luaV_tostring(L, o);
    // Taken before the collector runs; the slot keeps the string alive. The pointer is good only
    // as long as something still refers to the string.
    const char* s = svalue(o);
    luaC_checkGC(L);
    return s;
}

size_t lua_strlen(lua_State* L, int idx)
{
    TObject* o = index2slot(L, idx);
    const TObject* r = o ? o : index2obj(L, idx);
    if (r == NULL)
        return 0;
    if (ttisstring(r) || ttiswstring(r))
        return tsvalue(r)->tsv.len;
    // Measuring a number turns it into a string in its slot, as lua_tostring does. A number in a
    // direct registry slot may not be changed and gives 0.
    if (o != NULL && ttisnumber(o)) {
        luaV_tostring(L, o);
        return tsvalue(o)->tsv.len;
    }
    return 0;
}

const lua_WChar* lua_towstring(lua_State* L, int idx)
{
    TObject* o = index2slot(L, idx);
    const TObject* r = o ? o : index2obj(L, idx);
    if (r == NULL)
        return NULL;
    if (ttiswstring(r))
        return getwstr(wsvalue(r));
    // The number is replaced by a wide string in its slot. Narrow strings are not converted and
    // give NULL.
    if (o != NULL && ttisnumber(o)) {
        luaV_towstring(L, o);
        return getwstr(wsvalue(o));
    }
    return NULL;
}

lua_CFunction lua_tocfunction(lua_State* L, int idx)
{
    const TObject* o = index2obj(L, idx);
    return (o == NULL || !iscfunction(o)) ? NULL : clvalue(o)->c.f;
}

void* lua_touserdata(lua_State* L, int idx)
{
    const TObject* o = index2obj(L, idx);
    if (o == NULL)
        return NULL;
    switch (ttype(o)) {
    case LUA_TUSERDATA: {
        Udata* u = uvalue(o);
        // A boxed pointer yields the address stored in the payload, other userdata the address of
        // the payload itself.
        return udata_isboxed(u) ? *static_cast<void**>(udata_payload(u)) : udata_payload(u);
    }
    case LUA_TLIGHTUSERDATA:
        return pvalue(o);
    default:
        return NULL;
    }
}

lua_State* lua_tothread(lua_State* L, int idx)
{
    const TObject* o = index2obj(L, idx);
    return (o == NULL || !ttisthread(o)) ? NULL : thvalue(o);
}

const void* lua_topointer(lua_State* L, int idx)
{
    const TObject* o = index2obj(L, idx);
    if (o == NULL)
        return NULL;
    switch (ttype(o)) {
    case LUA_TTABLE:
        return hvalue(o);
    case LUA_TFUNCTION:
        return clvalue(o);
    case LUA_TTHREAD:
        return thvalue(o);
    case LUA_TUSERDATA:
    case LUA_TLIGHTUSERDATA:
        // Goes through lua_touserdata, so two boxes around the same pointer give the same address.
        return lua_touserdata(L, idx);
    default:
        return NULL;
    }
}

// Push functions (C -> stack).

void lua_pushnil(lua_State* L)
{
    setnilvalue(L->top);
    api_incr_top(L);
}

void lua_pushnumber(lua_State* L, lua_Number n)
{
    setnvalue(L->top, n);
    api_incr_top(L);
}

void lua_pushlstring(lua_State* L, const char* s, size_t len)
{
    luaC_checkGC(L);
    setsvalue2s(L->top, luaS_newlstr(L, s, len));
    api_incr_top(L);
}

void lua_pushstring(lua_State* L, const char* s)
{
    if (s == NULL)
        lua_pushnil(L);
    else
        lua_pushlstring(L, s, strlen(s));
}

const char* lua_pushvfstring(lua_State* L, const char* fmt, va_list argp)
{
    luaC_checkGC(L);
    return luaO_pushvfstring(L, fmt, argp);
}

const char* lua_pushfstring(lua_State* L, const char* fmt, ...)
{
    luaC_checkGC(L);
    va_list argp;
    va_start(argp, fmt);
    const char* ret = luaO_pushvfstring(L, fmt, argp);
    va_end(argp);
    return ret;
}

// Takes n upvalues off the stack and leaves the closure in their place. The first one pushed
// becomes upvalue 1.
void lua_pushcclosure(lua_State* L, lua_CFunction fn, int n)
{
    luaC_checkGC(L);
    Closure* cl = luaF_newCclosure(L, n);
    cl->c.f = fn;
    // The values stay readable above the lowered top until the closure overwrites the first of
    // them, so they must be copied before it is pushed. With n = 2 the loop copies upvalue[1],
    // then upvalue[0].
    L->top -= n;
    while (n--)
        setobj2n(&cl->c.upvalue[n], L->top + n);
    setclvalue(L->top, cl);
    api_incr_top(L);
}

void lua_pushboolean(lua_State* L, int b)
{
    setbvalue(L->top, (b != 0));
    api_incr_top(L);
}

void lua_pushlightuserdata(lua_State* L, void* p)
{
    setpvalue(L->top, p);
    api_incr_top(L);
}

size_t lua_wstrlen(const lua_WChar* s)
{
    size_t n = 0;
    while (s[n] != 0)
        n++;
    return n;
}

void lua_pushlwstring(lua_State* L, const lua_WChar* s, size_t len)
{
    // len counts lua_WChar units, not bytes, as lua_wstrlen does.
    setwsvalue(L->top, luaS_newlwstr(L, s, len));
    api_incr_top(L);
}

void lua_pushwstring(lua_State* L, const lua_WChar* s)
{
    if (s == NULL)
        lua_pushnil(L);
    else
        lua_pushlwstring(L, s, lua_wstrlen(s));
}

// Pushes a userdata whose payload is just the pointer. lua_touserdata recognises the mark and
// returns p instead of the payload address.
void lua_pushboxedpointer(lua_State* L, void* p)
{
    Udata* u = luaS_newudata(L, sizeof(void*));
    u->uv.len = 1;  // bit 0 marks a boxed pointer
    *static_cast<void**>(udata_payload(u)) = p;
    setuvalue(L->top, u);
    api_incr_top(L);
}

// Get functions (Lua -> stack).

void lua_gettable(lua_State* L, int idx)
{
    const TObject* t = luaA_index(L, idx);
    // The result overwrites the key, so the stack level stays the same. Metamethods may run,
    // unlike in lua_rawget.
    luaV_gettable(L, t, L->top - 1, L->top - 1);
}

void lua_rawget(lua_State* L, int idx)
{
    const TObject* t = luaA_index(L, idx);
    if (!ttistable(t)) {
        // The key is replaced even when there is no table to read, so callers can count on one
        // result.
        setnilvalue(L->top - 1);
        return;
    }
    setobj2s(L->top - 1, luaH_get(hvalue(t), L->top - 1));
}

void lua_rawgeti(lua_State* L, int idx, int n)
{
    const TObject* o = luaA_index(L, idx);
    if (ttistable(o)) {
        setobj2s(L->top, luaH_getnum(hvalue(o), n));
    } else {
        setnilvalue(L->top);
    }
    api_incr_top(L);
}

void lua_newtable(lua_State* L)
{
    luaC_checkGC(L);
    sethvalue(L->top, luaH_new(L, 0, 0));
    api_incr_top(L);
}

// Returns 0 and pushes nothing when there is no metatable; callers must test the result before
// popping.
int lua_getmetatable(lua_State* L, int objindex)
{
    const TObject* obj = index2obj(L, objindex);
    Table* mt = obj == NULL ? NULL : luaT_getmetatable(L, obj);
    if (mt == NULL)
        return 0;
    sethvalue(L->top, mt);
    api_incr_top(L);
    return 1;
}

// Only Lua functions carry their own environment; for C functions and other values the globals are
// pushed.
void lua_getfenv(lua_State* L, int idx)
{
    const TObject* o = luaA_index(L, idx);
    if (ttisfunction(o) && !clvalue(o)->c.isC) {
        setobj2s(L->top, &clvalue(o)->l.g);
    } else {
        setobj2s(L->top, gt(L));
    }
    api_incr_top(L);
}

// Pushes exactly one value; a tag out of range or a type without a table gives nil.
void lua_gettypetable(lua_State* L, int tag)
{
    if (tag >= 0 && tag < NUM_TYPETABLES && ttistable(typetable(L, tag))) {
        setobj2s(L->top, typetable(L, tag));
    } else {
        setnilvalue(L->top);
    }
    api_incr_top(L);
}

// A numeric field "n" decides the size and wins over the contents: a table with keys 1 to 3 and n
// = 10 reports 10. Otherwise it is the largest numeric key.
int lua_getn(lua_State* L, int idx)
{
    const TObject* t = luaA_index(L, idx);
    if (!ttistable(t))
        return 0;
    Table* h = hvalue(t);
    const TObject* n = luaH_getstr(h, luaS_newliteral(L, "n"));
    if (ttisnumber(n))
        return luai_toint32(nvalue(n));
    return luai_toint32(luaH_maxnumkey(h));
}

// Set functions (stack -> Lua).

void lua_settable(lua_State* L, int idx)
{
    const TObject* t = luaA_index(L, idx);
    // The key lies below the value. Both stay on the stack during the call, since a metamethod may
    // run, and are popped only afterwards.
    luaV_settable(L, t, L->top - 2, L->top - 1);
    L->top -= 2;
}

void lua_rawset(lua_State* L, int idx)
{
    const TObject* t = luaA_index(L, idx);
    if (ttistable(t))
        setobj2t(luaH_set(L, hvalue(t), L->top - 2), L->top - 1);
    // Key and value are popped whether or not they were stored.
    L->top -= 2;
}

void lua_rawseti(lua_State* L, int idx, int n)
{
    const TObject* o = luaA_index(L, idx);
    if (ttistable(o))
        setobj2t(luaH_setnum(L, hvalue(o), n), L->top - 1);
    L->top--;
}

// Returns 1 only if a table or userdata received the metatable. The top value is popped in either
// case.
int lua_setmetatable(lua_State* L, int objindex)
{
    const TObject* obj = luaA_index(L, objindex);
    const TObject* mt = L->top - 1;
    Table* newmt = NULL;
    if (ttistable(mt))
        newmt = hvalue(mt);
    else if (ttisnil(mt))
        newmt = hvalue(defaultmeta(L));  // nil stands for the default metatable
    int res = 1;
    if (newmt == NULL) {
        res = 0;
    } else if (ttistable(obj)) {
        hvalue(obj)->metatable = newmt;
    } else if (ttisuserdata(obj)) {
        uvalue(obj)->uv.metatable = newmt;
    } else {
        res = 0;
    }
    L->top--;
    return res;
}

int lua_setfenv(lua_State* L, int idx)
{
    const TObject* o = luaA_index(L, idx);
    // The object was resolved before this pop, so a negative index counts with the new environment
    // included. The popped value can still be read at L->top.
    L->top--;
    if (!ttistable(L->top) || !isLfunction(o))
        return 0;
    setobj(&clvalue(o)->l.g, L->top);
    return 1;
}

// Stores only a table under a valid tag; anything else is dropped, and the value is popped
// regardless.
void lua_settypetable(lua_State* L, int tag)
{
    const TObject* v = L->top - 1;
    if (ttistable(v) && tag >= 0 && tag < NUM_TYPETABLES)
        setobj(typetable(L, tag), v);
    L->top--;
}

// Calls.

void lua_call(lua_State* L, int nargs, int nresults)
{
    // The function lies below its arguments: with two arguments it is at top - 3.
    StkId func = L->top - (nargs + 1);
    luaD_call(L, func, nresults);
}

namespace {

// Carries the call's details through the single void pointer that luaD_pcall hands to its
// callback.
struct CallS {
    StkId func;
    int nresults;
};

void f_call(lua_State* L, void* ud)
{
    CallS* c = cast(CallS*, ud);
    luaD_call(L, c->func, c->nresults);
}

struct CCallS {
    lua_CFunction func;
    void* ud;
};

// Body of lua_cpcall. Creating the closure here, inside the protected call, means that running out
// of memory is caught as well.
void f_Ccall(lua_State* L, void* ud)
{
    CCallS* c = cast(CCallS*, ud);
    Closure* cl = luaF_newCclosure(L, 0);
    cl->c.f = c->func;
    setclvalue(L->top, cl);
    incr_top(L);
    setpvalue(L->top, c->ud);
    incr_top(L);
    // The function and its one argument are the top two slots; results are discarded.
    luaD_call(L, L->top - 2, 0);
}

}  // namespace

// Runs the call so that an error comes back as a status instead of unwinding through the caller.
int lua_pcall(lua_State* L, int nargs, int nresults, int errfunc)
{
    ptrdiff_t func = 0;
    if (errfunc != 0) {
        const TObject* o = index2obj(L, errfunc);
        // Only a handler on the stack can be used, as it is passed on as an offset. Any other one
        // leaves func at 0, which means no handler.
        if (o != NULL && o >= L->stack && o < L->top)
            func = savestack(L, o);
    }
    CallS c;
    c.func = L->top - (nargs + 1);
    c.nresults = nresults;
    // Offsets instead of addresses, because the stack may be reallocated during the call.
    return luaD_pcall(L, f_call, &c, savestack(L, c.func), func);
}

int lua_cpcall(lua_State* L, lua_CFunction func, void* ud)
{
    CCallS c{func, ud};
    return luaD_pcall(L, f_Ccall, &c, savestack(L, L->top), 0);
}

int lua_load(lua_State* L, lua_Chunkreader reader, void* data, const char* chunkname)
{
    ZIO z;
    if (!chunkname)
        chunkname = "?";
    luaZ_init(&z, reader, data, chunkname);
    // Peeks at the first byte without consuming it: the first byte of LUA_SIGNATURE marks a
    // precompiled chunk, anything else is parsed as source text.
    const int c = luaZ_lookahead(&z);
    return luaD_protectedparser(L, &z, c == LUA_SIGNATURE[0]);
}

// Writes the function on top of the stack, which stays there. Returns 0 for C functions and for
// functions with upvalues, without calling the writer.
int lua_dump(lua_State* L, lua_Chunkwriter writer, void* data)
{
    TObject* o = L->top - 1;
    if (isLfunction(o) && clvalue(o)->l.nupvalues == 0) {
        luaU_dump(L, clvalue(o)->l.p, writer, data);
        return 1;
    }
    return 0;
}

// Garbage collection (kilobytes). A threshold from 0x400000 KB on (or a
// negative one) means "never", reported as the largest threshold below it.

#define GCNEVER_KB 0x400000

int lua_getgcthreshold(lua_State* L)
{
    const lu_mem kb = G(L)->GCthreshold >> 10;
    // Capped, so a threshold of "never" comes back as 0x3FFFFF.
    return kb < GCNEVER_KB ? cast(int, kb) : GCNEVER_KB - 1;
}

int lua_getgccount(lua_State* L) { return cast(int, G(L)->nblocks >> 10); }

void lua_setgcthreshold(lua_State* L, int newthreshold)
{
    // 0x400000 KB is 2^32 bytes, which would overflow a 32-bit lu_mem in the shift below. A
    // smaller value such as 2 becomes 2048 bytes.
    if (newthreshold < 0 || newthreshold >= GCNEVER_KB)
        G(L)->GCthreshold = MAX_LUMEM;
    else
        G(L)->GCthreshold = cast(lu_mem, newthreshold) << 10;
    // A threshold below the present use can start a collection right here.
    luaC_checkGC(L);
}

// Miscellaneous functions.

const char* lua_version(void) { return LUA_VERSION; }

// luaG_errormsg does not come back, so no value is returned; the int type lets native functions
// write "return lua_error(L)".
int lua_error(lua_State* L) { luaG_errormsg(L); }

int lua_next(lua_State* L, int idx)
{
    const TObject* t = luaA_index(L, idx);
    if (!ttistable(t))
        return 0;
    // Replaces the key on top by the next one and writes its value into the free slot above, which
    // only needs to be counted in. Starting with nil gives the first pair.
    const int more = luaH_next(L, hvalue(t), L->top - 1);
    if (more) {
        api_incr_top(L);
    } else {
        L->top -= 1;  // no more elements: remove the key
    }
    return more;
}

void lua_concat(lua_State* L, int n)
{
    luaC_checkGC(L);
    if (n >= 2) {
        // The last argument is the top value's offset from L->base. The result lands in the lowest
        // of the n slots, so dropping n - 1 leaves just the string.
        luaV_concat(L, n, static_cast<int>(L->top - L->base) - 1);
        L->top -= (n - 1);
    } else if (n == 0) {  // push the empty string
        setsvalue2s(L->top, luaS_newlstr(L, NULL, 0));
        api_incr_top(L);
    }
    // else n == 1: nothing to do
}

// Rounding keeps bit 0 of the length clear, the bit lua_pushboxedpointer uses as its mark: sizes 5
// and 6 both ask for 6.
void* lua_newuserdata(lua_State* L, size_t size)
{
    luaC_checkGC(L);
    // the payload is rounded up to an even size; a size too big to round is
    // refused as too big
    Udata* u = luaS_newudata(L, size < MAX_SIZET ? (size + 1) & ~static_cast<size_t>(1) : MAX_SIZET);
    setuvalue(L->top, u);
    api_incr_top(L);
    return udata_payload(u);
}

int lua_pushupvalues(lua_State* L)
{
    TObject* func = L->base - 1;
    if (!ttisfunction(func) || !clvalue(func)->c.isC)
        return 0;
    Closure* cl = clvalue(func);
    const int n = cl->c.nupvalues;
    // Covers all n values and leaves LUA_MINSTACK slots to spare, so the loop can raise the top
    // without checking.
    luaD_checkstack(L, n + LUA_MINSTACK);
    for (int i = 0; i < n; i++) {
        setobj2s(L->top, &cl->c.upvalue[i]);
        L->top++;
    }
    return n;
}

namespace {

// Finds upvalue n, counted from 1, and returns its name. On NULL *val is left unset, so callers
// must test the name first.
const char* aux_upvalue(lua_State* L, const TObject* fi, int n, TObject** val)
{
    if (fi == NULL || !ttisfunction(fi))
        return NULL;
    Closure* f = clvalue(fi);
    if (f->c.isC) {
        if (n < 1 || n > f->c.nupvalues)
            return NULL;
        *val = &f->c.upvalue[n - 1];
        // Upvalues of C functions have no names; the empty string still tells success from NULL.
        return "";
    }
    Proto* p = f->l.p;
    if (n < 1 || n > p->sizeupvalues || f->l.upvals[n - 1] == NULL)
        return NULL;
    *val = f->l.upvals[n - 1]->v;
    (void)L;
    return p->upvalues[n - 1] ? getstr(p->upvalues[n - 1]) : "";
}

}  // namespace

// Pushes the value only on success; on NULL the stack is unchanged.
const char* lua_getupvalue(lua_State* L, int funcindex, int n)
{
    TObject* val;
    const char* name = aux_upvalue(L, index2obj(L, funcindex), n, &val);
    if (name) {
        setobj2s(L->top, val);
        api_incr_top(L);
    }
    return name;
}

const char* lua_setupvalue(lua_State* L, int funcindex, int n)
{
    TObject* val;
    const char* name = aux_upvalue(L, index2obj(L, funcindex), n, &val);
    if (name) {
        // The value is popped only when the upvalue exists. After NULL it is still on the stack,
        // and the caller has to remove it.
        L->top--;
        setobj(val, L->top);
    }
    return name;
}
