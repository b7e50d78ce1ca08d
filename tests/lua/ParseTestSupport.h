// Helpers of the compiler tests: compile source text held in memory and
// show the emitted code as text.
#pragma once

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "lua/llex.h"
#include "lua/lparser.h"

namespace parse_test {

struct StringSource {
    std::string text;
    size_t blockSize;  // hand the text out in blocks of this size
    size_t pos = 0;

    static const char* read(lua_State*, void* ud, size_t* size)
    {
        auto* self = static_cast<StringSource*>(ud);
        if (self->pos >= self->text.size()) {
            *size = 0;
            return nullptr;
        }
        *size = std::min(self->blockSize, self->text.size() - self->pos);
        const char* block = self->text.data() + self->pos;
        self->pos += *size;
        return block;
    }
};

// UTF-16LE bytes of ASCII or BMP text given as 16-bit units.
inline std::string utf16le(const std::u16string& units)
{
    std::string bytes;
    for (char16_t u : units) {
        bytes += char(u & 0xFF);
        bytes += char(u >> 8);
    }
    return bytes;
}

inline std::unique_ptr<CompiledFunction> compile(const std::string& text, bool wide = false, size_t blockSize = 4096)
{
    StringSource source{text, blockSize};
    ZIO z;
    luaZ_init(&z, &StringSource::read, &source, "=test");
    z.wide = wide;
    return luaY_compile(&z, "=test");
}

// The syntax error message of compiling text, or "" when it compiles.
inline std::string compileError(const std::string& text, bool wide = false)
{
    try {
        compile(text, wide);
    } catch (const SyntaxError& e) {
        return e.what();
    }
    return "";
}

// One instruction per line: "NAME a b c", "NAME a bx" or "NAME a sbx".
inline std::string listing(const CompiledFunction& f)
{
    std::ostringstream out;
    for (Instruction i : f.code) {
        const OpCode op = GET_OPCODE(i);
        out << luaP_opnames[op] << ' ' << GETARG_A(i) << ' ';
        switch (getOpMode(op)) {
        case iABC:
            out << GETARG_B(i) << ' ' << GETARG_C(i);
            break;
        case iABx:
            out << GETARG_Bx(i);
            break;
        case iAsBx:
            out << GETARG_sBx(i);
            break;
        }
        out << '\n';
    }
    return out.str();
}

inline std::string listing(const std::string& text) { return listing(*compile(text)); }

}  // namespace parse_test
