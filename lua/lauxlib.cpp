/*
 * Gives C functions called from Lua a set of conveniences over the plain stack API. Failed
 * argument checks end in luaL_error, which puts a source position before the message and raises
 * the error. The string builder fills the fixed block in luaL_Buffer and spills it onto the Lua
 * stack, so its pieces must be on top of the stack whenever an add call runs; a build goes from an
 * init call through the adds to luaL_pushresult. Table sizes and references keep their records in
 * Lua tables. Loading feeds lua_load through a reader callback, and lua_dobuffer also runs the
 * chunk and reports a failure.
 */
#include "lua/lauxlib.h"

#include <ctype.h>
#include <errno.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include <memory>

#include "lua/lfilesource.h"

// ---- errors and argument checks ------------------------------------------

int luaL_argerror(lua_State* L, int narg, const char* extramsg)
{
    lua_Debug ar;
    if (!lua_getstack(L, 0, &ar))  // no running function: no name to give
        return luaL_error(L, "bad argument #%d (%s)", narg, extramsg);
    lua_getinfo(L, "n", &ar);
    // In a call written obj:f(x), self arrives as argument 1 and x as argument 2. Taking one off
    // makes a bad x read as #1, as the script shows it, and leaves 0 for a bad self, which gets
    // its own message.
    if (ar.namewhat && strcmp(ar.namewhat, "method") == 0) {
        narg--;
        if (narg == 0)
            return luaL_error(L, "calling `%s' on bad self (%s)", ar.name ? ar.name : "?", extramsg);
    }
    return luaL_error(L, "bad argument #%d to `%s' (%s)", narg, ar.name ? ar.name : "?", extramsg);
}

int luaL_typerror(lua_State* L, int narg, const char* tname)
{
    // The formatted string stays on the stack while luaL_argerror uses it, which keeps msg valid
    // against garbage collection.
    const char* msg = lua_pushfstring(L, "%s expected, got %s", tname, lua_typename(L, lua_type(L, narg)));
    return luaL_argerror(L, narg, msg);
}

static void tag_error(lua_State* L, int narg, int tag) { luaL_typerror(L, narg, lua_typename(L, tag)); }

// Pushes exactly one string whatever happens, because luaL_error joins two stack values and relies
// on the prefix being there. Level 0 is the running function and level 1 the function that called
// it.
void luaL_where(lua_State* L, int level)
{
    lua_Debug ar;
    if (lua_getstack(L, level, &ar)) {
        lua_getinfo(L, "Sl", &ar);
        // A C function has no current line, so it falls through to the empty prefix.
        if (ar.currentline > 0) {
            lua_pushfstring(L, "%s:%d: ", ar.short_src, ar.currentline);
            return;
        }
    }
    lua_pushliteral(L, "");
}

int luaL_error(lua_State* L, const char* fmt, ...)
{
    va_list argp;
    va_start(argp, fmt);
    luaL_where(L, 1);
    lua_pushvfstring(L, fmt, argp);
    va_end(argp);
    lua_concat(L, 2);
    return lua_error(L);
}

void luaL_checkstack(lua_State* L, int space, const char* mes)
{
    if (!lua_checkstack(L, space))
        luaL_error(L, "stack overflow (%s)", mes);
}

void luaL_checktype(lua_State* L, int narg, int t)
{
    if (lua_type(L, narg) != t)
        tag_error(L, narg, t);
}

void luaL_checkany(lua_State* L, int narg)
{
    // An explicit nil passes here; what fails is an argument that was not given at all.
    if (lua_type(L, narg) == LUA_TNONE)
        luaL_argerror(L, narg, "value expected");
}

const char* luaL_checklstring(lua_State* L, int narg, size_t* len)
{
    const char* s = lua_tostring(L, narg);
    // tag_error raises a Lua error and does not come back, so the code below can count on a
    // non-null s.
    if (!s)
        tag_error(L, narg, LUA_TSTRING);
    // The length is taken after lua_tostring because that call turns a number in this slot into a
    // string in place.
    if (len)
        *len = lua_strlen(L, narg);
    return s;
}

const char* luaL_optlstring(lua_State* L, int narg, const char* def, size_t* len)
{
    // nil counts as absent. A null default is allowed and reports length 0.
    if (lua_isnoneornil(L, narg)) {
        if (len)
            *len = def ? strlen(def) : 0;
        return def;
    }
    return luaL_checklstring(L, narg, len);
}

