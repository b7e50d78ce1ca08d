// Stop-the-world mark and sweep. Marking pushes tables, closures, threads and
// prototypes on a gray list; weak tables are kept on their own lists and
// cleared after marking; userdata with a __gc metamethod that were not
// reached are kept for one more cycle and finalised after the sweep.
#include "lua/lgc.h"

#include <cstring>

#include "lua/ldebug.h"
#include "lua/ldo.h"
#include "lua/lfunc.h"
#include "lua/lmem.h"
#include "lua/lstate.h"
#include "lua/lstring.h"
#include "lua/ltable.h"
#include "lua/ltm.h"

// Lives on the stack of mark for one collection. The lists are threaded through the objects' own
// gclist fields, so marking allocates no memory.
struct GCState {
    GCObject* tmark;  // gray objects still to be traversed
    GCObject* wk;     // tables with weak keys
    GCObject* wv;     // tables with weak values
    GCObject* wkv;    // tables with weak keys and values
    global_State* g;
};

#define setbit(x, b) ((x) |= (1 << (b)))
#define resetbit(x, b) ((x) &= cast(lu_byte, ~(1 << (b))))
#define testbit(x, b) ((x) & (1 << (b)))

#define unmark(x) resetbit((x)->gch.marked, MARKBIT)
// A fixed object counts as marked, so markvalue and markobject pass it by and its contents are not
// traversed through them.
#define ismarked(x) ((x)->gch.marked & ((1 << MARKBIT) | (1 << FIXEDBIT)))

#define stringmark(s) setbit((s)->tsv.marked, MARKBIT)

// The bit is inverted: set means the finaliser is still due, cleared means there is nothing left
// to run.
#define isfinalized(u) (!testbit((u)->uv.marked, UDNOTFINALIZED))
#define markfinalized(u) resetbit((u)->uv.marked, UDNOTFINALIZED)

#define KEYWEAK (1 << KEYWEAKBIT)
#define VALUEWEAK (1 << VALUEWEAKBIT)

