/*
 * Runs Lua text and coroutines as tasks. A root script opens the state; its children are
 * coroutines that share the holder, so the state closes only after the last of them is gone. Step
 * resumes the coroutine and stops the task once it is no longer suspended. A Dispose arriving
 * during that resume only marks the script, and Run deletes it afterwards.
 */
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

}  // namespace

// The script state, closed when its last script goes; what is bound to it
// goes after it.
struct TSpriteScript::TStateHolder {
    TStateHolder() : state(lua_open()) {}
    ~TStateHolder() { lua_close(state); }

    std::shared_ptr<void> binding;
    lua_State* state;
};

TSpriteScript::TSpriteScript() : mHolder(std::make_shared<TStateHolder>()), mState(mHolder->state), mThreadReference(0)
{
    luaopen_base(mState);
    luaopen_string(mState);
    luaopen_table(mState);
    lua_settop(mState, 0);
    lua_register(mState, "_ALERT", Alert);
    Stop();
}

TSpriteScript::TSpriteScript(std::shared_ptr<TStateHolder> holder, lua_State* thread, int threadReference)
    : mHolder(std::move(holder)), mState(thread), mThreadReference(threadReference)
{
    Stop();
}

TSpriteScript::~TSpriteScript()
{
    // Only a child has a registry anchor to release; mHolder is still held here, so the state is
    // open.
    if (mState != mHolder->state)
        luaL_unref(mHolder->state, LUA_REGISTRYINDEX, mThreadReference);
}

void TSpriteScript::Dispose(TSpriteScript* script)
{
    if (script && script->mResuming)
        script->mDisposed = true;
    else
        delete script;
}

void TSpriteScript::SetDefaultPath(const TString& path)
{
    DefaultPath() = path;
}

TString TSpriteScript::GetDefaultPath()
{
    return DefaultPath();
}

lua_State* TSpriteScript::GetState() const
{
    return mState;
}

void TSpriteScript::Bind(std::shared_ptr<void> object)
{
    mHolder->binding = std::move(object);
}

void TSpriteScript::DoLuaString(const TString& text)
{
    const int top = lua_gettop(mState);
    lua_pushstring(mState, "LUA_PATH");
    lua_pushstring(mState, DefaultPath().CStr());
    lua_settable(mState, LUA_GLOBALSINDEX);

    // The handler lands at top + 1, the index given to lua_pcall, with the compiled chunk above
    // it.
    lua_pushcfunction(mState, Alert);
    if (luaL_loadbuffer(mState, text.CStr(), size_t(text.Length()), text.CStr()) == 0)
        lua_pcall(mState, 0, 0, top + 1);
    else
        TraceLog("DoLuaString Lua Error: %s\n\twhen parsing %s", lua_tostring(mState, -1), text.CStr());
    // Removes the handler and any error value, whichever path was taken.
    lua_settop(mState, top);
}

int TSpriteScript::Resume(int argumentCount)
{
    mResuming = true;
    const int status = lua_resume(mState, argumentCount);
    mResuming = false;
    return status;
}

bool TSpriteScript::IsYielded() const
{
    return IsScriptYielded(mState);
}

TSpriteScript* TSpriteScript::CreateChildScript()
{
    lua_State* thread = lua_newthread(mState);
    // Pops the thread and anchors it in the registry; without that the garbage collector could
    // free a coroutine still in use.
    const int reference = luaL_ref(mState, LUA_REGISTRYINDEX);
    return new TSpriteScript(mHolder, thread, reference);
}

bool TSpriteScript::Run()
{
    // The result is kept in a local because no member may be touched after the delete.
    const bool result = TAnimTask::Run();
    // Disposed while it ran: nobody holds it any more, and the list has
    // already handed it back.
    if (mDisposed)
        delete this;
    return result;
}

bool TSpriteScript::Step()
{
    if (Resume(0) != 0) {
        TraceLog("lua_resume ERROR: %s", lua_tostring(mState, -1));
        lua_pop(mState, 1);
    }
    // A yield also reports status 0, so this test is what tells a suspended coroutine from one
    // that has ended.
    if (!IsYielded())
        Stop();
    return true;
}