const lua_WChar* luaL_checklwstring(lua_State* L, int narg, size_t* len)
{
    const lua_WChar* s = lua_towstring(L, narg);
    if (!s)
        tag_error(L, narg, LUA_TWSTRING);
    if (len)
        *len = lua_strlen(L, narg);
    return s;
}

lua_Number luaL_checknumber(lua_State* L, int narg)
{
    lua_Number d = lua_tonumber(L, narg);
    // lua_tonumber gives 0 for a value that is no number, so the second test is needed just for a
    // result of 0, to tell a real zero from a failure.
    if (d == 0 && !lua_isnumber(L, narg))
        tag_error(L, narg, LUA_TNUMBER);
    return d;
}

lua_Number luaL_optnumber(lua_State* L, int narg, lua_Number def)
{
    if (lua_isnoneornil(L, narg))
        return def;
    return luaL_checknumber(L, narg);
}

// ---- metatables and libraries --------------------------------------------

int luaL_getmetafield(lua_State* L, int obj, const char* event)
{
    if (!lua_getmetatable(L, obj))
        return 0;
    lua_pushstring(L, event);
    lua_rawget(L, -2);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 2);
        return 0;
    }
    lua_remove(L, -2);
    return 1;
}

int luaL_callmeta(lua_State* L, int obj, const char* event)
{
    // A relative index would point elsewhere once the field is pushed, so it becomes absolute
    // first: with five values on the stack, -1 becomes 5. Pseudo-indices, at or below
    // LUA_REGISTRYINDEX, stay as they are.
    if (obj < 0 && obj > LUA_REGISTRYINDEX)
        obj = lua_gettop(L) + obj + 1;
    if (!luaL_getmetafield(L, obj, event))
        return 0;
    lua_pushvalue(L, obj);
    lua_call(L, 1, 1);
    return 1;
}

// Expects nup upvalues on top of the stack and, when libname is null, the target table just below
// them. Pops the upvalues and leaves the table on top. A global table already stored under libname
// is extended rather than replaced.
void luaL_openlib(lua_State* L, const char* libname, const luaL_reg* l, int nup)
{
    if (libname) {
        lua_pushstring(L, libname);
        lua_gettable(L, LUA_GLOBALSINDEX);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushstring(L, libname);
            lua_pushvalue(L, -2);
            lua_settable(L, LUA_GLOBALSINDEX);
        }
        lua_insert(L, -(nup + 1));  // the library table goes below the upvalues
    }
    for (; l->name; l++) {
        lua_pushstring(L, l->name);
        // Each push moves the stack by one, so the same relative index walks through the upvalues
        // in order. With nup 2, -3 is the first upvalue and then, after one push, the second.
        for (int i = 0; i < nup; i++)
            lua_pushvalue(L, -(nup + 1));
        lua_pushcclosure(L, l->func, nup);
        // Above the table lie the nup upvalues, the name and the closure, which puts it at -(nup +
        // 3).
        lua_settable(L, -(nup + 3));
    }
    lua_pop(L, nup);
}

// ---- table sizes -----------------------------------------------------------

static const char kSizesKey[] = "_SIZES";

