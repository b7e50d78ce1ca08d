#include "core/script/ScriptError.h"

#include <cstdarg>

#include "core/base/String.h"
#include "lua/lauxlib.h"

int RaiseScriptError(lua_State* L, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const TString message = TString::FormatV(format, args);
    va_end(args);
    // The runtime's own formatting knows few conversions: the text goes in whole.
    return luaL_error(L, "%s", message.CStr());
}
