// The table library: lists with an explicit or counted size.
#include <algorithm>
#include <vector>

#include "lua/lauxlib.h"
#include "lua/lualib.h"

static int checkn(lua_State* L, int t)
{
    luaL_checktype(L, t, LUA_TTABLE);
    return luaL_getn(L, t);
}

static int tforeachi(lua_State* L)
{
    int n = checkn(L, 1);
    luaL_checktype(L, 2, LUA_TFUNCTION);
    for (int i = 1; i <= n; i++) {
        lua_pushvalue(L, 2);
        lua_pushnumber(L, (lua_Number)i);
        lua_rawgeti(L, 1, i);
        lua_call(L, 2, 1);
        if (!lua_isnil(L, -1))
            return 1;
        lua_pop(L, 1);
    }
    return 0;
}

static int tforeach(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_pushnil(L);
    while (lua_next(L, 1)) {
        lua_pushvalue(L, 2);
        lua_pushvalue(L, -3);
        lua_pushvalue(L, -3);
        lua_call(L, 2, 1);
        if (!lua_isnil(L, -1))
            return 1;
        lua_pop(L, 2);  // result and value; the key stays for lua_next
    }
    return 0;
}

static int tgetn(lua_State* L)
{
    lua_pushnumber(L, (lua_Number)checkn(L, 1));
    return 1;
}

static int tsetn(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    luaL_setn(L, 1, luaL_checkint(L, 2));
    return 0;
}

static int tinsert(lua_State* L)
{
    int n = checkn(L, 1) + 1;
    int pos;
    if (lua_gettop(L) == 2) {
        pos = n;
    } else {
        pos = luaL_checkint(L, 2);
        if (pos > n)
            n = pos;  // a position past the end grows the list to it
        lua_settop(L, 3);
    }
    luaL_setn(L, 1, n);
    for (int i = n; i > pos; i--) {
        lua_rawgeti(L, 1, i - 1);
        lua_rawseti(L, 1, i);
    }
    lua_rawseti(L, 1, pos);
    return 0;
}

static int tremove(lua_State* L)
{
    int n = checkn(L, 1);
    int pos = luaL_optint(L, 2, n);
    if (n <= 0)
        return 0;
    luaL_setn(L, 1, n - 1);
    lua_rawgeti(L, 1, pos);
    for (; pos < n; pos++) {
        lua_rawgeti(L, 1, pos + 1);
        lua_rawseti(L, 1, pos);
    }
    lua_pushnil(L);
    lua_rawseti(L, 1, n);
    return 1;
}

// The list is joined in wide form when its first element is a wide string;
// then every element and the separator must be wide strings or numbers.
// Any other list, an empty one included, takes a narrow separator.
static int tconcat(lua_State* L)
{
    luaL_Buffer b;
    luaL_checktype(L, 1, LUA_TTABLE);
    int i = luaL_optint(L, 3, 1);
    int last = lua_isnoneornil(L, 4) ? luaL_getn(L, 1) : luaL_checkint(L, 4);
    bool wide = false;
    if (i <= last) {
        lua_rawgeti(L, 1, i);
        wide = lua_type(L, -1) == LUA_TWSTRING;
        lua_pop(L, 1);
    }
    size_t lsep = 0;
    const char* sep = nullptr;
    const lua_WChar* wsep = nullptr;
    if (wide) {
        if (!lua_isnoneornil(L, 2))
            wsep = luaL_checklwstring(L, 2, &lsep);
        luaL_wbuffinit(L, &b);
    } else {
        sep = luaL_optlstring(L, 2, "", &lsep);
        luaL_buffinit(L, &b);
    }
    for (; i <= last; i++) {
        lua_rawgeti(L, 1, i);
        int t = lua_type(L, -1);
        luaL_argcheck(L, t == LUA_TNUMBER || t == (wide ? LUA_TWSTRING : LUA_TSTRING), 1, "table contains non-strings");
        luaL_addvalue(&b);
        if (i == last)
            break;  // before i++, which would overflow at the largest index
        if (wide)
            luaL_addlwstring(&b, wsep, lsep);
        else
            luaL_addlstring(&b, sep, lsep);
    }
    luaL_pushresult(&b);
    return 1;
}

// ---- sort: quicksort with a median of three ---------------------------------------

static void set2(lua_State* L, int i, int j)
{
    lua_rawseti(L, 1, i);
    lua_rawseti(L, 1, j);
}

