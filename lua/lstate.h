// Per-thread state (lua_State) and the global state shared by its threads.
#pragma once

#include "lua/lgc.h"
#include "lua/lobject.h"
#include "lua/ltm.h"
#include "lua/lzio.h"

struct lua_Exception;

// Table of interned strings and wide strings (chains through `next').
typedef struct stringtable {
    GCObject** hash;
    ls_nstr nuse;  // number of elements
    int size;
} stringtable;

// Information about a call.
typedef struct CallInfo {
    StkId base;                  // base for the called function (the function sits at base - 1)
    StkId top;                   // top for this function
    int state;                   // CI_ bits below
    const Instruction* savedpc;  // Lua functions: the next instruction to run
    int tailcalls;               // number of tail calls lost under this entry
    const Instruction* hookpc;   // Lua functions: last instruction the line hook saw
} CallInfo;

// Bits of CallInfo.state.
#define CI_C (1 << 0)        // a C function is running
#define CI_CALLING (1 << 2)  // the Lua function is calling another one
#define CI_SAVEDPC (1 << 3)  // savedpc is valid
#define CI_YIELD (1 << 4)    // the call yielded

#define ci_func(ci) (clvalue((ci)->base - 1))
#define isLuacall(ci) (!((ci)->state & CI_C))

// The state shared by all threads of one script state.
typedef struct global_State {
    stringtable strt;     // interned strings and wide strings
    lua_Alloc frealloc;   // allocator hook
    void* ud;             // its user pointer
    GCObject* rootgc;     // every collectable object except userdata
    GCObject* rootudata;  // every userdata
    GCObject* tmudata;    // userdata awaiting finalisation
    Mbuffer buff;         // scratch buffer of the lexer, the loader and concatenation
    lu_mem GCthreshold;
    lu_mem nblocks;       // bytes in use
    lua_CFunction panic;  // called on an error outside any protected call
    TObject _registry;
    TObject _defaultmeta;
    struct lua_State* mainthread;
    Node dummynode[1];                   // common node array of every empty hash part
    TString* tmname[TM_N];               // metamethod names
    TObject typetables[NUM_TYPETABLES];  // one table per value type (slot 0 stays nil)
    void (*exitfn)(int status);          // ends the process (panic path)
    int word31;                          // used outside the runtime
    int word0;                           // used outside the runtime
    luaC_RootMarker rootmarker;          // optional extra root marking
    void* rootmarkerud;
} global_State;

// Per-thread state.
struct lua_State {
    CommonHeader;
    StkId top;   // first free slot in the stack
    StkId base;  // base of the current function
    global_State* l_G;
    CallInfo* ci;      // call info for the current function
    StkId stack_last;  // last free slot in the stack
    StkId stack;       // stack base
    int stacksize;
    CallInfo* end_ci;        // points after the end of the call-record array
    CallInfo* base_ci;       // array of call records
    unsigned short size_ci;  // size of base_ci
    unsigned short nCcalls;  // number of nested C calls
    lu_byte hookmask;
    lu_byte allowhook;
    lu_byte hookinit;
    int basehookcount;
    int hookcount;
    lua_Hook hook;
    TObject _gt;          // table of globals
    GCObject* openupval;  // open upvalues of this stack
    GCObject* gclist;
    struct lua_Exception* errorJmp;  // non-null inside a protected call
    ptrdiff_t errfunc;               // current error handling function (stack offset)
    int allocflag;                   // 1 while the scratch buffer is being resized
    int userword;                    // used outside the runtime
};

#define G(L) (L->l_G)
#define registry(L) (&G(L)->_registry)
#define defaultmeta(L) (&G(L)->_defaultmeta)
#define gt(L) (&L->_gt)
#define typetable(L, tag) (&G(L)->typetables[tag])

// Union of all collectable objects.
union GCObject {
    GCheader gch;
    union TString ts;
    union Udata u;
    union Closure cl;
    struct Table h;
    struct Proto p;
    struct UpVal uv;
    struct lua_State th;
};

#define gcotots(o) (&(o)->ts)
#define gcotou(o) (&(o)->u)
#define gcotocl(o) (&(o)->cl)
#define gcotoh(o) (&(o)->h)
#define gcotop(o) (&(o)->p)
#define gcotouv(o) (&(o)->uv)
#define ngcotouv(o) (&(o)->uv)
#define gcototh(o) (&(o)->th)
#define valtogco(v) (reinterpret_cast<GCObject*>(v))

lua_State* luaE_newthread(lua_State* L);
void luaE_freethread(lua_State* L, lua_State* L1);
