// The math library.
#include <math.h>
#include <stdint.h>

#include "host/system/CRand.h"
#include "lua/lauxlib.h"
#include "lua/lualib.h"

static const lua_Number kPi = 3.14159265358979323846;
static const lua_Number kRadiansPerDegree = kPi / 180.0;

#define UNARY(name, f)                                \
    static int math_##name(lua_State* L)              \
    {                                                 \
        lua_pushnumber(L, f(luaL_checknumber(L, 1))); \
        return 1;                                     \
    }

UNARY(abs, fabs)
UNARY(sin, sin)
UNARY(cos, cos)
UNARY(tan, tan)
UNARY(asin, asin)
UNARY(acos, acos)
UNARY(atan, atan)
UNARY(ceil, ceil)
UNARY(floor, floor)
UNARY(sqrt, sqrt)
UNARY(log, log)
UNARY(log10, log10)
UNARY(exp, exp)

static int math_atan2(lua_State* L)
{
    lua_pushnumber(L, atan2(luaL_checknumber(L, 1), luaL_checknumber(L, 2)));
    return 1;
}

static int math_mod(lua_State* L)
{
    lua_pushnumber(L, fmod(luaL_checknumber(L, 1), luaL_checknumber(L, 2)));
    return 1;
}

static int math_pow(lua_State* L)
{
    lua_pushnumber(L, pow(luaL_checknumber(L, 1), luaL_checknumber(L, 2)));
    return 1;
}

static int math_frexp(lua_State* L)
{
    int e;
    lua_pushnumber(L, frexp(luaL_checknumber(L, 1), &e));
    lua_pushnumber(L, e);
    return 2;
}

static int math_ldexp(lua_State* L)
{
    lua_pushnumber(L, ldexp(luaL_checknumber(L, 1), luaL_checkint(L, 2)));
    return 1;
}

static int math_deg(lua_State* L)
{
    lua_pushnumber(L, luaL_checknumber(L, 1) / kRadiansPerDegree);
    return 1;
}

static int math_rad(lua_State* L)
{
    lua_pushnumber(L, luaL_checknumber(L, 1) * kRadiansPerDegree);
    return 1;
}

static int math_min(lua_State* L)
{
    int n = lua_gettop(L);
    lua_Number dmin = luaL_checknumber(L, 1);
    for (int i = 2; i <= n; i++) {
        lua_Number d = luaL_checknumber(L, i);
        if (d < dmin)
            dmin = d;
    }
    lua_pushnumber(L, dmin);
    return 1;
}

static int math_max(lua_State* L)
{
    int n = lua_gettop(L);
    lua_Number dmax = luaL_checknumber(L, 1);
    for (int i = 2; i <= n; i++) {
        lua_Number d = luaL_checknumber(L, i);
        if (d > dmax)
            dmax = d;
    }
    lua_pushnumber(L, dmax);
    return 1;
}

static int math_random(lua_State* L)
{
    lua_Number r = (lua_Number)(CRand() % kCRandMax) / (lua_Number)kCRandMax;
    switch (lua_gettop(L)) {
    case 0:
        lua_pushnumber(L, r);
        break;
    case 1: {
        int u = luaL_checkint(L, 1);
        luaL_argcheck(L, 1 <= u, 1, "interval is empty");
        lua_pushnumber(L, floor(r * u) + 1);
        break;
    }
    case 2: {
        int l = luaL_checkint(L, 1);
        int u = luaL_checkint(L, 2);
        luaL_argcheck(L, l <= u, 2, "interval is empty");
        lua_pushnumber(L, floor(r * ((lua_Number)u - l + 1)) + l);
        break;
    }
    default:
        return luaL_error(L, "wrong number of arguments");
    }
    return 1;
}

static int math_randomseed(lua_State* L)
{
    // Scripts share the C library's generator with the platform, which seeds
    // it at start-up, so a fresh run does not replay the same sequence.
    CSrand((uint32_t)luaL_checkint(L, 1));
    return 0;
}

static const luaL_reg math_funcs[] = {
    {"abs", math_abs},     {"sin", math_sin},     {"cos", math_cos},       {"tan", math_tan},
    {"asin", math_asin},   {"acos", math_acos},   {"atan", math_atan},     {"atan2", math_atan2},
    {"ceil", math_ceil},   {"floor", math_floor}, {"mod", math_mod},       {"frexp", math_frexp},
    {"ldexp", math_ldexp}, {"sqrt", math_sqrt},   {"min", math_min},       {"max", math_max},
    {"log", math_log},     {"log10", math_log10}, {"exp", math_exp},       {"deg", math_deg},
    {"pow", math_pow},     {"rad", math_rad},     {"random", math_random}, {"randomseed", math_randomseed},
    {nullptr, nullptr},
};

int luaopen_math(lua_State* L)
{
    luaL_openlib(L, LUA_MATHLIBNAME, math_funcs, 0);
    lua_pushliteral(L, "pi");
    lua_pushnumber(L, kPi);
    lua_settable(L, -3);
    lua_pushliteral(L, "__pow");  // the power path of `^' for convertible strings
    lua_pushliteral(L, "pow");
    lua_rawget(L, -3);
    lua_settable(L, LUA_GLOBALSINDEX);
    return 1;
}