namespace {

void reallymarkobject(GCState* st, GCObject* o);

inline void markvalue(GCState* st, const TObject* o)
{
    // The type test has to come first, as gcvalue has a meaning for collectable values alone.
    if (iscollectable(o) && !ismarked(gcvalue(o)))
        reallymarkobject(st, gcvalue(o));
}

inline void markobject(GCState* st, GCObject* o)
{
    if (o != NULL && !ismarked(o))
        reallymarkobject(st, o);
}

void marktable(GCState* st, Table* t)
{
    if (t != NULL)
        markobject(st, valtogco(t));
}

// Marks o and, if it can refer to many others, pushes it on the gray list instead of descending
// into it. Recursion therefore stays shallow: a userdata goes one step, to its metatable, and that
// table is pushed.
void reallymarkobject(GCState* st, GCObject* o)
{
    // Set before anything is followed, so a cycle of references finds the object marked and stops.
    setbit(o->gch.marked, MARKBIT);
    switch (o->gch.tt) {
    case LUA_TSTRING:
    case LUA_TWSTRING:
        return;  // leaves
    case LUA_TUSERDATA:
        marktable(st, gcotou(o)->uv.metatable);
        return;
    case LUA_TFUNCTION:
        // Reached through the C view for both kinds of closure, which relies on gclist lying at
        // the same place in CClosure and LClosure.
        gcotocl(o)->c.gclist = st->tmark;
        break;
    case LUA_TTABLE:
        gcotoh(o)->gclist = st->tmark;
        break;
    case LUA_TTHREAD:
        gcototh(o)->gclist = st->tmark;
        break;
    case LUA_TPROTO:
        gcotop(o)->gclist = st->tmark;
        break;
    default:  // upvalues are marked through their closures, never as values
        lua_assert(0);
        return;
    }
    st->tmark = o;
}

// Marks what the table holds strongly. A weak table is also put on the list for its kind, so that
// mark can clear dead entries later.
void traversetable(GCState* st, Table* h)
{
    int weakkey = 0, weakvalue = 0;
    marktable(st, h->metatable);
    const TObject* mode = gfasttm(st->g, h->metatable, TM_MODE);
    if (mode && ttisstring(mode)) {
        weakkey = strchr(svalue(mode), 'k') != NULL;
        weakvalue = strchr(svalue(mode), 'v') != NULL;
        if (weakkey || weakvalue) {
            // The bits are rebuilt whenever a weak mode is found, as __mode may have changed since
            // an earlier cycle.
            h->marked &= ~(KEYWEAK | VALUEWEAK);
            h->marked |= cast(lu_byte, (weakkey << KEYWEAKBIT) | (weakvalue << VALUEWEAKBIT));
            GCObject** weaklist = (weakkey && weakvalue) ? &st->wkv : weakkey ? &st->wk : &st->wv;
            // gclist is free for reuse here because propagatemarks has already taken the table off
            // the gray list.
            h->gclist = *weaklist;
            *weaklist = valtogco(h);
        }
    }
    if (!weakvalue) {
        for (int i = h->sizearray - 1; i >= 0; i--)
            markvalue(st, &h->array[i]);
    }
    for (int i = sizenode(h) - 1; i >= 0; i--) {
        Node* n = gnode(h, i);
        // An entry with a nil value is empty, so it does not keep its key alive.
        if (!ttisnil(gval(n))) {
            // strings and wide strings are values, never weak
            if (!weakkey || ttisstring(gkey(n)) || ttiswstring(gkey(n)))
                markvalue(st, gkey(n));
            if (!weakvalue || ttisstring(gval(n)) || ttiswstring(gval(n)))
                markvalue(st, gval(n));
        }
    }
}

// Fields are tested for NULL because a prototype is linked to the collector before it is filled
// in.
void traverseproto(GCState* st, Proto* f)
{
    if (f->source)
        stringmark(f->source);
    for (int i = 0; i < f->sizek; i++) {
        if (ttisstring(f->k + i) || ttiswstring(f->k + i))
            stringmark(tsvalue(f->k + i));
    }
    for (int i = 0; i < f->sizeupvalues; i++)
        if (f->upvalues[i])
            stringmark(f->upvalues[i]);
    for (int i = 0; i < f->sizep; i++)
        if (f->p[i])
            markobject(st, valtogco(f->p[i]));
    for (int i = 0; i < f->sizelocvars; i++)
        if (f->locvars[i].varname)
            stringmark(f->locvars[i].varname);
}

void traverseclosure(GCState* st, Closure* cl)
{
    if (cl->c.isC) {
        for (int i = 0; i < cl->c.nupvalues; i++)
            markvalue(st, &cl->c.upvalue[i]);
        return;
    }
    markvalue(st, &cl->l.g);
    if (cl->l.p)
        markobject(st, valtogco(cl->l.p));
    for (int i = 0; i < cl->l.nupvalues; i++) {
        UpVal* u = cl->l.upvals[i];
        // A new Lua closure starts with NULL upvalues and may be traversed before they are set.
        if (u == NULL)
            continue;
        // the value of an open upvalue may sit in the stack of a thread that is
        // itself unreachable, so it is marked through the closure too
        markvalue(st, u->v);
        // A closed upvalue is on the collector's list and needs the mark to survive the sweep. An
        // open one hangs on its thread's list, which the sweep does not visit.
        if (u->v == &u->value)
            setbit(u->marked, MARKBIT);
    }
}

// Slots above the top are cleared, all of them: a call opens its frame over
// them without clearing, so none may keep an object this cycle frees.
void traversestack(GCState* st, lua_State* L1)
{
    markvalue(st, gt(L1));
    // A thread whose stack is not allocated has no slots to walk.
    if (L1->stack == NULL)
        return;
    StkId o;
    for (o = L1->stack; o < L1->top; o++)
        markvalue(st, o);
    for (; o < L1->stack + L1->stacksize; o++)
        setnilvalue(o);
}

// Each case takes its object off the list before traversing it, because the traversal pushes new
// objects and may reuse gclist. The loop ends because objects already marked are not pushed again.
void propagatemarks(GCState* st)
{
    while (st->tmark) {
        GCObject* o = st->tmark;
        switch (o->gch.tt) {
        case LUA_TTABLE: {
            Table* h = gcotoh(o);
            st->tmark = h->gclist;
            traversetable(st, h);
            break;
        }
        case LUA_TFUNCTION: {
            Closure* cl = gcotocl(o);
            st->tmark = cl->c.gclist;
            traverseclosure(st, cl);
            break;
        }
        case LUA_TTHREAD: {
            lua_State* th = gcototh(o);
            st->tmark = th->gclist;
            traversestack(st, th);
            break;
        }
        case LUA_TPROTO: {
            Proto* p = gcotop(o);
            st->tmark = p->gclist;
            traverseproto(st, p);
            break;
        }
        default:
            lua_assert(0);
        }
    }
}

// Tells whether a weak entry may stay. Strings are marked as a side effect: traversal skipped them
// nowhere on purpose, but an array slot of a weak table is not visited, so this saves its string
// from the sweep.
int valismarked(const TObject* o)
{
    if (ttisstring(o) || ttiswstring(o))
        stringmark(tsvalue(o));  // never weak
    return !iscollectable(o) || testbit(o->value.gc->gch.marked, MARKBIT) || testbit(o->value.gc->gch.marked, FIXEDBIT);
}

// Empties the entry but leaves the node where it is, so collision chains through it still work.
// The key's type changes so that nobody follows a pointer to an object about to be freed.
void removekey(Node* n)
{
    setnilvalue(gval(n));
    if (iscollectable(gkey(n)))
        setttype(gkey(n), LUA_TNONE);  // dead key
}

// Looks at the hash part alone: array slots have integer keys, which are not collectable.
void cleartablekeys(GCObject* l)
{
    while (l) {
        Table* h = gcotoh(l);
        for (int i = sizenode(h) - 1; i >= 0; i--) {
            Node* n = gnode(h, i);
            if (!ttisnil(gval(n)) && !valismarked(gkey(n)))
                removekey(n);
        }
        l = h->gclist;
    }
}

void cleartablevalues(GCObject* l)
{
    while (l) {
        Table* h = gcotoh(l);
        for (int i = h->sizearray - 1; i >= 0; i--) {
            TObject* o = &h->array[i];
            if (!valismarked(o))
                setnilvalue(o);
        }
        for (int i = sizenode(h) - 1; i >= 0; i--) {
            Node* n = gnode(h, i);
            if (!ttisnil(gval(n)) && !valismarked(gval(n)))
                removekey(n);
        }
        l = h->gclist;
    }
}

// Frees one object that the caller has already unlinked. Sizes are recomputed from the stored
// lengths and must match what was allocated.
void freeobj(lua_State* L, GCObject* o)
{
    switch (o->gch.tt) {
    case LUA_TPROTO:
        luaF_freeproto(L, gcotop(o));
        break;
    case LUA_TFUNCTION:
        luaF_freeclosure(L, gcotocl(o));
        break;
    case LUA_TUPVAL:
        luaM_freelem(L, gcotouv(o));
        break;
    case LUA_TTABLE:
        luaH_free(L, gcotoh(o));
        break;
    case LUA_TTHREAD:
        luaE_freethread(L, gcototh(o));
        break;
    case LUA_TSTRING:
        G(L)->strt.nuse--;
        luaM_free(L, o, sizestring(gcotots(o)->tsv.len));
        break;
    case LUA_TWSTRING:
        G(L)->strt.nuse--;
        luaM_free(L, o, sizewstring(gcotots(o)->tsv.len));
        break;
    case LUA_TUSERDATA:
        luaM_free(L, o, sizeudata(luaS_udatapayload(gcotou(o))));
        break;
    default:
        lua_assert(0);
    }
}

// all: free every object, fixed ones included (closing the state).
bool survives(GCObject* o, int all)
{
    if (all)
        return false;
    return (o->gch.marked & ((1 << MARKBIT) | (1 << FIXEDBIT))) != 0;
}

// p is the link that leads to the current object, so removal needs no special case for the head.
// Survivors lose their mark here, which leaves them ready for the next cycle.
void sweeplist(lua_State* L, GCObject** p, int all)
{
    GCObject* curr;
    while ((curr = *p) != NULL) {
        if (survives(curr, all)) {
            unmark(curr);
            p = &curr->gch.next;
        } else {
            *p = curr->gch.next;
            freeobj(L, curr);
        }
    }
}

void sweepstrings(lua_State* L, int all)
{
    for (int i = 0; i < G(L)->strt.size; i++)
        sweeplist(L, &G(L)->strt.hash[i], all);
}

void checkSizes(lua_State* L, size_t deadmem)
{
    global_State* g = G(L);
    // Halves the string table once it is less than a quarter full: with size 1024 and 200 strings,
    // 200 < 256 gives 512, provided that 1024 is above twice the minimum.
    if (g->strt.nuse < cast(ls_nstr, g->strt.size / 4) && g->strt.size > MINSTRTABSIZE * 2)
        luaS_resize(L, g->strt.size / 2);
    if (g->buff.buffsize > LUA_MINBUFFER * 2)
        luaM_resizebuffer(L, &g->buff, g->buff.buffsize / 2);
    // The next collection starts when memory has about doubled. Userdata awaiting finalisers lower
    // the limit, since they may soon be freed: 1000 in use with 100 of them gives 1900.
    g->GCthreshold = 2 * g->nblocks - deadmem;
}

void do1gcTM(lua_State* L, Udata* udata)
{
    // The metamethod is looked up again at call time, as code run since the userdata was set aside
    // may have changed the metatable. Without one, nothing is called.
    const TObject* tm = fasttm(L, udata->uv.metatable, TM_GC);
    if (tm != NULL) {
        setobj2s(L->top, tm);
        setuvalue(L->top + 1, udata);
        L->top += 2;
        // The call takes the function and its argument off the stack and leaves no results, so top
        // ends where it began.
        luaD_call(L, L->top - 2, 0);
    }
}

// Keeps userdata awaiting their finalisers, and whatever they refer to, alive through the coming
// sweep. reallymarkobject is called directly so that the metatable is followed even if the mark
// was already set.
void marktmu(GCState* st)
{
    for (GCObject* u = st->g->tmudata; u; u = u->gch.next) {
        unmark(u);  // may be marked, if left from a previous collection
        reallymarkobject(st, u);
    }
}

// Marks the starting points of the collection. The main thread's stack is traversed directly,
// while the running thread, if different, goes through the gray list.
void markroot(GCState* st, lua_State* L)
{
    global_State* g = st->g;
    markvalue(st, defaultmeta(L));
    for (int i = 0; i < NUM_TYPETABLES; i++)
        markvalue(st, &g->typetables[i]);
    markvalue(st, registry(L));
    traversestack(st, g->mainthread);
    if (L != g->mainthread)
        markobject(st, valtogco(L));  // the running thread
    if (g->rootmarker)
        g->rootmarker(st, g->rootmarkerud);
}

// Runs the whole marking phase and returns the bytes held by userdata newly set aside for
// finalisation. The order matters: weak values are cleared before those userdata are marked again,
// and weak keys after. A dying userdata thus vanishes at once as a weak value but can still be
// used as a key by its finaliser.
size_t mark(lua_State* L)
{
    GCState st;
    st.g = G(L);
    st.tmark = NULL;
    st.wkv = st.wk = st.wv = NULL;
    markroot(&st, L);
    propagatemarks(&st);
    cleartablevalues(st.wkv);
    cleartablevalues(st.wv);
    GCObject* wkv = st.wkv;  // keys are cleared after the finalised userdata are kept
    // Emptied so that the second propagation gathers newly reached tables alone. wk is kept,
    // because its keys have not been cleared yet.
    st.wkv = NULL;
    st.wv = NULL;
    const size_t deadmem = luaC_separateudata(L);
    marktmu(&st);
    propagatemarks(&st);
    cleartablekeys(wkv);
    // marking the kept userdata may have reached further weak tables
    cleartablekeys(st.wk);
    cleartablevalues(st.wv);
    cleartablekeys(st.wkv);
    cleartablevalues(st.wkv);
    return deadmem;
}

}  // namespace

