// Value and object model of the script runtime.
#pragma once

#include "lua/llimits.h"

// Tags of the two internal object kinds (not values scripts can hold).
#define NUM_TAGS (LUA_TWSTRING + 1)
#define LUA_TPROTO (NUM_TAGS)
#define LUA_TUPVAL (NUM_TAGS + 1)
// Number of type-table slots (tags 0 to 10).
#define NUM_TYPETABLES (LUA_TPROTO + 1)

union GCObject;

// Header common to every collectable object.
#define CommonHeader \
    GCObject* next;  \
    lu_byte tt;      \
    lu_byte marked

typedef struct GCheader {
    CommonHeader;
} GCheader;

typedef union {
    GCObject* gc;
    void* p;
    lua_Number n;
    int b;
} Value;

typedef struct lua_TObject {
    int tt;
    Value value;
} TObject;

// Type tests.
#define ttype(o) ((o)->tt)
#define ttisnil(o) (ttype(o) == LUA_TNIL)
#define ttisnumber(o) (ttype(o) == LUA_TNUMBER)
#define ttisstring(o) (ttype(o) == LUA_TSTRING)
#define ttiswstring(o) (ttype(o) == LUA_TWSTRING)
#define ttistable(o) (ttype(o) == LUA_TTABLE)
#define ttisfunction(o) (ttype(o) == LUA_TFUNCTION)
#define ttisboolean(o) (ttype(o) == LUA_TBOOLEAN)
#define ttisuserdata(o) (ttype(o) == LUA_TUSERDATA)
#define ttisthread(o) (ttype(o) == LUA_TTHREAD)
#define ttislightuserdata(o) (ttype(o) == LUA_TLIGHTUSERDATA)
#define iscollectable(o) (ttype(o) >= LUA_TSTRING)

// Value access.
#define gcvalue(o) ((o)->value.gc)
#define pvalue(o) ((o)->value.p)
#define nvalue(o) ((o)->value.n)
#define tsvalue(o) (&(o)->value.gc->ts)
#define wsvalue(o) (&(o)->value.gc->ts)
#define uvalue(o) (&(o)->value.gc->u)
#define clvalue(o) (&(o)->value.gc->cl)
#define hvalue(o) (&(o)->value.gc->h)
#define bvalue(o) ((o)->value.b)
#define thvalue(o) (&(o)->value.gc->th)

#define l_isfalse(o) (ttisnil(o) || (ttisboolean(o) && bvalue(o) == 0))

// Value setters. The value is computed before the destination is touched, so
// it may be made by code that reads the destination.
#define setnvalue(obj, x)           \
    {                               \
        const lua_Number i_x = (x); \
        TObject* i_o = (obj);       \
        i_o->value.n = i_x;         \
        i_o->tt = LUA_TNUMBER;      \
    }
#define chgnvalue(obj, x) ((obj)->value.n = (x))
#define setpvalue(obj, x)             \
    {                                 \
        void* i_x = (x);              \
        TObject* i_o = (obj);         \
        i_o->value.p = i_x;           \
        i_o->tt = LUA_TLIGHTUSERDATA; \
    }
#define setbvalue(obj, x)       \
    {                           \
        const int i_x = (x);    \
        TObject* i_o = (obj);   \
        i_o->value.b = i_x;     \
        i_o->tt = LUA_TBOOLEAN; \
    }
#define setgcvalue_(obj, x, tag)                        \
    {                                                   \
        GCObject* i_x = reinterpret_cast<GCObject*>(x); \
        TObject* i_o = (obj);                           \
        i_o->value.gc = i_x;                            \
        i_o->tt = (tag);                                \
    }
#define setsvalue(obj, x) setgcvalue_(obj, x, LUA_TSTRING)
#define setwsvalue(obj, x) setgcvalue_(obj, x, LUA_TWSTRING)
#define setuvalue(obj, x) setgcvalue_(obj, x, LUA_TUSERDATA)
#define setthvalue(obj, x) setgcvalue_(obj, x, LUA_TTHREAD)
#define setclvalue(obj, x) setgcvalue_(obj, x, LUA_TFUNCTION)
#define sethvalue(obj, x) setgcvalue_(obj, x, LUA_TTABLE)
#define setnilvalue(obj) ((obj)->tt = LUA_TNIL)

// Copies field by field, as the setters above write: a value just stored in
// two parts and read back whole (one wide copy) stalls the processor.
#define setobj(obj1, obj2)          \
    {                               \
        const TObject* o2 = (obj2); \
        TObject* o1 = (obj1);       \
        o1->value = o2->value;      \
        o1->tt = o2->tt;            \
    }

// Kinds of assignment, by destination (all the same here; kept for clarity).
#define setobjs2s setobj  // stack to the same stack
#define setobj2s setobj   // to the stack
#define setsvalue2s setsvalue
#define setobjt2t setobj  // table to the same table
#define setobj2t setobj   // to a table
#define setobj2n setobj   // to a new object
#define setsvalue2n setsvalue

#define setttype(obj, tt) (ttype(obj) = (tt))

typedef TObject* StkId;  // index to the stack elements

