// Fuzzes the string library's parsers of script-supplied text: format
// strings, patterns (find, gsub, gfind), binary formats and data
// (pack, unpack) and lualex escapes.
//
// Input: one selector byte, then up to three fields separated by the byte
// 0xFF: the subject or data, the pattern or format, and a replacement.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "lua/lauxlib.h"
#include "lua/lua.h"
#include "lua/lualib.h"

namespace {

lua_State* state()
{
    static lua_State* L = [] {
        lua_State* s = lua_open();
        luaopen_base(s);
        luaopen_string(s);
        lua_settop(s, 0);
        return s;
    }();
    return L;
}

void pushfunction(lua_State* L, const char* name)
{
    lua_pushliteral(L, "string");
    lua_gettable(L, LUA_GLOBALSINDEX);
    lua_pushstring(L, name);
    lua_gettable(L, -2);
    lua_remove(L, -2);
}

void pushfield(lua_State* L, const std::string& s) { lua_pushlstring(L, s.data(), s.size()); }

// Arguments of every kind the functions take.
int pushmixed(lua_State* L, const std::string& s)
{
    double n = 0;
    memcpy(&n, s.data(), s.size() < sizeof(n) ? s.size() : sizeof(n));
    lua_pushnumber(L, n);
    pushfield(L, s);
    lua_pushboolean(L, 1);
    std::u16string w(s.begin(), s.end());
    lua_pushlwstring(L, w.c_str(), w.size());
    lua_pushnumber(L, (double)s.size() - 3);
    return 5;
}

// Backtracking over nested repetitions takes time polynomial in the subject
// with the number of repetitions as the power: both are kept small so that
// every run ends quickly.
void boundpattern(std::string& subject, std::string& pattern)
{
    if (subject.size() > 128)
        subject.resize(128);
    int repetitions = 0;
    for (size_t i = 0; i < pattern.size(); i++) {
        if (strchr("*+-?", pattern[i]) && pattern[i] != '\0' && ++repetitions > 3) {
            pattern.resize(i);
            break;
        }
    }
}

// A padded field of a pack format may ask for any size; sizes of at most four
// digits keep the packed strings within the fuzzer's memory.
void boundcounts(std::string& format)
{
    std::string out;
    int digits = 0;
    for (char c : format) {
        digits = (c >= '0' && c <= '9') ? digits + 1 : 0;
        if (digits <= 4)
            out += c;
    }
    format = out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 4096)
        return 0;
    std::vector<std::string> fields(3);
    size_t f = 0;
    for (size_t i = 1; i < size; i++) {
        if (data[i] == 0xFF && f < 2)
            f++;
        else
            fields[f] += (char)data[i];
    }
    const int op = data[0] % 7;
    if (op == 1 || op == 2 || op == 6)
        boundpattern(fields[0], fields[1]);
    if (op == 4)
        boundcounts(fields[1]);
    lua_State* L = state();
    int nargs = 0;
    switch (op) {
    case 0:
        pushfunction(L, "format");
        pushfield(L, fields[1]);
        nargs = 1 + pushmixed(L, fields[0]) + pushmixed(L, fields[2]);
        break;
    case 1:
        pushfunction(L, "find");
        pushfield(L, fields[0]);
        pushfield(L, fields[1]);
        lua_pushnumber(L, (double)(int8_t)(fields[2].empty() ? 1 : fields[2][0]));
        nargs = 3;
        break;
    case 2:
        pushfunction(L, "gsub");
        pushfield(L, fields[0]);
        pushfield(L, fields[1]);
        pushfield(L, fields[2]);
        nargs = 3;
        break;
    case 3:
        pushfunction(L, "unpack");
        pushfield(L, fields[0]);
        pushfield(L, fields[1]);
        lua_pushnumber(L, fields[2].empty() ? 1 : (double)(uint8_t)fields[2][0]);
        nargs = 3;
        break;
    case 4:
        pushfunction(L, "pack");
        pushfield(L, fields[1]);
        nargs = 1 + pushmixed(L, fields[0]) + pushmixed(L, fields[2]);
        break;
    case 5:
        pushfunction(L, "lualex");
        pushfield(L, fields[0]);
        lua_pushnumber(L, fields[1].empty() ? 0 : 1);
        nargs = 2;
        break;
    default: {
        static const char kLoop[] = "local s, p = ... local n = 0 for a in string.gfind(s, p) do n = n + 1 "
                                    "if n > 1000 then break end end return n";
        luaL_loadbuffer(L, kLoop, sizeof(kLoop) - 1, "=gfind");
        pushfield(L, fields[0]);
        pushfield(L, fields[1]);
        nargs = 2;
        break;
    }
    }
    lua_pcall(L, nargs, 0, 0);
    lua_settop(L, 0);
    return 0;
}