void luaC_markvalue(GCState* st, const TObject* o) { markvalue(st, o); }

// Moves unreached userdata with a pending __gc from rootudata to the front of tmudata and returns
// their total size. It relies on the marks, so it must run after propagation and before the sweep.
size_t luaC_separateudata(lua_State* L)
{
    size_t deadmem = 0;
    GCObject** p = &G(L)->rootudata;
    GCObject* curr;
    GCObject* collected = NULL;
    // Points at the last link of the new list, so userdata keep their relative order. If none is
    // collected it still points at collected, which then simply receives the old tmudata.
    GCObject** lastcollected = &collected;
    while ((curr = *p) != NULL) {
        // Reached userdata stay in the list, and so do those already finalised; the sweep frees
        // the latter if they are unmarked.
        if (ismarked(curr) || isfinalized(gcotou(curr))) {
            p = &curr->gch.next;
        } else if (fasttm(L, gcotou(curr)->uv.metatable, TM_GC) == NULL) {
            markfinalized(gcotou(curr));  // needs no finalisation
            p = &curr->gch.next;
        } else {  // its __gc must run: move it to the end of `collected'
            deadmem += sizeudata(luaS_udatapayload(gcotou(curr)));
            *p = curr->gch.next;
            curr->gch.next = NULL;
            *lastcollected = curr;
            lastcollected = &curr->gch.next;
        }
    }
    *lastcollected = G(L)->tmudata;
    G(L)->tmudata = collected;
    return deadmem;
}

