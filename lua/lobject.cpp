#include "lua/lobject.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "lua/ldo.h"
#include "lua/lstate.h"
#include "lua/lstring.h"
#include "lua/lvm.h"

const TObject luaO_nilobject = {LUA_TNIL, {NULL}};

int luaO_log2(unsigned int x)
{
    int l = -1;
    while (x) {
        x >>= 1;
        l++;
    }
    return l;
}

int luaO_str2d(const char* s, lua_Number* result)
{
    const char* end = luai_parsedecimal(s, result);
    if (end == NULL)
        return 0;
    while (*end == ' ' || (*end >= '\t' && *end <= '\r'))
        end++;
    return *end == '\0';
}

namespace {
int hexDigit(lua_WChar c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
bool decDigit(lua_WChar c) { return c >= '0' && c <= '9'; }
}  // namespace

lua_Number luaO_wstrtod(const lua_WChar* s, const lua_WChar** end)
{
    const lua_WChar* p = s;
    double mantissa = 0.0;
    double base;
    long exponent = 0;
    bool negative = false;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 2.0;
        p += 2;
        for (int d; (d = hexDigit(*p)) >= 0; p++)
            mantissa = mantissa * 16.0 + d;
        if (*p == '.') {
            p++;
            double weight = 0.0625;
            for (int d; (d = hexDigit(*p)) >= 0; p++, weight *= 0.0625)
                mantissa += d * weight;
            if (*p == 'p' || *p == 'P') {
                p++;
                bool negexp = false;
                if (*p == '+' || *p == '-')
                    negexp = (*p++ == '-');
                for (; decDigit(*p); p++)
                    exponent = exponent < 100000 ? exponent * 10 + (*p - '0') : exponent;
                if (negexp)
                    exponent = -exponent;
            }
        }
    } else {
        base = 10.0;
        if (*p == '+' || *p == '-')
            negative = (*p++ == '-');
        for (; decDigit(*p); p++)
            mantissa = mantissa * 10.0 + (*p - '0');
        if (*p == '.') {
            p++;
            double weight = 0.1;
            for (; decDigit(*p); p++, weight *= 0.1)
                mantissa += (*p - '0') * weight;
        }
        if (*p == 'e' || *p == 'E') {
            p++;
            bool negexp = false;
            if (*p == '+' || *p == '-')
                negexp = (*p++ == '-');
            for (; decDigit(*p); p++)
                exponent = exponent < 100000 ? exponent * 10 + (*p - '0') : exponent;
            if (negexp)
                exponent = -exponent;
        }
    }
    if (exponent > 0)
        mantissa *= std::pow(base, static_cast<double>(exponent));
    else if (exponent < 0)
        mantissa /= std::pow(base, static_cast<double>(-exponent));
    if (negative)
        mantissa = -mantissa;
    if (end)
        *end = p;
    return mantissa;
}

int luaO_wstr2d(const lua_WChar* s, lua_Number* result)
{
    const lua_WChar* end;
    lua_Number n = luaO_wstrtod(s, &end);
    if (end == s)
        return 0;
    while (*end < 256 && (*end == ' ' || (*end >= '\t' && *end <= '\r')))
        end++;
    if (*end != 0)
        return 0;
    *result = n;
    return 1;
}

int luaO_number2str(char* buf, lua_Number n)
{
    // Whole numbers below 1e14 print as plain digits under "%.14g"; writing them
    // directly spares the float formatter, which dominates string building.
    if (n > -1e14 && n < 1e14 && n == static_cast<lua_Number>(static_cast<long long>(n)) &&
        !(n == 0 && std::signbit(n))) {
        long long v = static_cast<long long>(n);
        char digits[16];
        int count = 0;
        unsigned long long magnitude = v < 0 ? 0ull - static_cast<unsigned long long>(v) : v;
        do {
            digits[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        int length = 0;
        if (v < 0)
            buf[length++] = '-';
        while (count > 0)
            buf[length++] = digits[--count];
        buf[length] = '\0';
        return length;
    }
    return std::snprintf(buf, LUAI_MAXNUMBER2STR, "%.14g", n);
}

const char* luaO_pushvfstring(lua_State* L, const char* fmt, va_list argp)
{
    std::string out;
    for (;;) {
        const char* e = std::strchr(fmt, '%');
        if (e == NULL)
            break;
        out.append(fmt, e);
        switch (e[1]) {
        case 's': {
            const char* s = va_arg(argp, const char*);
            out += s ? s : "(null)";
            break;
        }
        case 'c':
            out += static_cast<char>(va_arg(argp, int));
            break;
        case 'd': {
            char buff[16];
            std::snprintf(buff, sizeof buff, "%d", va_arg(argp, int));
            out += buff;
            break;
        }
        case 'f': {
            char buff[LUAI_MAXNUMBER2STR];
            luaO_number2str(buff, static_cast<lua_Number>(va_arg(argp, lua_Number)));
            out += buff;
            break;
        }
        case 'p': {
            // One fixed pointer format on every host: at least 8 upper-case hex digits.
            char buff[3 * sizeof(void*) + 8];
            std::snprintf(buff, sizeof buff, "%08" PRIXPTR, reinterpret_cast<uintptr_t>(va_arg(argp, void*)));
            out += buff;
            break;
        }
        case '%':
            out += '%';
            break;
        default:
            out += '%';
            if (e[1] != '\0')
                out += e[1];
            break;
        }
        if (e[1] == '\0') {
            fmt = e + 1;
            break;
        }
        fmt = e + 2;
    }
    out += fmt;
    TString* ts = luaS_newlstr(L, out.data(), out.size());
    setsvalue2s(L->top, ts);
    incr_top(L);
    return getstr(ts);
}

const char* luaO_pushfstring(lua_State* L, const char* fmt, ...)
{
    va_list argp;
    va_start(argp, fmt);
    const char* msg = luaO_pushvfstring(L, fmt, argp);
    va_end(argp);
    return msg;
}

void luaO_chunkid(char* out, const char* source, int bufflen)
{
    std::string id;
    if (*source == '=') {
        id.assign(source + 1, strnlen(source + 1, bufflen - 1));
    } else if (*source == '@') {
        source++;
        const size_t room = bufflen - sizeof(" `...' ");
        size_t l = std::strlen(source);
        if (l > room) {
            id = "...";
            source += l - room;
        }
        id += source;
    } else {
        // [string "first line..."]
        size_t len = std::strcspn(source, "\n");
        const size_t room = bufflen - sizeof(" [string \"...\"] ");
        if (len > room)
            len = room;
        id = "[string \"";
        id.append(source, len);
        if (source[len] != '\0')
            id += "...";
        id += "\"]";
    }
    std::strncpy(out, id.c_str(), bufflen);
    out[bufflen - 1] = '\0';
}
