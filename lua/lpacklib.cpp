// string.pack and string.unpack: script values to and from binary records.
#include <stdint.h>
#include <string.h>

#include <cmath>

#include <string>

#include "lua/lauxlib.h"
#include "lua/lualib.h"

namespace {

// Converts between script values and the bytes of a binary string, steered by a format string.
// FormatReader walks the format for both directions: next yields a code, then number or count
// reads the digits behind it. Packing appends bytes to a std::string and pushes it at the end;
// unpacking moves a position through the data and pushes values as it reads them. The byte order
// starts with the low byte first and lasts until a mark in the format changes it.
enum { FORMAT_ARG_FOR_ERRORS = 1 };
const int32_t kMaxCount = 0x7FFFFFFF;

struct FormatReader {
    lua_State* L;
    const char* p;
    const char* end;
    int formatArg;

    bool done() const { return p >= end; }

    // Decimal digits at p; none gives `none'.
    uint32_t number(uint32_t none)
    {
        if (p >= end || *p < '0' || *p > '9')
            return none;
        // v is at most 0x7FFFFFFF before a digit is added, so the product fits easily in 64 bits
        // and the limit check sees the true value.
        uint64_t v = 0;
        while (p < end && *p >= '0' && *p <= '9') {
            v = v * 10 + (uint32_t)(*p++ - '0');
            if (v > (uint64_t)kMaxCount)
                luaL_argerror(L, formatArg, "count too large");
        }
        return (uint32_t)v;
    }

    // A repeat count: missing digits and an explicit zero both mean one, so `b', `b0' and `b1' are
    // the same.
    uint32_t count()
    {
        uint32_t n = number(1);
        return n == 0 ? 1 : n;
    }

