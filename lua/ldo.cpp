#include "lua/ldo.h"

#include <cstring>
#include <cstdlib>
#include <exception>
#include <new>

#include "lua/ldebug.h"
#include "lua/lfunc.h"
#include "lua/lgc.h"
#include "lua/lmem.h"
#include "lua/lopcodes.h"
#include "lua/lparser.h"
#include "lua/lstate.h"
#include "lua/lstring.h"
#include "lua/ltable.h"
#include "lua/ltm.h"
#include "lua/lundump.h"
#include "lua/lvm.h"

// Error recovery: a script error is a C++ exception carrying the status; it is
// caught by the nearest luaD_rawrunprotected of the thread that raised it.

void luaD_seterrorobj(lua_State* L, int errcode, StkId oldtop)
{
    switch (errcode) {
    case LUA_ERRMEM:
        setsvalue2s(oldtop, luaS_newliteral(L, MEMERRMSG));
        break;
    case LUA_ERRERR:
        setsvalue2s(oldtop, luaS_newliteral(L, "error in error handling"));
        break;
    case LUA_ERRSYNTAX:
    case LUA_ERRRUN:
        setobjs2s(oldtop, L->top - 1);  // the message is on the current top
        break;
    }
    L->top = oldtop + 1;
}

void luaD_throw(lua_State* L, int errcode)
{
    if (L->errorJmp)
        throw lua_Exception{errcode};
    if (G(L)->panic)
        G(L)->panic(L);
    G(L)->exitfn(EXIT_FAILURE);
    std::abort();  // an exit routine that returns must not resume the failed code
}

namespace {

// Any other exception of native code becomes a run-time error with its text,
// so that none escapes a protected call into the framework.
int pushnativeerror(lua_State* L, const char* what)
{
    if (L->stack == NULL)
        return LUA_ERRMEM;  // a state still being built
    try {
        if (L->top >= L->stack_last)
            luaD_growstack(L, 1);
        setsvalue2s(L->top, luaS_new(L, what));
        L->top++;
        return LUA_ERRRUN;
    } catch (...) {
        return LUA_ERRMEM;
    }
}

}  // namespace

int luaD_rawrunprotected(lua_State* L, Pfunc f, void* ud)
{
    lua_Exception lj{0};
    lua_Exception* previous = L->errorJmp;
    L->errorJmp = &lj;
    try {
        f(L, ud);
    } catch (const lua_Exception& e) {
        lj.status = e.status;
    } catch (const std::bad_alloc&) {
        lj.status = LUA_ERRMEM;  // native code running out of memory on its own
    } catch (const std::exception& e) {
        lj.status = pushnativeerror(L, e.what());
    } catch (...) {
        lj.status = pushnativeerror(L, "unknown native exception");
    }
    L->errorJmp = previous;
    return lj.status;
}

