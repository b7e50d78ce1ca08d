// The global functions of scripts and the coroutine library.
#include <inttypes.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "lua/lauxlib.h"
#include "lua/lualib.h"

// ---- print's writer -----------------------------------------------------------

static void writeStdout(void*, const char* text, size_t len) { fwrite(text, 1, len, stdout); }

// The writer and its data are process-wide, so print in all Lua states goes through the same pair.
static luaL_PrintWriter printWriter = writeStdout;
static void* printWriterData = nullptr;

void luaL_setprintwriter(luaL_PrintWriter writer, void* ud)
{
    // A null writer restores standard output and also drops ud, so no stale pointer is kept.
    printWriter = writer ? writer : writeStdout;
    printWriterData = writer ? ud : nullptr;
}

// Splits a code point into groups of six bits behind a lead byte that tells the length. 0x20AC
// takes the three-byte branch and gives E2 82 AC.
static void appendUtf8(std::string& out, uint32_t c)
{
    if (c < 0x80) {
        out += (char)c;
    } else if (c < 0x800) {
        out += (char)(0xC0 | (c >> 6));
        out += (char)(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += (char)(0xE0 | (c >> 12));
        out += (char)(0x80 | ((c >> 6) & 0x3F));
        out += (char)(0x80 | (c & 0x3F));
    } else {
        out += (char)(0xF0 | (c >> 18));
        out += (char)(0x80 | ((c >> 12) & 0x3F));
        out += (char)(0x80 | ((c >> 6) & 0x3F));
        out += (char)(0x80 | (c & 0x3F));
    }
}

// UTF-16 to UTF-8; a lone surrogate becomes the replacement character.
static void appendWide(std::string& out, const lua_WChar* s, size_t n)
{
    for (size_t i = 0; i < n; i++) {
        uint32_t c = s[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            // Joins a high and a low surrogate into one code point: D83D DE00 gives 0x10000 +
            // 0xF400 + 0x200 = 0x1F600. The extra i++ skips the low half.
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            i++;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        appendUtf8(out, c);
    }
}

// Each piece is written as soon as it is ready, so the text before a failing
// conversion, or printed by a converter, comes out in order.
static int luaB_print(lua_State* L)
{
    // The argument count is taken before the converters are pushed; they then sit at n + 1
    // (towstring) and n + 2 (tostring). Being looked up as globals, they can be replaced by
    // scripts.
    int n = lua_gettop(L);
    lua_pushliteral(L, "towstring");
    lua_gettable(L, LUA_GLOBALSINDEX);
    lua_pushliteral(L, "tostring");
    lua_gettable(L, LUA_GLOBALSINDEX);
    for (int i = 1; i <= n; i++) {
        bool wide = lua_type(L, i) == LUA_TWSTRING;
        lua_pushvalue(L, wide ? n + 1 : n + 2);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        const void* text = wide ? (const void*)lua_towstring(L, -1) : lua_tostring(L, -1);
        if (!text)
            return luaL_error(L, "`tostring' must return a string to `print'");
        if (i > 1)
            printWriter(printWriterData, "\t", 1);
        if (wide) {
            std::string utf8;
            // For a wide string lua_strlen counts 16-bit units, which is what appendWide expects.
            appendWide(utf8, (const lua_WChar*)text, lua_strlen(L, -1));
            printWriter(printWriterData, utf8.data(), utf8.size());
        } else {
            printWriter(printWriterData, (const char*)text, lua_strlen(L, -1));
        }
        // The converted text must stay on the stack until it is written, since text points into
        // it.
        lua_pop(L, 1);
    }
    printWriter(printWriterData, "\n", 1);
    return 0;
}

// ---- conversions ---------------------------------------------------------------

// The text of an object reference, the same for tostring and towstring.
static void pushaddress(lua_State* L, const char* tname, const void* p)
{
    char buff[64];
    // The type name is cut at 40 characters, so with the separator, 16 hex digits and the
    // terminator it needs at most 59 of the 64 bytes.
    snprintf(buff, sizeof(buff), "%.40s: %08" PRIXPTR, tname, (uintptr_t)p);
    lua_pushstring(L, buff);
}

// Pushes a text just when it returns true, so a caller that gets false finds the stack unchanged.
static bool pushobjectname(lua_State* L, int idx)
{
    switch (lua_type(L, idx)) {
    case LUA_TTABLE:
    case LUA_TFUNCTION:
    case LUA_TUSERDATA:
    case LUA_TTHREAD:
        pushaddress(L, lua_typename(L, lua_type(L, idx)), lua_topointer(L, idx));
        return true;
    default:
        return false;
    }
}

static void pushwidened(lua_State* L, const char* s, size_t l)
{
    std::u16string w(l, u'\0');
    // The cast to unsigned char matters where char is signed: byte 0xE9 must become 0x00E9, not
    // 0xFFE9.
    for (size_t i = 0; i < l; i++)
        w[i] = (unsigned char)s[i];  // bytes stand for 0-255
    lua_pushlwstring(L, w.data(), l);
}

static int luaB_tostring(lua_State* L)
{
    luaL_checkany(L, 1);
    // A "__tostring" metamethod comes before the built-in forms, and its result is returned as it
    // is, without a type check.
    if (luaL_callmeta(L, 1, "__tostring"))
        return 1;
    switch (lua_type(L, 1)) {
    case LUA_TNUMBER:
        lua_pushstring(L, lua_tostring(L, 1));
        return 1;
    case LUA_TSTRING:
        lua_pushvalue(L, 1);
        return 1;
    case LUA_TBOOLEAN:
        lua_pushstring(L, lua_toboolean(L, 1) ? "true" : "false");
        return 1;
    case LUA_TNIL:
        lua_pushliteral(L, "nil");
        return 1;
    case LUA_TWSTRING: {
        const lua_WChar* w = lua_towstring(L, 1);
        size_t n = lua_strlen(L, 1);
        std::string s(n, '\0');
        // Keeps the low byte of each unit, the reverse of pushwidened for units up to 255. Higher
        // units lose their upper half: 0x0141 becomes 0x41, "A".
        for (size_t i = 0; i < n; i++)
            s[i] = (char)(w[i] & 0xFF);
        lua_pushlstring(L, s.data(), n);
        return 1;
    }
    case LUA_TLIGHTUSERDATA:
        pushaddress(L, "userdata", lua_touserdata(L, 1));
        return 1;
    default:  // tables, functions, full userdata and threads
        pushobjectname(L, 1);
        return 1;
    }
}

static int luaB_towstring(lua_State* L)
{
    switch (lua_type(L, 1)) {
    case LUA_TWSTRING:
        // Dropping extra arguments leaves the first on top, so the argument itself is the result.
        lua_settop(L, 1);
        return 1;
    case LUA_TNUMBER:
        lua_settop(L, 1);
        // Called for its side effect: the number in slot 1 is replaced by its wide text, which is
        // then returned.
        lua_towstring(L, 1);
        return 1;
    case LUA_TSTRING: {
        size_t l;
        const char* s = lua_tostring(L, 1);
        l = lua_strlen(L, 1);
        pushwidened(L, s, l);
        return 1;
    }
    case LUA_TNIL:
        pushwidened(L, "nil", 3);
        return 1;
    default:
        if (!pushobjectname(L, 1))
            return luaL_argerror(L, 1, "value expected");
        // pushobjectname left a narrow text on top, and this pushes the wide copy that is
        // returned.
        pushwidened(L, lua_tostring(L, -1), lua_strlen(L, -1));
        return 1;
    }
}

static bool isspacebyte(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

static int digitvalue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    // 99 is above the largest base, 36, so the digit loop stops on other characters, including the
    // terminating zero.
    return 99;
}

// The C library's unsigned conversion of the game's original platform, where
// unsigned long has 32 bits: leading blanks and a sign are accepted, base 16
// may start with 0x, an overflow saturates and "-x" gives 2^32 - x.
static const char* strtoul32(const char* s, int base, uint32_t* out)
{
    const char* p = s;
    while (isspacebyte((unsigned char)*p))
        p++;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    // The prefix is skipped just when a hex digit follows. For "0x" alone the "0" is read as the
    // number and the end pointer stays at the "x", which luaB_tonumber then rejects.
    if (base == 16 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && digitvalue((unsigned char)p[2]) < 16)
        p += 2;
    const char* digits = p;
    uint64_t v = 0;
    bool overflow = false;
    for (; digitvalue((unsigned char)*p) < base; p++) {
        // v is held at 0xFFFFFFFF after an overflow, so v * base + digit cannot exceed 64 bits
        // however long the text is. The flag remembers the overflow while the remaining digits are
        // consumed.
        v = v * base + digitvalue((unsigned char)*p);
        if (v > 0xFFFFFFFFu) {
            overflow = true;
            v = 0xFFFFFFFFu;
        }
    }
    // Returning the start of the text means that no digit was found; out is left untouched.
    if (p == digits)
        return s;
    if (overflow)
        *out = 0xFFFFFFFFu;
    else
        *out = negative ? (uint32_t)(0u - (uint32_t)v) : (uint32_t)v;
    return p;
}

static int luaB_tonumber(lua_State* L)
{
    int base = luaL_optint(L, 2, 10);
    // Base 10 uses Lua's own number conversion, which accepts fractions. Other bases go through
    // strtoul32 and give whole numbers from 0 to 2^32 - 1.
    if (base == 10) {
        luaL_checkany(L, 1);
        if (lua_isnumber(L, 1)) {
            lua_pushnumber(L, lua_tonumber(L, 1));
            return 1;
        }
    } else {
        std::string text;
        if (lua_type(L, 1) == LUA_TWSTRING) {
            size_t n = lua_strlen(L, 1);
            // A longer wide text leaves the string empty, which has no digits and so ends in nil.
            if (n <= 99) {
                const lua_WChar* w = lua_towstring(L, 1);
                for (size_t i = 0; i < n; i++)
                    text += (char)(w[i] & 0xFF);
            }
        } else {
            text = luaL_checkstring(L, 1);
        }
        luaL_argcheck(L, 2 <= base && base <= 36, 2, "base out of range");
        uint32_t n = 0;
        const char* s1 = text.c_str();
        const char* s2 = strtoul32(s1, base, &n);
        if (s1 != s2) {
            // Trailing blanks are allowed, but anything else after the digits makes the result
            // nil: in base 2, "101 " gives 5 and "102" gives nil.
            while (isspacebyte((unsigned char)*s2))
                s2++;
            if (*s2 == '\0') {
                lua_pushnumber(L, (lua_Number)n);
                return 1;
            }
        }
    }
    lua_pushnil(L);
    return 1;
}

// ---- errors, metatables, environments ---------------------------------------

static int luaB_error(lua_State* L)
{
    int level = luaL_optint(L, 2, 1);
    lua_settop(L, 1);
    int t = lua_type(L, 1);
    // The position is added to strings and numbers alone, so a table thrown as an error reaches
    // the handler unchanged. Level 1 names the caller of error, level 2 that function's caller,
    // and level 0 adds nothing.
    if ((t == LUA_TSTRING || t == LUA_TNUMBER) && level > 0) {
        luaL_where(L, level);
        lua_pushvalue(L, 1);
        lua_concat(L, 2);
    }
    return lua_error(L);
}

static int luaB_getmetatable(lua_State* L)
{
    luaL_checkany(L, 1);
    if (!lua_getmetatable(L, 1)) {
        lua_pushnil(L);
        return 1;
    }
    // If the field exists it is now on top and is returned in place of the metatable; if not,
    // nothing was pushed and the metatable itself is on top.
    luaL_getmetafield(L, 1, "__metatable");
    return 1;
}

static int luaB_setmetatable(lua_State* L)
{
    // A missing second argument has type none, not nil, so the check below rejects it; removing a
    // metatable takes an explicit nil.
    int t = lua_type(L, 2);
    luaL_checktype(L, 1, LUA_TTABLE);
    luaL_argcheck(L, t == LUA_TNIL || t == LUA_TTABLE, 2, "nil or table expected");
    if (luaL_getmetafield(L, 1, "__metatable"))
        luaL_error(L, "cannot change a protected metatable");
    // Extra arguments are dropped so that the new metatable is on top for lua_setmetatable, which
    // pops it and leaves the table as the result.
    lua_settop(L, 2);
    lua_setmetatable(L, 1);
    return 1;
}

// Pushes the function named by argument 1: a function, or a level of the
// call stack (default 1).
static void getfunc(lua_State* L)
{
    if (lua_isfunction(L, 1)) {
        lua_pushvalue(L, 1);
        return;
    }
    lua_Debug ar;
    int level = luaL_optint(L, 1, 1);
    luaL_argcheck(L, level >= 0, 1, "level must be non-negative");
    // Level 0 is the C function that called this helper and level 1 its caller, which explains the
    // default.
    if (lua_getstack(L, level, &ar) == 0)
        luaL_argerror(L, 1, "invalid level");
    lua_getinfo(L, "f", &ar);
    // A frame replaced by a tail call has no function left to report, so there is no environment
    // to reach.
    if (lua_isnil(L, -1))
        luaL_error(L, "no function environment for tail call at level %d", level);
}

// Pushes the environment of the function on top and its "__fenv" field;
// returns whether that field is set.
static bool getenvfield(lua_State* L)
{
    // Leaves three values in a fixed order: function, environment, field. Both callers pop by that
    // layout.
    lua_getfenv(L, -1);
    lua_pushliteral(L, "__fenv");
    lua_rawget(L, -2);
    return !lua_isnil(L, -1);
}

static int luaB_getfenv(lua_State* L)
{
    getfunc(L);
    if (!getenvfield(L))
        lua_pop(L, 1);  // no stand-in: the environment itself
    return 1;
}

static int luaB_setfenv(lua_State* L)
{
    luaL_checktype(L, 2, LUA_TTABLE);
    getfunc(L);
    if (getenvfield(L))
        luaL_error(L, "`setfenv' cannot change a protected environment");
    // Drops the environment and the nil field, leaving the function on top, so that lua_setfenv
    // finds it at -2 once the new table is pushed.
    lua_pop(L, 2);
    lua_pushvalue(L, 2);
    // Level 0 replaces the global table of the running thread instead of the environment of one
    // function.
    if (lua_isnumber(L, 1) && lua_tonumber(L, 1) == 0)
        lua_replace(L, LUA_GLOBALSINDEX);
    else if (lua_setfenv(L, -2) == 0)
        luaL_error(L, "`setfenv' cannot change environment of given function");
    return 0;
}

// ---- tables -------------------------------------------------------------------

static int luaB_rawequal(lua_State* L)
{
    luaL_checkany(L, 1);
    luaL_checkany(L, 2);
    lua_pushboolean(L, lua_rawequal(L, 1, 2));
    return 1;
}

static int luaB_rawget(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    luaL_checkany(L, 2);
    lua_rawget(L, 1);
    return 1;
}

static int luaB_rawset(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    luaL_checkany(L, 2);
    luaL_checkany(L, 3);
    lua_rawset(L, 1);
    return 1;
}

static int luaB_next(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    // Fills in nil when no key is given, which starts the traversal from the beginning.
    lua_settop(L, 2);
    if (lua_next(L, 1))
        return 2;
    // lua_next has popped the key and pushed nothing at the end of the table, so the closing nil
    // is pushed here.
    lua_pushnil(L);
    return 1;
}

static int luaB_pairs(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    // next comes from the closure's upvalue, so pairs keeps working after a script changes the
    // global "next".
    lua_pushvalue(L, lua_upvalueindex(1));  // next
    lua_pushvalue(L, 1);
    lua_pushnil(L);
    return 3;
}

static int ipairsaux(lua_State* L)
{
    // The control value is the index just visited. luaB_ipairs starts it at 0, so the first step
    // reads element 1.
    int i = luaL_checkint(L, 2) + 1;
    luaL_checktype(L, 1, LUA_TTABLE);
    lua_pushnumber(L, (lua_Number)i);
    lua_rawgeti(L, 1, i);
    // Returning no values makes the loop variable nil and ends the loop, so the traversal stops at
    // the first hole.
    return lua_isnil(L, -1) ? 0 : 2;
}

static int luaB_ipairs(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    lua_pushvalue(L, lua_upvalueindex(1));  // ipairsaux
    lua_pushvalue(L, 1);
    lua_pushnumber(L, 0);
    return 3;
}

static int luaB_unpack(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    // The size comes from luaL_getn, so a recorded "n" counts even past the stored elements: {"a",
    // n = 3} unpacks to "a", nil, nil.
    int n = luaL_getn(L, 1);
    // Room is claimed before the pushes, since a C function's stack does not grow by itself.
    luaL_checkstack(L, n, "table too big to unpack");
    for (int i = 1; i <= n; i++)
        lua_rawgeti(L, 1, i);
    return n;
}

// ---- misc ---------------------------------------------------------------------

static int luaB_type(lua_State* L)
{
    luaL_checkany(L, 1);
    lua_pushstring(L, lua_typename(L, lua_type(L, 1)));
    return 1;
}

static int luaB_assert(lua_State* L)
{
    luaL_checkany(L, 1);
    // Both false and nil fail the check. On success the first argument alone is returned.
    if (!lua_toboolean(L, 1))
        return luaL_error(L, "%s", luaL_optstring(L, 2, "assertion failed!"));
    lua_settop(L, 1);
    return 1;
}

static int luaB_pcall(lua_State* L)
{
    luaL_checkany(L, 1);
    // Slot 1 holds the function and the rest are its arguments. The call consumes them all, so the
    // stack then holds just the results, or the error value, with the status put in front.
    int status = lua_pcall(L, lua_gettop(L) - 1, LUA_MULTRET, 0);
    lua_pushboolean(L, status == 0);
    lua_insert(L, 1);
    return lua_gettop(L);
}

static int luaB_xpcall(lua_State* L)
{
    luaL_checkany(L, 2);
    lua_settop(L, 2);
    lua_insert(L, 1);  // the handler goes below the function
    // The function is called without arguments, and the handler at index 1 stays below the
    // results. Its slot is then reused for the status, so nothing has to be shifted.
    int status = lua_pcall(L, 0, LUA_MULTRET, 1);
    lua_pushboolean(L, status == 0);
    lua_replace(L, 1);
    return lua_gettop(L);
}

static int luaB_collectgarbage(lua_State* L)
{
    // In Lua 5.0 a threshold at or below the memory in use starts a collection at once, so the
    // default of 0 means a full collection.
    lua_setgcthreshold(L, luaL_optint(L, 1, 0));
    return 0;
}

static int luaB_gcinfo(lua_State* L)
{
    lua_pushnumber(L, (lua_Number)lua_getgccount(L));
    lua_pushnumber(L, (lua_Number)lua_getgcthreshold(L));
    return 2;
}

// ---- loading --------------------------------------------------------------------

static int load_aux(lua_State* L, int status)
{
    if (status == 0)
        return 1;
    // Puts nil in front of the message, so scripts get the usual pair of nil and message instead
    // of an error.
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

static int luaB_loadstring(lua_State* L)
{
    size_t l;
    const char* s = luaL_checklstring(L, 1, &l);
    // Without a name, the source text itself serves as the chunk name in error messages.
    const char* chunkname = luaL_optstring(L, 2, s);
    return load_aux(L, luaL_loadbuffer(L, s, l, chunkname));
}

static int luaB_loadfile(lua_State* L) { return load_aux(L, luaL_loadfile(L, luaL_optstring(L, 1, nullptr))); }

static int luaB_dofile(lua_State* L)
{
    const char* fname = luaL_optstring(L, 1, nullptr);
    // The arguments stay below the results, so their count is subtracted to find how many values
    // the chunk returned.
    int n = lua_gettop(L);
    if (luaL_loadfile(L, fname) != 0)
        lua_error(L);
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - n;
}

static const char kDefaultPath[] = "?;?.lua";

static int luaB_require(lua_State* L)
{
    const char* name = luaL_checkstring(L, 1);
    lua_settop(L, 1);
    lua_pushliteral(L, "_LOADED");
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (!lua_istable(L, 2))
        return luaL_error(L, "`_LOADED' is not a table");
    lua_pushvalue(L, 1);
    lua_rawget(L, 2);
    // A false entry counts as not loaded, so the package is looked for again.
    if (lua_toboolean(L, -1))
        return 1;  // already loaded
    lua_pop(L, 1);
    lua_pushliteral(L, "LUA_PATH");
    lua_rawget(L, LUA_GLOBALSINDEX);
    // The path is copied before the pop, since its Lua string could be collected once it is off
    // the stack.
    std::string path = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : kDefaultPath;
    lua_pop(L, 1);
    bool found = false;
    // Splits the path at semicolons and puts the name in place of each "?": with the default path,
    // "ui/menu" is tried as "ui/menu" and then "ui/menu.lua". The loaded chunk stays on the stack
    // when the search ends.
    for (size_t start = 0; start <= path.size() && !found;) {
        size_t end = path.find(';', start);
        if (end == std::string::npos)
            end = path.size();
        std::string candidate;
        for (size_t i = start; i < end; i++) {
            if (path[i] == '?')
                candidate += name;
            else
                candidate += path[i];
        }
        // Must come before the continue below, or an empty entry, as in "a;;b", would loop
        // forever.
        start = end + 1;
        if (candidate.empty())
            continue;
        int status = luaL_loadfile(L, candidate.c_str());
        if (status == 0) {
            found = true;
        } else if (status == LUA_ERRFILE) {
            // A file that cannot be read just means trying the next entry, so its message is
            // dropped. Other failures, such as a syntax error, stop the search instead of being
            // hidden by it.
            lua_pop(L, 1);
        } else {
            return luaL_error(L, "error loading package `%s' (%s)", name, lua_tostring(L, -1));
        }
    }
    if (!found)
        return luaL_error(L, "could not load package `%s' from path `%s'", name, path.c_str());
    // Run the package with _REQUIREDNAME naming it.
    lua_pushliteral(L, "_REQUIREDNAME");
    lua_rawget(L, LUA_GLOBALSINDEX);
    // The previous value stays on the stack during the run and is put back afterwards, so a
    // package that requires another finds its own name again. The chunk lies directly below it.
    int oldname = lua_gettop(L);
    lua_pushliteral(L, "_REQUIREDNAME");
    lua_pushvalue(L, 1);
    lua_rawset(L, LUA_GLOBALSINDEX);
    lua_pushvalue(L, oldname - 1);  // the chunk
    lua_call(L, 0, 1);
    lua_pushliteral(L, "_REQUIREDNAME");
    lua_pushvalue(L, oldname);
    lua_rawset(L, LUA_GLOBALSINDEX);
    // A package that returns nothing is recorded as true; storing nil would leave no entry, and
    // the next require would run it again.
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_pushboolean(L, 1);
    }
    lua_pushvalue(L, 1);
    // Copies the result for the store, so that the original remains on top as the return value.
    lua_pushvalue(L, -2);
    lua_rawset(L, 2);
    return 1;
}

static int luaB_newproxy(lua_State* L)
{
    // With the argument slot fixed at one, the new userdata is known to be at index 2.
    lua_settop(L, 1);
    lua_newuserdata(L, 0);
    if (!lua_toboolean(L, 1))
        return 1;
    if (lua_isboolean(L, 1)) {
        lua_newtable(L);
        // Copies the new metatable as the key, since lua_rawset pops key and value; the original
        // stays on top for lua_setmetatable.
        lua_pushvalue(L, -1);
        lua_pushboolean(L, 1);
        lua_rawset(L, lua_upvalueindex(1));  // remember it as a proxy metatable
    } else {
        bool valid = false;
        if (lua_getmetatable(L, 1)) {
            // The lookup replaces the metatable on top by its mark, so a userdata whose metatable
            // was not made here yields nil and is refused.
            lua_rawget(L, lua_upvalueindex(1));
            valid = lua_toboolean(L, -1);
            lua_pop(L, 1);
        }
        luaL_argcheck(L, valid, 1, "boolean or proxy expected");
        // The metatable is fetched a second time because the lookup consumed it. Both proxies then
        // share one metatable.
        lua_getmetatable(L, 1);
    }
    lua_setmetatable(L, 2);
    return 1;
}

static const luaL_reg base_funcs[] = {
    {"error", luaB_error},
    {"getmetatable", luaB_getmetatable},
    {"setmetatable", luaB_setmetatable},
    {"getfenv", luaB_getfenv},
    {"setfenv", luaB_setfenv},
    {"next", luaB_next},
    {"print", luaB_print},
    {"tonumber", luaB_tonumber},
    {"tostring", luaB_tostring},
    {"towstring", luaB_towstring},
    {"type", luaB_type},
    {"assert", luaB_assert},
    {"unpack", luaB_unpack},
    {"rawequal", luaB_rawequal},
    {"rawget", luaB_rawget},
    {"rawset", luaB_rawset},
    {"pcall", luaB_pcall},
    {"xpcall", luaB_xpcall},
    {"collectgarbage", luaB_collectgarbage},
    {"gcinfo", luaB_gcinfo},
    {"loadfile", luaB_loadfile},
    {"dofile", luaB_dofile},
    {"loadstring", luaB_loadstring},
    {"require", luaB_require},
    {nullptr, nullptr},
};

// ---- coroutines ---------------------------------------------------------------

static int auxresume(lua_State* L, lua_State* co, int narg)
{
    // Values moved between two stacks need room on the receiving side, which is claimed here for
    // the arguments and further down for the results.
    if (!lua_checkstack(co, narg))
        luaL_error(L, "too many arguments to resume");
    lua_xmove(L, co, narg);
    int status = lua_resume(co, narg);
    if (status == 0) {
        int nres = lua_gettop(co);
        if (!lua_checkstack(L, nres))
            luaL_error(L, "too many results to resume");
        lua_xmove(co, L, nres);
        return nres;
    }
    lua_xmove(co, L, 1);  // the error message
    // -1 marks a failure, with the error value on top of L; 0 is an ordinary success without
    // results.
    return -1;
}

static int luaB_coresume(lua_State* L)
{
    lua_State* co = lua_tothread(L, 1);
    luaL_argcheck(L, co, 1, "coroutine expected");
    int r = auxresume(L, co, lua_gettop(L) - 1);
    if (r < 0) {
        lua_pushboolean(L, 0);
        lua_insert(L, -2);
        return 2;
    }
    lua_pushboolean(L, 1);
    // Moves the status below the r results: with r = 2 it goes to index -3.
    lua_insert(L, -(r + 1));
    return r + 1;
}

// Unlike luaB_coresume, it adds no status value and raises the coroutine's error again in the
// caller. Error values that are neither strings nor numbers pass through unchanged.
static int luaB_auxwrap(lua_State* L)
{
    lua_State* co = lua_tothread(L, lua_upvalueindex(1));
    int r = auxresume(L, co, lua_gettop(L));
    if (r < 0) {
        int t = lua_type(L, -1);
        if (t == LUA_TSTRING || t == LUA_TNUMBER) {  // add the position of the caller
            luaL_where(L, 1);
            lua_insert(L, -2);
            lua_concat(L, 2);
        }
        lua_error(L);
    }
    return r;
}

static int luaB_cocreate(lua_State* L)
{
    lua_State* NL = lua_newthread(L);
    // Without arguments the new thread itself occupies slot 1, is no function and fails this
    // check. C functions are refused as well.
    luaL_argcheck(L, lua_isfunction(L, 1) && !lua_iscfunction(L, 1), 1, "Lua function expected");
    lua_pushvalue(L, 1);
    // The function waits on the new thread's stack, where the first resume finds it below the
    // arguments.
    lua_xmove(L, NL, 1);
    return 1;
}

static int luaB_cowrap(lua_State* L)
{
    luaB_cocreate(L);
    // luaB_cocreate leaves the thread on top, and the closure captures it as the upvalue that
    // luaB_auxwrap resumes.
    lua_pushcclosure(L, luaB_auxwrap, 1);
    return 1;
}

static int luaB_yield(lua_State* L) { return lua_yield(L, lua_gettop(L)); }

static int luaB_costatus(lua_State* L)
{
    lua_State* co = lua_tothread(L, 1);
    luaL_argcheck(L, co, 1, "coroutine expected");
    if (L == co) {
        lua_pushliteral(L, "running");
    } else {
        lua_Debug ar;
        // A finished coroutine has neither an active call nor values left. One that has not
        // started still holds its function on the stack, so it counts as suspended.
        if (lua_getstack(co, 0, &ar) == 0 && lua_gettop(co) == 0)
            lua_pushliteral(L, "dead");
        else
            lua_pushliteral(L, "suspended");
    }
    return 1;
}

static const luaL_reg co_funcs[] = {
    {"create", luaB_cocreate}, {"wrap", luaB_cowrap},     {"resume", luaB_coresume},
    {"yield", luaB_yield},     {"status", luaB_costatus}, {nullptr, nullptr},
};

// ---- opening ----------------------------------------------------------------------

static void auxopen(lua_State* L, const char* name, lua_CFunction f, lua_CFunction u)
{
    // Expects the target table on top and leaves it there. u becomes the upvalue of f, which is
    // how pairs and ipairs get their iterators.
    lua_pushcfunction(L, u);
    lua_pushcclosure(L, f, 1);
    lua_pushstring(L, name);
    lua_insert(L, -2);
    lua_rawset(L, -3);
}

// Indexed by type tag in luaopen_base, so the order must match the tag constants and a new tag
// needs an entry here. The first slot, nil, has no name and is skipped by the loop.
static const char* const kTypeTableNames[] = {
    nullptr,  "_boolean",  "_lightuserdata", "_number", "_string",
    "_table", "_function", "_userdata",      "_thread", "_wstring",
};

int luaopen_base(lua_State* L)
{
    // Without a library name luaL_openlib works on the table the caller supplies, so the globals
    // are pushed first. They stay on top as the target of the stores below.
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    luaL_openlib(L, nullptr, base_funcs, 0);
    lua_pushliteral(L, "_VERSION");
    lua_pushliteral(L, "Lua 5.0.2");
    lua_rawset(L, -3);
    auxopen(L, "ipairs", luaB_ipairs, ipairsaux);
    auxopen(L, "pairs", luaB_pairs, luaB_next);
    // newproxy remembers the metatables it made in a weak-keyed table
    lua_pushliteral(L, "newproxy");
    lua_newtable(L);
    // This second table is the metatable that makes the record of proxy metatables weak, so the
    // record does not keep them alive.
    lua_newtable(L);
    lua_pushliteral(L, "__mode");
    lua_pushliteral(L, "k");
    lua_rawset(L, -3);
    lua_setmetatable(L, -2);
    lua_pushcclosure(L, luaB_newproxy, 1);
    lua_rawset(L, -3);
    lua_pushliteral(L, "_G");
    lua_pushvalue(L, -2);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    luaL_openlib(L, LUA_COLIBNAME, co_funcs, 0);
    lua_pop(L, 1);
    // luaB_require raises an error unless this global is a table, so it is created here, empty.
    lua_pushliteral(L, "_LOADED");
    lua_newtable(L);
    lua_rawset(L, LUA_GLOBALSINDEX);
    for (int tag = LUA_TBOOLEAN; tag <= LUA_TWSTRING; tag++) {
        lua_pushstring(L, kTypeTableNames[tag]);
        // Publishes each type's table in the registry under its name, where C code can fetch it by
        // string.
        lua_gettypetable(L, tag);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
    return 0;
}
