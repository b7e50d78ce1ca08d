// Where the auxiliary library reads script files from. The runtime sits below
// the framework, so it reads through this interface; the default reads the
// disk with stdio, and the framework installs its own file layer at start-up.
#pragma once

#include <stddef.h>

#include <memory>

class luaL_File {
public:
    virtual ~luaL_File() = default;
    // Up to n bytes into buf; 0 at the end of the file or on a read error.
    virtual size_t read(char* buf, size_t n) = 0;
    // Whether a read has failed (as opposed to reaching the end).
    virtual bool failed() const = 0;
};

class luaL_FileSource {
public:
    virtual ~luaL_FileSource() = default;
    // Opens name for reading. Text mode reads CR LF as LF. On failure returns
    // null and leaves the reason in errno.
    virtual std::unique_ptr<luaL_File> open(const char* name, bool text) = 0;
};

// Installs the source used by luaL_loadfile; null restores the stdio default.
// The source must outlive every later load.
void luaL_setfilesource(luaL_FileSource* source);
luaL_FileSource& luaL_getfilesource();