namespace {

void restore_stack_limit(lua_State* L)
{
    L->stack_last = L->stack + L->stacksize - 1 - EXTRA_STACK;
    if (L->size_ci > LUA_MAXCALLS) {  // grown past the limit to report a stack overflow
        const int inuse = static_cast<int>(L->ci - L->base_ci);
        if (inuse + 1 < LUA_MAXCALLS)
            luaD_reallocCI(L, LUA_MAXCALLS);
    }
}

void correctstack(lua_State* L, TObject* oldstack)
{
    L->top = (L->top - oldstack) + L->stack;
    for (GCObject* up = L->openupval; up != NULL; up = up->gch.next)
        gcotouv(up)->v = (gcotouv(up)->v - oldstack) + L->stack;
    for (CallInfo* ci = L->base_ci; ci <= L->ci; ci++) {
        ci->top = (ci->top - oldstack) + L->stack;
        ci->base = (ci->base - oldstack) + L->stack;
    }
    L->base = L->ci->base;
}

void luaD_growCI(lua_State* L)
{
    if (L->size_ci > LUA_MAXCALLS)  // overflow while handling overflow?
        luaD_throw(L, LUA_ERRERR);
    luaD_reallocCI(L, 2 * L->size_ci);
    if (L->size_ci > LUA_MAXCALLS)
        luaG_runerror(L, "stack overflow");
}

void adjust_varargs(lua_State* L, int nfixargs, StkId base)
{
    int actual = static_cast<int>(L->top - base);
    if (actual < nfixargs) {
        luaD_checkstack(L, nfixargs - actual);
        for (; actual < nfixargs; ++actual)
            setnilvalue(L->top++);
    }
    actual -= nfixargs;  // number of extra arguments
    Table* htab = luaH_new(L, actual, 1);
    for (int i = 0; i < actual; i++)
        setobj2n(luaH_setnum(L, htab, i + 1), L->top - actual + i);
    TObject nname;
    setsvalue(&nname, luaS_newliteral(L, "n"));
    setnvalue(luaH_set(L, htab, &nname), cast(lua_Number, actual));
    L->top -= actual;
    sethvalue(L->top, htab);
    incr_top(L);
}

StkId tryfuncTM(lua_State* L, StkId func)
{
    const TObject* tm = luaT_gettmbyobj(L, func, TM_CALL);
    const ptrdiff_t funcr = savestack(L, func);
    if (!ttisfunction(tm))
        luaG_typeerror(L, func, "call");
    // open a hole inside the stack at `func'
    for (StkId p = L->top; p > func; p--)
        setobjs2s(p, p - 1);
    TObject handler = *tm;
    incr_top(L);
    func = restorestack(L, funcr);
    setobj2s(func, &handler);
    return func;
}

}  // namespace

StkId luaD_callrethooks(lua_State* L, StkId firstResult)
{
    const ptrdiff_t fr = savestack(L, firstResult);
    luaD_callhook(L, LUA_HOOKRET, -1);
    if (isLuacall(L->ci)) {
        while (L->ci->tailcalls--)
            luaD_callhook(L, LUA_HOOKTAILRET, -1);
    }
    return restorestack(L, fr);
}

void luaD_reallocstack(lua_State* L, int newsize)
{
    TObject* oldstack = L->stack;
    const int realsize = newsize + 1 + EXTRA_STACK;
    luaM_reallocvector(L, L->stack, L->stacksize, realsize, TObject);
    for (int i = L->stacksize; i < realsize; i++)
        setnilvalue(L->stack + i);
    L->stacksize = realsize;
    L->stack_last = L->stack + newsize;
    correctstack(L, oldstack);
}

void luaD_reallocCI(lua_State* L, int newsize)
{
    CallInfo* oldci = L->base_ci;
    luaM_reallocvector(L, L->base_ci, L->size_ci, newsize, CallInfo);
    L->size_ci = cast(unsigned short, newsize);
    L->ci = (L->ci - oldci) + L->base_ci;
    L->end_ci = L->base_ci + L->size_ci;
}

void luaD_growstack(lua_State* L, int n)
{
    if (n <= L->stacksize)
        luaD_reallocstack(L, 2 * L->stacksize);
    else
        luaD_reallocstack(L, L->stacksize + n + EXTRA_STACK);
}

void luaD_callhook(lua_State* L, int event, int line)
{
    lua_Hook hook = L->hook;
    if (hook && L->allowhook) {
        const ptrdiff_t top = savestack(L, L->top);
        const ptrdiff_t ci_top = savestack(L, L->ci->top);
        lua_Debug ar;
        ar.event = event;
        ar.currentline = line;
        ar.i_ci = event == LUA_HOOKTAILRET ? 0 : static_cast<int>(L->ci - L->base_ci);
        luaD_checkstack(L, LUA_MINSTACK);
        L->ci->top = L->top + LUA_MINSTACK;
        L->allowhook = 0;  // cannot call hooks inside a hook
        (*hook)(L, &ar);
        L->allowhook = 1;
        L->ci->top = restorestack(L, ci_top);
        L->top = restorestack(L, top);
    }
}