    // The next code and whether `w' came before it; false at the end of the
    // format, also when it ends right after `w'. Separators and byte-order
    // marks are taken here.
    bool next(char& code, bool& wide, bool& bigEndian)
    {
        for (;;) {
            if (done())
                return false;
            code = *p++;
            // Set anew for each code, so a `w' reaches just the character right behind it: in `w
            // z' the blank uses it up and `z' is narrow.
            wide = code == 'w';
            if (wide) {
                if (done())
                    return false;
                code = *p++;
            }
            switch (code) {
            case ' ':
            case ',':
                break;
            case '<':
            case '=':
                bigEndian = false;
                break;
            case '>':
                bigEndian = true;
                break;
            default:
                return true;
            }
        }
    }
};

void badcode(lua_State* L, char c)
{
    char msg[] = "bad code `?'";
    // Index 10 is the place of the `?' in the text above.
    msg[10] = c;
    luaL_argerror(L, FORMAT_ARG_FOR_ERRORS, msg);
}

bool isstringcode(char c) { return c == 'A' || c == 'z' || c == 'p' || c == 'P' || c == 'a'; }

// Bytes a numeric code takes in the record, in both directions. Zero means the code isn't numeric;
// the callers rule out string codes first and then report it through badcode.
size_t numberwidth(char c)
{
    switch (c) {
    case 'b':
    case 'c':
    case 'B':
        return 1;
    case 'h':
    case 'H':
        return 2;
    case 'i':
    case 'l':
    case 'I':
    case 'L':
    case 'f':
        return 4;
    case 'd':
    case 'n':
        return 8;
    default:
        return 0;
    }
}

// Bytes of the stored length in front of the text. `A' and `z' have none: their length comes from
// the format's count or from a terminator.
size_t prefixwidth(char c)
{
    switch (c) {
    case 'p':
        return 1;
    case 'P':
        return 2;
    case 'a':
        return 4;
    default:
        return 0;
    }
}

// ---- packing --------------------------------------------------------------------

void putnumber(std::string& out, uint64_t v, size_t width, bool bigEndian)
{
    // Picks the byte of v that goes out next: 258 in two bytes is 2, 1 with the low byte first and
    // 1, 2 otherwise. Bits above the width are dropped, so 300 packed with `b' leaves 44.
    for (size_t i = 0; i < width; i++) {
        size_t shift = 8 * (bigEndian ? width - 1 - i : i);
        out += (char)((v >> shift) & 0xFF);
    }
}

uint64_t packedbits(lua_State* L, char code, int arg)
{
    lua_Number n = luaL_checknumber(L, arg);
    switch (code) {
    case 'I':
    case 'L':
        return luai_tolow32(n);
    case 'f': {
        // Narrowing to float can lose precision; the memcpy then takes the bit pattern without
        // converting the value.
        float f = (float)n;
        uint32_t v;
        memcpy(&v, &f, sizeof(v));
        return v;
    }
    case 'd':
    case 'n': {
        uint64_t v;
        memcpy(&v, &n, sizeof(v));
        return v;
    }
    default:
        return (uint32_t)luai_toint32(n);
    }
}

void packstring(lua_State* L, std::string& out, char code, bool wide, int arg, bool bigEndian)
{
    // For wide strings len counts 16-bit units, and so does the stored prefix: four units under
    // `wp' give the number 4 and then 8 bytes.
    size_t len;
    const char* s = nullptr;
    const lua_WChar* w = nullptr;
    if (wide)
        w = luaL_checklwstring(L, arg, &len);
    else
        s = luaL_checklstring(L, arg, &len);
    size_t width = prefixwidth(code);
    if (width > 0) {
        // The largest length the prefix can hold, 255 for one byte and 65535 for two. A longer
        // string raises an error instead of storing a cut length.
        uint64_t limit = width >= 4 ? 0xFFFFFFFFull : (1ull << (8 * width)) - 1;
        if (len > limit)
            luaL_argerror(L, arg, "string too long for its length prefix");
        putnumber(out, len, width, bigEndian);
    }
    if (wide) {
        for (size_t i = 0; i < len; i++)
            putnumber(out, w[i], 2, bigEndian);
        if (code == 'z')
            putnumber(out, 0, 2, bigEndian);
    } else {
        out.append(s, len);
        if (code == 'z')
            out += '\0';
    }
}

int str_pack(lua_State* L)
{
    size_t fl;
    const char* f = luaL_checklstring(L, 1, &fl);
    FormatReader fmt{L, f, f + fl, 1};
    std::string out;
    bool bigEndian = false;
    bool fieldOpen = false;
    size_t fieldStart = 0, fieldSize = 0;
    char fill = 0;
    int arg = 1;
    char c;
    bool wide;
    while (fmt.next(c, wide, bigEndian)) {
        if (c == '@') {
            // The first `@' opens a field with a size and an optional fill byte, the next one
            // closes it. With `@8:32z@' a three-letter string takes 4 bytes with its terminator,
            // then 4 bytes of value 32 follow. A field already longer than its size isn't cut, and
            // one left open gets no padding.
            if (!fieldOpen) {
                fieldSize = fmt.number(0);
                fill = 0;
                if (!fmt.done() && *fmt.p == ':') {
                    fmt.p++;
                    fill = (char)(fmt.number(0) & 0xFF);
                }
                fieldStart = out.size();
                fieldOpen = true;
            } else {
                size_t used = out.size() - fieldStart;
                if (used < fieldSize)
                    out.append(fieldSize - used, fill);
                fieldOpen = false;
            }
            continue;
        }
        bool isString = isstringcode(c);
        size_t width = numberwidth(c);
        if (!isString && width == 0)
            badcode(L, c);
        for (uint32_t n = fmt.count(); n > 0; n--) {
            // Starts at 1, the format, so the first value is argument 2. A count behind a string
            // code takes that many strings here, also for `A', where unpacking reads the count as
            // a length.
            arg++;
            if (isString) {
                packstring(L, out, c, wide, arg, bigEndian);
            } else if (c == 'B') {
                if (lua_type(L, arg) != LUA_TBOOLEAN)
                    luaL_error(L, "expected a boolean");
                out += (char)(lua_toboolean(L, arg) ? 1 : 0);
            } else {
                putnumber(out, packedbits(L, c, arg), width, bigEndian);
            }
        }
    }
    lua_pushlstring(L, out.data(), out.size());
    return 1;
}

// ---- unpacking ------------------------------------------------------------------

struct Unpacker {
    lua_State* L;
    const char* data;
    size_t size;
    size_t pos;  // 0-based position of the next byte to read
    bool bigEndian = false;
    int results = 0;

    // pos stays at or below size, so the subtraction can't wrap.
    bool has(size_t n) const { return n <= size - pos; }

    uint64_t getnumber(size_t width)
    {
        uint64_t v = 0;
        for (size_t i = 0; i < width; i++) {
            size_t shift = 8 * (bigEndian ? width - 1 - i : i);
            // The cast to unsigned char keeps a byte above 127 from spreading its sign bit over
            // the higher bytes.
            v |= (uint64_t)(unsigned char)data[pos + i] << shift;
        }
        pos += width;
        return v;
    }

