// A script state with the libraries open, for the library tests.
#pragma once

#include <string>

#include "lua/lauxlib.h"
#include "lua/lua.h"
#include "lua/lualib.h"

class LibState {
public:
    LibState();
    ~LibState();
    LibState(const LibState&) = delete;
    LibState& operator=(const LibState&) = delete;

    lua_State* get() const { return L_; }
    // Runs code; returns "" on success, else the error message.
    std::string run(const std::string& code);

private:
    lua_State* L_;
};

// The units of a wide string literal, for comparisons.
std::u16string wide(const lua_WChar* s, size_t n);