StkId luaD_precall(lua_State* L, StkId func)
{
    const ptrdiff_t funcr = savestack(L, func);
    if (!ttisfunction(func))
        func = tryfuncTM(L, func);
    if (L->ci + 1 == L->end_ci)
        luaD_growCI(L);
    LClosure* cl = &clvalue(func)->l;
    if (!cl->isC) {  // Lua function: prepare its frame
        Proto* p = cl->p;
        if (p->needsarg) {
            adjust_varargs(L, p->numparams, func + 1);
            luaC_checkGC(L);  // a loop of such calls allocates nothing else
        }
        luaD_checkstack(L, p->maxstacksize);
        luaD_openframe(L, restorestack(L, funcr), p);
        return NULL;
    }
    // a C function: call it
    luaD_checkstack(L, LUA_MINSTACK);
    CallInfo* ci = ++L->ci;
    L->base = L->ci->base = restorestack(L, funcr) + 1;
    ci->top = L->top + LUA_MINSTACK;
    ci->state = CI_C;
    ci->savedpc = NULL;
    ci->tailcalls = 0;
    if (L->hookmask & LUA_MASKCALL)
        luaD_callhook(L, LUA_HOOKCALL, -1);
    const int n = (*clvalue(L->base - 1)->c.f)(L);
    return L->top - n;  // n < 0 (a yield) gives a pointer above the top
}

namespace {

// Native nesting on this system thread, over all script threads: coroutines
// count their calls each from zero, but share one C stack.
thread_local int cStackDepth = 0;

struct CStackLevel {
    CStackLevel() { cStackDepth++; }
    ~CStackLevel() { cStackDepth--; }
    CStackLevel(const CStackLevel&) = delete;
    CStackLevel& operator=(const CStackLevel&) = delete;
};

}  // namespace

void luaD_call(lua_State* L, StkId func, int nResults)
{
    CStackLevel level;
    // as for nCcalls below: the error handler may still run a few levels deeper
    if (cStackDepth > LUAI_MAXCSTACKDEPTH) {
        if (cStackDepth == LUAI_MAXCSTACKDEPTH + 1)
            luaG_runerror(L, "C stack overflow");
        else if (cStackDepth >= LUAI_MAXCSTACKDEPTH + (LUAI_MAXCSTACKDEPTH >> 3))
            luaD_throw(L, LUA_ERRERR);
    }
    if (++L->nCcalls >= LUA_MAXCCALLS) {
        if (L->nCcalls == LUA_MAXCCALLS)
            luaG_runerror(L, "C stack overflow");
        else if (L->nCcalls >= (LUA_MAXCCALLS + (LUA_MAXCCALLS >> 3)))
            luaD_throw(L, LUA_ERRERR);  // error while handling stack error
    }
    StkId firstResult = luaD_precall(L, func);
    if (firstResult == NULL)
        firstResult = luaV_execute(L);
    luaD_poscall(L, nResults, firstResult);
    L->nCcalls--;
    luaC_checkGC(L);
}

namespace {

void resume(lua_State* L, void* ud)
{
    const int nargs = *cast(int*, ud);
    CallInfo* ci = L->ci;
    if (ci == L->base_ci) {  // no activation record: start the coroutine
        StkId firstResult = luaD_precall(L, L->top - (nargs + 1));
        if (firstResult != NULL) {  // a C function ran to its end
            luaD_poscall(L, LUA_MULTRET, firstResult);
            return;
        }
    } else {  // inside a yield: finish the interrupted OP_CALL
        const Instruction call = *((ci - 1)->savedpc - 1);
        const int nresults = GETARG_C(call) - 1;
        luaD_poscall(L, nresults, L->top - nargs);
        if (nresults >= 0)
            L->top = L->ci->top;
    }
    StkId firstResult = luaV_execute(L);
    if (firstResult != NULL)
        luaD_poscall(L, LUA_MULTRET, firstResult);  // the coroutine ended
}

// Refuses a resume: the arguments give way to the message, and the rest of the
// coroutine's stack (the frame of a native call waiting in it) stays as it is.
int resume_error(lua_State* L, int nargs, const char* msg)
{
    L->top -= nargs;
    setsvalue2s(L->top, luaS_new(L, msg));
    incr_top(L);
    return LUA_ERRRUN;
}

}  // namespace

