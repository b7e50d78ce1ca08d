#include "core/anim/SpriteScript.h"

#include "core/anim/ScriptThreadState.h"
#include "core/base/Log.h"
#include "lua/lauxlib.h"
#include "lua/lua.h"
#include "lua/lualib.h"

namespace {

TString& DefaultPath()
{
    static TString path = "assets/?;?;../?;../../?";
    return path;
}

int Alert(lua_State* state)
{
    TraceLog("Lua error: %s", lua_isstring(state, 1) ? lua_tostring(state, 1) : "(not a string)");
    return 0;
}

// Above the stack's height before the call: the error handler, which logs
// the message of a run-time error once.
constexpr int kAlertIndex = 1;

}  // namespace

TSpriteScript::TSpriteScript() : mState(lua_open())
{
    luaopen_base(mState);
    luaopen_string(mState);
    luaopen_table(mState);
    lua_settop(mState, 0);
    lua_register(mState, "_ALERT", Alert);
}

TSpriteScript::TSpriteScript(lua_State* thread, int threadReference)
    : mState(thread), mThreadReference(threadReference)
{
}

TSpriteScript::~TSpriteScript()
{
    if (mParentState)
        luaL_unref(mParentState, LUA_REGISTRYINDEX, mThreadReference);
    else
        lua_close(mState);
}

void TSpriteScript::SetDefaultPath(const TString& path)
{
    DefaultPath() = path;
}

TString TSpriteScript::GetDefaultPath()
{
    return DefaultPath();
}

void TSpriteScript::DoLuaString(const TString& text)
{
    const int top = lua_gettop(mState);
    lua_pushstring(mState, "LUA_PATH");
    lua_pushstring(mState, DefaultPath().CStr());
    lua_settable(mState, LUA_GLOBALSINDEX);

    lua_pushcfunction(mState, Alert);
    if (luaL_loadbuffer(mState, text.CStr(), size_t(text.Length()), text.CStr()) != 0) {
        TraceLog("DoLuaString Lua Error: %s\n\twhen parsing %s", lua_tostring(mState, -1), text.CStr());
        lua_settop(mState, top);
        return;
    }
    lua_pcall(mState, 0, 0, top + kAlertIndex);
    lua_settop(mState, top);
}

bool TSpriteScript::IsYielded() const
{
    return IsScriptYielded(mState);
}

TSpriteScript* TSpriteScript::CreateChildScript()
{
    lua_State* thread = lua_newthread(mState);
    const int reference = luaL_ref(mState, LUA_REGISTRYINDEX);
    auto* child = new TSpriteScript(thread, reference);
    child->mParentState = mState;
    return child;
}

bool TSpriteScript::Step()
{
    if (lua_resume(mState, 0) != 0) {
        TraceLog("lua_resume ERROR: %s", lua_tostring(mState, -1));
        lua_pop(mState, 1);
    }
    if (!IsYielded())
        Stop();
    return true;
}