// Pushes the weak-keyed table of explicit sizes kept for tables without "n".
static void getsizes(lua_State* L)
{
    // The table lives in the registry and is made on first use. Weak keys let a sized table be
    // collected although it has an entry here.
    lua_pushstring(L, kSizesKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setmetatable(L, -2);  // its own metatable carries the weak mode
        lua_pushliteral(L, "__mode");
        lua_pushliteral(L, "k");
        lua_rawset(L, -3);
        lua_pushstring(L, kSizesKey);
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
}

static int absindex(lua_State* L, int i) { return (i < 0 && i > LUA_REGISTRYINDEX) ? lua_gettop(L) + i + 1 : i; }

static int checkint(lua_State* L, int topop)
{
    // -1 stands for "no size recorded", which is why the callers test for >= 0. topop lets
    // luaL_getn drop the value and the sizes table together.
    int n = lua_type(L, -1) == LUA_TNUMBER ? luai_toint32(lua_tonumber(L, -1)) : -1;
    lua_pop(L, topop);
    return n;
}

void luaL_setn(lua_State* L, int t, int n)
{
    t = absindex(L, t);
    lua_pushliteral(L, "n");
    lua_rawget(L, t);
    // The "n" field is updated just where the table already has a numeric, non-negative one;
    // otherwise the size goes to the side table, so no visible field appears in the script's
    // table.
    if (checkint(L, 1) >= 0) {
        lua_pushliteral(L, "n");
        lua_pushnumber(L, (lua_Number)n);
        lua_rawset(L, t);
    } else {
        getsizes(L);
        lua_pushvalue(L, t);
        lua_pushnumber(L, (lua_Number)n);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
}

int luaL_getn(lua_State* L, int t)
{
    t = absindex(L, t);
    lua_pushliteral(L, "n");
    lua_rawget(L, t);
    int n = checkint(L, 1);
    if (n >= 0)
        return n;
    getsizes(L);
    lua_pushvalue(L, t);
    lua_rawget(L, -2);
    n = checkint(L, 2);
    if (n >= 0)
        return n;
    // With no recorded size, the elements are counted up to the first nil: {10, 20, nil, 40} gives
    // 2.
    for (n = 1;; n++) {
        lua_rawgeti(L, t, n);
        bool absent = lua_isnil(L, -1);
        lua_pop(L, 1);
        if (absent)
            return n - 1;
    }
}

// ---- references ------------------------------------------------------------
// References are integer slots of table t. Slot 1 holds the head of the list
// of freed references (0: none), slot 2 the highest reference handed out.

enum { FREELIST_REF = 1, TOP_REF = 2, FIRST_REF = 3 };

static int getslot(lua_State* L, int t, int slot)
{
    lua_rawgeti(L, t, slot);
    int v = lua_isnumber(L, -1) ? luai_toint32(lua_tonumber(L, -1)) : 0;
    lua_pop(L, 1);
    return v;
}

static void setslot(lua_State* L, int t, int slot, int v)
{
    lua_pushnumber(L, (lua_Number)v);
    lua_rawseti(L, t, slot);
}

// Pops the value on top and stores it in t under an integer key. The most recently freed slot is
// reused first; if none is free, TOP_REF grows, so the first reference in an empty table is 3.
int luaL_ref(lua_State* L, int t)
{
    t = absindex(L, t);
    // nil takes no slot, since storing it would leave the slot empty. luaL_unref ignores the
    // constant returned here.
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        return LUA_REFNIL;
    }
    int ref = getslot(L, t, FREELIST_REF);
    if (ref != 0) {
        // A freed slot holds the number of the next free one, so the head moves on to that before
        // the slot is overwritten.
        setslot(L, t, FREELIST_REF, getslot(L, t, ref));
    } else {
        ref = getslot(L, t, TOP_REF);
        ref = ref < FIRST_REF ? FIRST_REF : ref + 1;
        setslot(L, t, TOP_REF, ref);
    }
    lua_rawseti(L, t, ref);
    return ref;
}

void luaL_unref(lua_State* L, int t, int ref)
{
    // Turns away LUA_NOREF and LUA_REFNIL, and also protects the two bookkeeping slots.
    if (ref < FIRST_REF)
        return;
    t = absindex(L, t);
    // The old head must be saved in the slot before the head changes. Freeing 4 and then 3 gives
    // slot 4 = 0, slot 3 = 4 and head 3, so luaL_ref hands out 3, then 4. A reference must be
    // released once; a second release would link the slot to itself.
    setslot(L, t, ref, getslot(L, t, FREELIST_REF));
    setslot(L, t, FREELIST_REF, ref);
}

// ---- the string builder ------------------------------------------------------

#define LIMIT (LUA_MINSTACK / 2)

static size_t bufflen(luaL_Buffer* B) { return (size_t)(B->p - B->buffer); }

static size_t bufffree(luaL_Buffer* B) { return LUAL_BUFFERSIZE - bufflen(B); }

static int emptybuffer(luaL_Buffer* B)
{
    size_t l = bufflen(B);
    if (l == 0)
        return 0;
    // p counts bytes in both modes, while the wide push takes a count of 16-bit units.
    if (B->wide)
        lua_pushlwstring(B->L, (const lua_WChar*)B->buffer, l / sizeof(lua_WChar));
    else
        lua_pushlstring(B->L, B->buffer, l);
    B->p = B->buffer;
    B->lvl++;
    return 1;
}

// Joins pieces so the stack stays shallow: the top piece absorbs the ones
// below it while they are shorter, or while too many pieces are waiting.
static void adjuststack(luaL_Buffer* B)
{
    if (B->lvl <= 1)
        return;
    lua_State* L = B->L;
    int toget = 1;
    size_t toplen = lua_strlen(L, -1);
    do {
        size_t l = lua_strlen(L, -(toget + 1));
        // Pieces of 512, 100 and 300 bytes, the last on top: 300 > 100 joins them to 400, and 400
        // > 512 fails, so two pieces remain. Keeping larger pieces below smaller ones avoids
        // copying long text again for each small addition.
        if (B->lvl - toget + 1 >= LIMIT || toplen > l) {
            toplen += l;
            toget++;
        } else {
            break;
        }
    } while (toget < B->lvl);
    lua_concat(L, toget);
    B->lvl = B->lvl - toget + 1;
}

// Returns the start of an empty block with LUAL_BUFFERSIZE bytes free. Bytes written there
// directly count after luaL_addsize.
char* luaL_prepbuffer(luaL_Buffer* B)
{
    if (emptybuffer(B))
        adjuststack(B);
    return B->buffer;
}

void luaL_addlstring(luaL_Buffer* B, const char* s, size_t l)
{
    while (l > 0) {
        if (bufffree(B) == 0)
            luaL_prepbuffer(B);
        size_t n = l < bufffree(B) ? l : bufffree(B);
        memcpy(B->p, s, n);
        B->p += n;
        s += n;
        l -= n;
    }
}

void luaL_addstring(luaL_Buffer* B, const char* s) { luaL_addlstring(B, s, strlen(s)); }

void luaL_addlwstring(luaL_Buffer* B, const lua_WChar* s, size_t l)
{
    while (l > 0) {
        // A unit is never split across two blocks, so the block is spilled as soon as less than
        // one unit fits.
        if (bufffree(B) < sizeof(lua_WChar))
            luaL_prepbuffer(B);
        size_t n = bufffree(B) / sizeof(lua_WChar);
        if (n > l)
            n = l;
        memcpy(B->p, s, n * sizeof(lua_WChar));
        B->p += n * sizeof(lua_WChar);
        s += n;
        l -= n;
    }
}

void luaL_pushresult(luaL_Buffer* B)
{
    emptybuffer(B);
    // With no pieces, an empty string of the buffer's own kind is pushed. A single piece already
    // is the result and needs no joining.
    if (B->lvl == 0) {
        if (B->wide)
            lua_pushlwstring(B->L, u"", 0);
        else
            lua_pushlstring(B->L, "", 0);
    } else if (B->lvl > 1) {
        lua_concat(B->L, B->lvl);
    }
    B->lvl = 1;
}

// Adds the value on top of the stack (and pops it). A narrow buffer takes
// strings and numbers; a wide one wide strings and numbers. Any other value
// is refused rather than read as text it does not have.
void luaL_addvalue(luaL_Buffer* B)
{
    lua_State* L = B->L;
    int t = lua_type(L, -1);
    size_t vl = 0;
    const char* bytes = nullptr;
    if (B->wide) {
        const lua_WChar* w = (t == LUA_TWSTRING || t == LUA_TNUMBER) ? lua_towstring(L, -1) : nullptr;
        if (!w)
            luaL_error(L, "wstring expected, got %s", lua_typename(L, t));
        // The length follows the conversion, which may have replaced a number by its text in this
        // slot.
        vl = lua_strlen(L, -1) * sizeof(lua_WChar);
        bytes = (const char*)w;
    } else {
        bytes = (t == LUA_TSTRING || t == LUA_TNUMBER) ? lua_tostring(L, -1) : nullptr;
        if (!bytes)
            luaL_error(L, "string expected, got %s", lua_typename(L, t));
        vl = lua_strlen(L, -1);
    }
    if (vl <= bufffree(B)) {
        // The bytes are copied before the pop, while the stack still keeps the string alive.
        memcpy(B->p, bytes, vl);
        B->p += vl;
        lua_pop(L, 1);
    } else {
        // The value does not fit and becomes a piece itself. Text waiting in the block came
        // earlier, so it is pushed and then moved below the value to keep the order.
        if (emptybuffer(B))
            lua_insert(L, -2);  // the value goes above the piece
        B->lvl++;
        adjuststack(B);
    }
}

static void buffinit(lua_State* L, luaL_Buffer* B, int wide)
{
    B->L = L;
    B->p = B->buffer;
    B->lvl = 0;
    B->wide = wide;
}

void luaL_buffinit(lua_State* L, luaL_Buffer* B) { buffinit(L, B, 0); }

void luaL_wbuffinit(lua_State* L, luaL_Buffer* B) { buffinit(L, B, 1); }

// ---- loading ---------------------------------------------------------------

namespace {

struct FileReader {
    luaL_File* file;
    char first[LUAL_BUFFERSIZE];
    size_t firstLen;  // a block already read while sniffing the mode
    char buff[LUAL_BUFFERSIZE];
};

const char* getF(lua_State*, void* ud, size_t* size)
{
    FileReader* r = (FileReader*)ud;
    // The block read while sniffing is handed over first, then reading goes on from the file. A
    // null return tells lua_load that the input has ended.
    if (r->firstLen > 0) {
        *size = r->firstLen;
        r->firstLen = 0;
        return r->first;
    }
    *size = r->file->read(r->buff, sizeof(r->buff));
    return *size > 0 ? r->buff : nullptr;
}

// Leaves the message as the sole addition to the stack: it is pushed first, then the chunk name
// below it is removed.
int errfile(lua_State* L, const char* filename, int fnameindex)
{
    lua_pushfstring(L, "cannot read %s: %s", filename, strerror(errno));
    lua_remove(L, fnameindex);
    return LUA_ERRFILE;
}

}  // namespace

int luaL_loadfile(lua_State* L, const char* filename)
{
    if (!filename) {  // scripts have no standard input to read from
        lua_pushliteral(L, "cannot read: no file name given");
        return LUA_ERRFILE;
    }
    int fnameindex = lua_gettop(L) + 1;
    lua_pushfstring(L, "@%s", filename);
    luaL_FileSource& source = luaL_getfilesource();
    std::unique_ptr<luaL_File> file = source.open(filename, true);
    if (!file)
        return errfile(L, filename, fnameindex);
    auto reader = std::make_unique<FileReader>();
    reader->firstLen = file->read(reader->first, sizeof(reader->first));
    if (reader->firstLen > 0) {
        unsigned char c = (unsigned char)reader->first[0];
        if (!isspace(c) && !isprint(c)) {  // a binary chunk or a UTF-16 text
            // The file is opened again without text mode so that its bytes arrive untranslated.
            // firstLen is then cleared, because the new handle starts from the beginning and the
            // old block would be read twice.
            file = source.open(filename, false);
            if (!file)
                return errfile(L, filename, fnameindex);
            reader->firstLen = 0;
        }
    }
    reader->file = file.get();
    int status = lua_load(L, getF, reader.get(), lua_tostring(L, -1));
    // A read error looks like a normal end of input to lua_load, so it is checked afterwards.
    // Whatever lua_load pushed is dropped in favour of the file error.
    if (file->failed()) {
        lua_settop(L, fnameindex);
        return errfile(L, filename, fnameindex);
    }
    lua_remove(L, fnameindex);
    return status;
}

namespace {

struct BufferReader {
    const char* s;
    size_t size;
};

const char* getS(lua_State*, void* ud, size_t* size)
{
    BufferReader* r = (BufferReader*)ud;
    if (r->size == 0)
        return nullptr;
    *size = r->size;
    // Clearing the size makes the next call return null, so the buffer is delivered once.
    r->size = 0;
    return r->s;
}

}  // namespace

int luaL_loadbuffer(lua_State* L, const char* buff, size_t size, const char* name)
{
    BufferReader r{buff, size};
    return lua_load(L, getS, &r, name);
}

// Reports a failed run through the global "_ALERT", or on standard error.
static void callalert(lua_State* L, int status)
{
    if (status == 0)
        return;
    lua_pushliteral(L, "_ALERT");
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (lua_isfunction(L, -1)) {
        // The handler moves below the error value to become a call with one argument. Both
        // branches take the error value off the stack.
        lua_insert(L, -2);
        lua_call(L, 1, 0);
    } else {
        const char* msg = lua_tostring(L, -2);
        fprintf(stderr, "%s\n", msg ? msg : "(error object is not a string)");
        lua_pop(L, 2);
    }
}

static int aux_do(lua_State* L, int status)
{
    // A chunk that failed to load is not run; its load status goes on to the alert. On success,
    // the chunk's results stay on the stack for the caller.
    if (status == 0)
        status = lua_pcall(L, 0, LUA_MULTRET, 0);
    callalert(L, status);
    return status;
}

int lua_dobuffer(lua_State* L, const char* buff, size_t size, const char* name)
{
    return aux_do(L, luaL_loadbuffer(L, buff, size, name));
}

int lua_dostring(lua_State* L, const char* str) { return lua_dobuffer(L, str, strlen(str), str); }