int lua_resume(lua_State* L, int nargs)
{
    if (L->ci == L->base_ci) {
        if (nargs >= L->top - L->base)
            return resume_error(L, nargs, "cannot resume dead coroutine");
    } else if (!(L->ci->state & CI_YIELD)) {
        return resume_error(L, nargs, "cannot resume non-suspended coroutine");
    }
    CStackLevel level;
    if (cStackDepth > LUAI_MAXCSTACKDEPTH)
        return resume_error(L, nargs, "C stack overflow");
    const lu_byte old_allowhooks = L->allowhook;
    const int status = luaD_rawrunprotected(L, resume, &nargs);
    if (status != 0) {
        L->ci = L->base_ci;  // the coroutine is dead: back to the initial level
        L->base = L->ci->base;
        L->nCcalls = 0;
        luaF_close(L, L->base);
        luaD_seterrorobj(L, status, L->base);
        L->allowhook = old_allowhooks;
        restore_stack_limit(L);
    }
    return status;
}

int lua_yield(lua_State* L, int nresults)
{
    CallInfo* ci = L->ci;
    // a yield is only resumable from a native function called by a script
    // function (never from a hook, a metamethod or a nested native call)
    if (L->nCcalls > 0 || !(ci->state & CI_C))
        luaG_runerror(L, "attempt to yield across metamethod/C-call boundary");
    if ((ci - 1)->state & CI_C)
        luaG_runerror(L, "cannot yield a C function");
    if (L->top - nresults > L->base) {  // move the results down
        for (int i = 0; i < nresults; i++)
            setobjs2s(L->base + i, L->top - nresults + i);
        L->top = L->base + nresults;
    }
    ci->state |= CI_YIELD;
    return -1;
}

int luaD_pcall(lua_State* L, Pfunc func, void* u, ptrdiff_t old_top, ptrdiff_t ef)
{
    const unsigned short oldnCcalls = L->nCcalls;
    const ptrdiff_t old_ci = saveci(L, L->ci);
    const lu_byte old_allowhooks = L->allowhook;
    const ptrdiff_t old_errfunc = L->errfunc;
    L->errfunc = ef;
    const int status = luaD_rawrunprotected(L, func, u);
    if (status != 0) {
        StkId oldtop = restorestack(L, old_top);
        luaF_close(L, oldtop);
        luaD_seterrorobj(L, status, oldtop);
        L->nCcalls = oldnCcalls;
        L->ci = restoreci(L, old_ci);
        L->base = L->ci->base;
        L->allowhook = old_allowhooks;
        restore_stack_limit(L);
    }
    L->errfunc = old_errfunc;
    return status;
}

namespace {

struct SParser {
    ZIO* z;
    int bin;
};

void f_parser(lua_State* L, void* ud)
{
    SParser* p = cast(SParser*, ud);
    luaC_checkGC(L);
    if (luaZ_lookahead16(p->z) == 0xFEFF) {  // bytes FF FE: UTF-16LE source
        char bom[2];
        luaZ_read(p->z, bom, 2);
        p->z->wide = 1;
    }
    Proto* tf;
    if (p->bin)
        tf = luaU_undump(L, p->z, &G(L)->buff);
    else
        tf = luaY_parser(L, p->z, &G(L)->buff);
    Closure* cl = luaF_newLclosure(L, 0, gt(L));
    cl->l.p = tf;
    setclvalue(L->top, cl);
    incr_top(L);
}

}  // namespace

int luaD_protectedparser(lua_State* L, ZIO* z, int bin)
{
    SParser p{z, bin};
    const ptrdiff_t oldtopr = savestack(L, L->top);
    const unsigned short oldnCcalls = L->nCcalls;
    const int status = luaD_rawrunprotected(L, f_parser, &p);
    if (status != 0) {
        L->nCcalls = oldnCcalls;
        luaD_seterrorobj(L, status, restorestack(L, oldtopr));
    }
    return status;
}