// String and wide-string object. The text follows the header: bytes and a zero
// byte for a string (tag 4), 16-bit units and a zero unit for a wide string
// (tag 9); len counts elements (bytes or units).
typedef union TString {
    double dummy;  // keeps the text aligned
    struct {
        CommonHeader;
        lu_byte reserved;  // non-zero for reserved words
        lu_hash hash;
        size_t len;
    } tsv;
} TString;

#define getstr(ts) reinterpret_cast<const char*>((ts) + 1)
#define getwstr(ts) reinterpret_cast<const lua_WChar*>((ts) + 1)
#define svalue(o) getstr(tsvalue(o))

// Full userdata. len holds the even payload size, or 1 for a boxed pointer
// (whose payload is the native pointer itself).
typedef union Udata {
    double dummy;  // keeps the payload aligned
    struct {
        CommonHeader;
        struct Table* metatable;
        size_t len;
    } uv;
} Udata;

#define udata_payload(u) reinterpret_cast<void*>((u) + 1)
#define udata_isboxed(u) (((u)->uv.len & 1) != 0)

// Function prototypes.
typedef struct Proto {
    CommonHeader;
    TObject* k;  // constants used by the function
    Instruction* code;
    struct Proto** p;  // functions defined inside the function
    int* lineinfo;     // map from instructions to source lines
    struct LocVar* locvars;
    TString** upvalues;  // upvalue names
    TString* source;
    int sizeupvalues;
    int sizek;
    int sizecode;
    int sizelineinfo;
    int sizep;
    int sizelocvars;
    int lineDefined;
    GCObject* gclist;
    lu_byte nups;  // number of upvalues
    lu_byte numparams;
    lu_byte is_vararg;
    lu_byte needsarg;  // a vararg function that names `arg': its table is built at each call
    lu_byte maxstacksize;
} Proto;

typedef struct LocVar {
    TString* varname;
    int startpc;  // first point where the variable is active
    int endpc;    // first point where the variable is dead
} LocVar;

// Upvalues: open ones point into a stack, closed ones at their own value.
typedef struct UpVal {
    CommonHeader;
    TObject* v;
    TObject value;
} UpVal;

// Closures.
#define ClosureHeader  \
    CommonHeader;      \
    lu_byte isC;       \
    lu_byte nupvalues; \
    GCObject* gclist

typedef struct CClosure {
    ClosureHeader;
    lua_CFunction f;
    TObject upvalue[1];
} CClosure;

typedef struct LClosure {
    ClosureHeader;
    struct Proto* p;
    TObject g;  // table of globals
    UpVal* upvals[1];
} LClosure;

typedef union Closure {
    CClosure c;
    LClosure l;
} Closure;

#define iscfunction(o) (ttype(o) == LUA_TFUNCTION && clvalue(o)->c.isC)
#define isLfunction(o) (ttype(o) == LUA_TFUNCTION && !clvalue(o)->c.isC)

// Tables.
typedef struct Node {
    TObject i_key;
    TObject i_val;
    struct Node* next;  // next node in the collision chain
} Node;

typedef struct Table {
    CommonHeader;
    lu_byte flags;      // 1<<p means tagmethod(p) is known to be absent
    lu_byte lsizenode;  // log2 of the node count
    struct Table* metatable;
    TObject* array;  // array part
    Node* node;
    Node* firstfree;  // this position is free; all positions above it are full
    GCObject* gclist;
    int sizearray;
} Table;

// 'module' operation for hashing (size is always a power of 2).
#define lmod(s, size) (cast(int, (s) & ((size)-1)))
#define twoto(x) (1 << (x))
#define sizenode(t) (twoto((t)->lsizenode))

extern const TObject luaO_nilobject;

int luaO_log2(unsigned int x);

inline int luaO_rawequalObj(const TObject* t1, const TObject* t2)
{
    if (ttype(t1) != ttype(t2))
        return 0;
    switch (ttype(t1)) {
    case LUA_TNIL:
        return 1;
    case LUA_TNUMBER:
        return nvalue(t1) == nvalue(t2);
    case LUA_TBOOLEAN:
        return bvalue(t1) == bvalue(t2);
    case LUA_TLIGHTUSERDATA:
        return pvalue(t1) == pvalue(t2);
    default:
        return gcvalue(t1) == gcvalue(t2);
    }
}
// Decimal text (white space around allowed) to a number; 1 on success.
int luaO_str2d(const char* s, lua_Number* result);
// Number from wide text (decimal or "0x" hexadecimal with optional fraction and
// binary exponent); *end is the first unit not consumed.
lua_Number luaO_wstrtod(const lua_WChar* s, const lua_WChar** end);
// The whole zero-terminated wide text must be a number; 1 on success.
int luaO_wstr2d(const lua_WChar* s, lua_Number* result);

// Formatting with %d, %s, %f, %p, %c and %%; the result is pushed.
const char* luaO_pushvfstring(lua_State* L, const char* fmt, va_list argp);
const char* luaO_pushfstring(lua_State* L, const char* fmt, ...);
// Readable chunk name for messages ("[string "..."]", file name, ...).
void luaO_chunkid(char* out, const char* source, int len);

// Number to text with "%.14g" (buffer of at least LUAI_MAXNUMBER2STR bytes).
#define LUAI_MAXNUMBER2STR 32
int luaO_number2str(char* buf, lua_Number n);