// Whether the value at a sorts before the value at b.
static bool sort_comp(lua_State* L, int a, int b)
{
    if (lua_isnil(L, 2))
        return lua_lessthan(L, a, b) != 0;
    lua_pushvalue(L, 2);
    lua_pushvalue(L, a - 1);  // both indices are negative and shift by one
    lua_pushvalue(L, b - 2);
    lua_call(L, 2, 1);
    bool res = lua_toboolean(L, -1);
    lua_pop(L, 1);
    return res;
}

static void auxsort(lua_State* L, int lo, int up)
{
    while (lo < up) {
        // order lo, middle and up, leaving the pivot in the middle
        lua_rawgeti(L, 1, lo);
        lua_rawgeti(L, 1, up);
        if (sort_comp(L, -1, -2))
            set2(L, lo, up);
        else
            lua_pop(L, 2);
        if (up - lo == 1)
            break;
        int i = (lo + up) / 2;
        lua_rawgeti(L, 1, i);
        lua_rawgeti(L, 1, lo);
        if (sort_comp(L, -2, -1)) {
            set2(L, i, lo);
        } else {
            lua_pop(L, 1);
            lua_rawgeti(L, 1, up);
            if (sort_comp(L, -1, -2))
                set2(L, i, up);
            else
                lua_pop(L, 2);
        }
        if (up - lo == 2)
            break;
        lua_rawgeti(L, 1, i);  // the pivot stays on the stack
        lua_pushvalue(L, -1);
        lua_rawgeti(L, 1, up - 1);
        set2(L, i, up - 1);
        // invariant: a[lo..i] <= P <= a[j..up], with P at up - 1. An order
        // function that breaks it lets a scan run one step past the range (an
        // element outside it, or nil) before the error; some such functions get
        // through a sort, and scripts may count on that.
        i = lo;
        int j = up - 1;
        for (;;) {
            while (lua_rawgeti(L, 1, ++i), sort_comp(L, -1, -2)) {
                if (i > up)
                    luaL_error(L, "invalid order function for sorting");
                lua_pop(L, 1);
            }
            while (lua_rawgeti(L, 1, --j), sort_comp(L, -3, -1)) {
                if (j < lo)
                    luaL_error(L, "invalid order function for sorting");
                lua_pop(L, 1);
            }
            if (j < i) {
                lua_pop(L, 3);
                break;
            }
            set2(L, i, j);
        }
        lua_rawgeti(L, 1, up - 1);
        lua_rawgeti(L, 1, i);
        set2(L, up - 1, i);
        // recurse into the smaller half, loop over the larger
        if (i - lo < up - i) {
            j = lo;
            i = i - 1;
            lo = i + 2;
        } else {
            j = i + 1;
            i = up;
            up = j - 2;
        }
        auxsort(L, j, i);
    }
}

// A list of plain numbers under the default order has one sorted form, so
// it is sorted in one pass out of the table rather than element by element
// through the stack. Returns false (changing nothing) for any other list.
static bool sortnumbers(lua_State* L, int n)
{
    std::vector<lua_Number> v;  // grown as numbers are found: n may be any size set
    for (int i = 1; i <= n; i++) {
        lua_rawgeti(L, 1, i);
        bool plain = lua_type(L, -1) == LUA_TNUMBER;
        lua_Number d = lua_tonumber(L, -1);
        lua_pop(L, 1);
        if (!plain || d != d)
            return false;  // NaN has no order
        v.push_back(d);
    }
    std::sort(v.begin(), v.end());
    for (int i = 1; i <= n; i++) {
        lua_pushnumber(L, v[i - 1]);
        lua_rawseti(L, 1, i);
    }
    return true;
}

static int tsort(lua_State* L)
{
    int n = checkn(L, 1);
    luaL_checkstack(L, 40, "");
    if (!lua_isnoneornil(L, 2))
        luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_settop(L, 2);
    if (lua_isnil(L, 2) && n > 1 && sortnumbers(L, n))
        return 0;
    auxsort(L, 1, n);
    return 0;
}

static const luaL_reg tab_funcs[] = {
    {"concat", tconcat}, {"foreach", tforeach}, {"foreachi", tforeachi}, {"getn", tgetn},    {"setn", tsetn},
    {"sort", tsort},     {"insert", tinsert},   {"remove", tremove},     {nullptr, nullptr},
};

int luaopen_table(lua_State* L)
{
    luaL_openlib(L, LUA_TABLIBNAME, tab_funcs, 0);
    return 1;
}