    bool number(char code)
    {
        size_t width = numberwidth(code);
        // Too few bytes leave pos and results as they were. Further down, the cast of each case
        // decides the sign: byte 255 is 255 with `b' and -1 with `c'.
        if (!has(width))
            return false;
        uint64_t v = getnumber(width);
        results++;
        switch (code) {
        case 'b':
            lua_pushnumber(L, (uint8_t)v);
            break;
        case 'c':
            lua_pushnumber(L, (int8_t)v);
            break;
        case 'h':
            lua_pushnumber(L, (int16_t)v);
            break;
        case 'H':
            lua_pushnumber(L, (uint16_t)v);
            break;
        case 'i':
        case 'l':
            lua_pushnumber(L, (int32_t)v);
            break;
        case 'I':
        case 'L':
            lua_pushnumber(L, (uint32_t)v);
            break;
        case 'B':
            lua_pushboolean(L, v != 0);
            break;
        case 'f': {
            uint32_t bits = (uint32_t)v;
            float f;
            memcpy(&f, &bits, sizeof(f));
            lua_pushnumber(L, f);
            break;
        }
        default: {
            double d;
            memcpy(&d, &v, sizeof(d));
            lua_pushnumber(L, d);
            break;
        }
        }
        return true;
    }

    // Pushes len characters at pos (units when wide) and moves past them.
    void pushtext(size_t len, bool wide)
    {
        results++;
        if (!wide) {
            lua_pushlstring(L, data + pos, len);
            pos += len;
            return;
        }
        std::u16string units(len, u'\0');
        for (size_t i = 0; i < len; i++)
            units[i] = (lua_WChar)getnumber(2);
        lua_pushlwstring(L, units.c_str(), len);
    }

    bool string(char code, bool wide, uint32_t count)
    {
        size_t unit = wide ? 2 : 1;
        size_t len;
        if (code == 'A') {
            len = count;
            // Dividing the remaining bytes avoids computing len * unit, which could overflow for a
            // large count.
            if (len > (size - pos) / unit)
                return false;
            pushtext(len, wide);
            return true;
        }
        if (code == 'z') {
            for (len = 0;; len++) {
                if (!has((len + 1) * unit))
                    return false;
                const char* c = data + pos + len * unit;
                // A wide terminator needs both bytes of a unit to be zero, so a unit like 0x0100
                // doesn't end the text.
                if (c[0] == 0 && (!wide || c[1] == 0))
                    break;
            }
            pushtext(len, wide);
            pos += unit;
            return true;
        }
        size_t width = prefixwidth(code);
        if (!has(width))
            return false;
        // Kept so that text cut short moves the position back before its prefix, as if the item
        // hadn't been started.
        size_t start = pos;
        len = (size_t)getnumber(width);
        if (len > (size - pos) / unit) {
            pos = start;
            return false;
        }
        pushtext(len, wide);
        return true;
    }
};

int str_unpack(lua_State* L)
{
    size_t size, fl;
    const char* data = luaL_checklstring(L, 1, &size);
    const char* f = luaL_checklstring(L, 2, &fl);
    const lua_Number init = std::floor(luaL_optnumber(L, 3, 1));
    // Also rejects NaN, for which the comparison is false.
    luaL_argcheck(L, init >= 1, 3, "initial position out of range");
    FormatReader fmt{L, f, f + fl, 2};
    // Every item takes at least one byte, so a start past the data reads nothing.
    const size_t start = init - 1 < (lua_Number)size ? (size_t)init - 1 : size;
    Unpacker u{L, data, size, start};
    // Drops the initial position, so that the values start at index 3 and the lua_insert at the
    // end can put the next position in front of them.
    lua_settop(L, 2);
    bool more = true;
    char c;
    bool wide;
    while (more && fmt.next(c, wide, u.bigEndian)) {
        if (isstringcode(c)) {
            uint32_t n = fmt.count();
            if (c == 'A') {
                more = u.string(c, wide, n);
            } else {
                for (; n > 0 && more; n--)
                    more = u.string(c, wide, 0);
            }
        } else if (numberwidth(c) > 0) {
            for (uint32_t n = fmt.count(); n > 0 && more; n--)
                more = u.number(c);
        } else {
            badcode(L, c);
        }
    }
    // Each value was pushed without reserving room: pushes grow the stack.
    lua_pushnumber(L, init + (lua_Number)(u.pos - start));
    lua_insert(L, 3);
    // Bytes 1, 2, 3 with format `bh' return 4, 1, 770: the next position, then the values. When
    // the data runs out, the values read so far are still returned.
    return u.results + 1;
}

const luaL_reg packlib[] = {
    {"pack", str_pack},
    {"unpack", str_unpack},
    {nullptr, nullptr},
};

}  // namespace

int luaopen_pack(lua_State* L)
{
    luaL_openlib(L, LUA_STRLIBNAME, packlib, 0);
    // luaL_openlib leaves the library table on the stack, and this opener returns no values.
    lua_pop(L, 1);
    return 0;
}