void luaC_callGCTM(lua_State* L)
{
    const lu_byte oldah = L->allowhook;
    L->allowhook = 0;  // no debug hooks during finalisers
    // One slot holds the userdata, and do1gcTM pushes two more for the call.
    luaD_checkstack(L, 3);
    L->top++;  // keeps the userdata while its finaliser runs
    // The head is read afresh each round, since a finaliser can start a collection that adds to
    // the list.
    while (G(L)->tmudata != NULL) {
        GCObject* o = G(L)->tmudata;
        Udata* udata = gcotou(o);
        G(L)->tmudata = udata->uv.next;  // back to the list of all userdata
        udata->uv.next = G(L)->rootudata;
        G(L)->rootudata = o;
        setuvalue(L->top - 1, udata);
        unmark(o);
        // Cleared before the call, so a collection inside the finaliser does not queue the same
        // userdata again. It is freed by a later sweep that finds it unmarked.
        markfinalized(udata);
        do1gcTM(L, udata);
    }
    L->top--;
    L->allowhook = oldah;
}

void luaC_sweep(lua_State* L, int all)
{
    sweepstrings(L, all);
    sweeplist(L, &G(L)->rootudata, all);
    sweeplist(L, &G(L)->rootgc, all);
}

// Finalisers come last because they run Lua code that may allocate or collect again; by then the
// sweep is complete and the new threshold is set.
void luaC_collectgarbage(lua_State* L)
{
    const size_t deadmem = mark(L);
    luaC_sweep(L, 0);
    checkSizes(L, deadmem);
    luaC_callGCTM(L);
}

// Puts a new object at the head of the general list, unmarked. It must be reachable from a root
// before the next collection, or the sweep will free it. Whatever next held before is lost.
void luaC_link(lua_State* L, GCObject* o, lu_byte tt)
{
    o->gch.next = G(L)->rootgc;
    G(L)->rootgc = o;
    o->gch.marked = 0;
    o->gch.tt = tt;
}
