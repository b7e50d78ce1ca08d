/*
 * Runs Lua text and files on a state and resumes the coroutine they may hand back. Both are loaded
 * first (LoadText or TScriptCode) and then called by RunFunction under the "_ALERT" handler; a
 * function returned as the single result goes to StartCoroutine, and later Step calls resume it
 * until it ends or fails. Parent and child scripts share one state and its globals, and
 * mOpenedState keeps a state opened here alive for them. mRunDepth counts the runs in progress, so
 * that Dispose knows when deletion must wait. Handles given to DeferRelease gather in
 * mPendingReleases until the next run starts.
 */
#include "core/script/Script.h"

#include <cstdarg>

#include "core/base/Failure.h"
#include "core/base/Log.h"
#include "core/files/VirtualFiles.h"
#include "core/runtime/AssetManager.h"
#include "core/script/LuaFunction.h"
#include "core/script/LuaThread.h"
#include "core/script/ScriptBinding.h"
#include "core/script/ScriptCode.h"
#include "core/script/ScriptError.h"
#include "core/script/ScriptStackScope.h"
#include "core/script/ScriptValues.h"
#include "core/script/ScriptYield.h"
#include "lua/lauxlib.h"
#include "lua/lua.h"
#include "lua/lualib.h"

namespace {

TString gDefaultPath = "assets/?;?;../?;../../?";

constexpr const char* kDumpTableText =
    "function _Internal_DumpEntry( key, value, indent )\n"
    "  local s = string.rep( ' ', indent ) .. tostring( key ) .. ' -> '\n"
    "  if type( value ) == 'table' then\n"
    "    return s .. '{\\n' .. _Internal_DumpTable( value, indent + 2 ) .. string.rep( ' ', indent ) .. '}\\n'\n"
    "  end\n"
    "  return s .. tostring( value ) .. '\\n\\n'\n"
    "end\n"
    "function _Internal_DumpTable( t, indent )\n"
    "  if indent > 10 then return string.rep( ' ', indent ) .. '...\\n' end\n"
    "  local s = ''\n"
    "  table.foreach( t, function( k, v ) s = s .. _Internal_DumpEntry( k, v, indent ) end )\n"
    "  return s\n"
    "end\n"
    "function DumpTable( t ) DebugOut( 'Dump Table: \\n' .. _Internal_DumpTable( t, 2 ) ) end\n";

// The closure has six fixed argument slots: a call with 2 arguments becomes f(a, b, nil, nil, nil,
// nil), and a seventh argument is dropped.
constexpr const char* kGetClosureText =
    "function GetClosure( f, ... ) return function() return f( arg[1], arg[2], arg[3], arg[4], arg[5], arg[6] ); "
    "end; end";

// Script failures go through the failure reporter; the runtime's messages
// carry the file and line where they arose.
void Report(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Report(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const TString text = TString::FormatV(format, args);
    va_end(args);
    TFailure::GetInstance().Message(text.CStr());
}

void ReportError(const char* text) { Report("Lua error: %s", text ? text : "(not a text)"); }

// _ALERT(message): the error handler of every protected call made here.
int Alert(lua_State* L)
{
    ReportError(lua_tostring(L, 1));
    return 0;
}

int DebugOut(lua_State*) { return 0; }

// toparams(t): t[1] ... t[n]; nil entries come out as nil.
int ToParams(lua_State* L)
{
    if (!lua_istable(L, 1))
        return 0;
    const int count = lua_getn(L, 1);
    // Lua promises a native function only a few free stack slots, so a long table needs room made
    // before its entries are pushed.
    if (!lua_checkstack(L, count))
        return RaiseScriptError(L, "stack overflow (too many values in the table)");
    for (int i = 1; i <= count; ++i)
        lua_rawgeti(L, 1, i);
    return count;
}

}  // namespace

// Held around script code. Nested runs add up, so the end of an inner run does not make the script
// look idle while an outer one still uses it.
class TScript::TRunScope {
public:
    explicit TRunScope(TScript& script) : mScript(script) { ++mScript.mRunDepth; }
    ~TRunScope() { --mScript.mRunDepth; }
    TRunScope(const TRunScope&) = delete;
    TRunScope& operator=(const TRunScope&) = delete;

private:
    TScript& mScript;
};

// Members initialise in declaration order, and mOpenedState reads the two before it. Its deleter
// is lua_close, so the last script to drop its copy closes the state.
TScript::TScript(lua_State* L)
    : mState(L ? L : lua_open()), mOwnsState(L == nullptr),
      mOpenedState(mOwnsState ? std::shared_ptr<lua_State>(mState, lua_close) : nullptr)
{
    Stop();
    if (mOwnsState) {
        // DeferRelease finds the script through this global. A child does not set it, so in shared
        // globals it keeps naming the script that opened the state.
        lua_pushstring(mState, "_SCRIPT");
        lua_pushlightuserdata(mState, this);
        lua_settable(mState, LUA_GLOBALSINDEX);
    }
    InstallFunctions();
}

TScript::~TScript()
{
    // Handles and the thread go while mOpenedState still holds the state; that member is let go
    // only after this body has run.
    ReleasePending();
    mThread.reset();
    // Children still run on the state: it outlives its script.
    if (mOwnsState && mOpenedState.use_count() > 1) {
        const int top = lua_gettop(mState);
        // A surviving child may still cause a DeferRelease, which would follow this pointer to a
        // deleted script; with nil it finds none.
        lua_pushstring(mState, "_SCRIPT");
        lua_pushnil(mState);
        lua_settable(mState, LUA_GLOBALSINDEX);
        lua_settop(mState, top);
    }
}

void TScript::InstallFunctions()
{
    const int top = lua_gettop(mState);
    luaopen_base(mState);
    luaopen_string(mState);
    luaopen_table(mState);
    SetGlobalFunction(mState, "_ALERT", &Alert);
    SetGlobalFunction(mState, "DebugOut", &DebugOut);
    SetGlobalFunction(mState, "toparams", &ToParams);
    lua_settop(mState, top);
    lua_dobuffer(mState, kDumpTableText, std::char_traits<char>::length(kDumpTableText), "DumpTable");
    lua_settop(mState, top);
}

void TScript::SetDefaultPath(const TString& path) { gDefaultPath = path; }

TString TScript::GetDefaultPath() { return gDefaultPath; }

void TScript::InstallPath()
{
    lua_pushstring(mState, "LUA_PATH");
    lua_pushlstring(mState, gDefaultPath.CStr(), gDefaultPath.Length());
    lua_settable(mState, LUA_GLOBALSINDEX);
}

void TScript::ReleasePending()
{
    // A handle's destructor may run script code that defers more handles.
    std::vector<std::unique_ptr<TLuaObjectWrapper>> pending;
    // The swap empties the member, so a handle deferred by one of these destructors joins the next
    // batch instead of changing the vector being destroyed.
    pending.swap(mPendingReleases);
}

bool TScript::IsYielded() const { return IsScriptYielded(mState); }

int TScript::RunFunction(int nargs, int nresults)
{
    const TRunScope running(*this);
    ReleasePending();
    lua_State* L = mState;
    if (IsYielded() && nresults <= 1) {
        // The handler goes to the bottom, where its index is 1 however many arguments lie above
        // it, and is removed from there whether or not the call fails.
        PushGlobal(L, "_ALERT");
        lua_insert(L, 1);
        PushGlobal(L, "GetClosure");
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            lua_dobuffer(L, kGetClosureText, std::char_traits<char>::length(kGetClosureText), kGetClosureText);
            PushGlobal(L, "GetClosure");
        }
        // Puts GetClosure under the function. With 2 arguments the stack is f, a, b, GetClosure,
        // and index -4 is the place of f, which gives GetClosure, f, a, b: a call with nargs + 1 =
        // 3 arguments.
        lua_insert(L, -(nargs + 2));
        const int status = lua_pcall(L, nargs + 1, 1, 1);
        lua_remove(L, 1);
        if (status != 0)
            return status;
        TLuaFunction closure(L);
        closure.PushSelf();
        if (OnFunctionWhileYielded())
            return 0;
        // The refusal popped the closure, so the handle pushes it again. Its arguments are bound
        // inside it, hence nargs becomes 0.
        closure.PushSelf();
        nargs = 0;
    }
    PushGlobal(L, "_ALERT");
    lua_insert(L, 1);
    const int status = lua_pcall(L, nargs, nresults, 1);
    lua_remove(L, 1);
    if (status != 0) {
        if (nresults > 1)
            Report("TScript::RunFunction failure. Too many return results? (%d, FAILURE CODE %d)", nresults, status);
        return status;
    }
    // While a coroutine is suspended on this state a second one cannot start there, so a function
    // returned then stays on the stack as a plain result.
    if (nresults == 1 && !IsYielded() && lua_isfunction(L, -1))
        StartCoroutine();
    return 0;
}

void TScript::StartCoroutine()
{
    if (IsStopped())
        SetNextTime(0, true, true, false);
    OnResuming();
    // Status 0 covers both a coroutine that yielded and one that ended; Step tells them apart with
    // IsYielded. No handler runs for a resume, so the message is still on the stack to be reported
    // and popped.
    if (lua_resume(mState, 0) != 0) {
        Report("lua_resume error: %s", LuaArgToString(mState, -1).CStr());
        lua_pop(mState, 1);
    }
}

void TScript::DoLuaString(const TString& text, int length, int nresults, const char* chunkName)
{
    RunText(text, length, nresults, chunkName, false);
}

void TScript::DoKeptLuaString(const TString& text) { RunText(text, -1, 0, nullptr, true); }

int TScript::LoadText(const TString& text, size_t length, const char* name, bool keep)
{
    lua_State* L = mState;
    if (!keep)
        return luaL_loadbuffer(L, text.CStr(), length, name);
    static const char kKeptChunks = 0;  // its address keys the registry's table of them
    lua_pushlightuserdata(L, const_cast<char*>(&kKeptChunks));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) {
        lua_pushlstring(L, text.CStr(), length);
        lua_rawget(L, -2);
        if (lua_isfunction(L, -1)) {
            lua_remove(L, -2);
            return 0;
        }
        lua_pop(L, 1);
        // Texts that vary without end would keep chunks without end: past
        // a few dozen they are all let go.
        int kept = 0;
        // lua_next swaps the key for the next pair, and popping just the value leaves the key for
        // the next round. At the end it takes the key too, so the table is on top again.
        for (lua_pushnil(L); lua_next(L, -2) != 0; lua_pop(L, 1))
            ++kept;
        if (kept < kMaxKeptChunks) {
            const int status = luaL_loadbuffer(L, text.CStr(), length, name);
            if (status == 0) {
                // With table, chunk, text and chunk copy on the stack, index -4 is the table. The
                // store takes the top two and leaves the chunk to return. A text that fails to
                // load is not stored.
                lua_pushlstring(L, text.CStr(), length);
                lua_pushvalue(L, -2);
                lua_rawset(L, -4);
            }
            lua_remove(L, -2);  // the table, under the chunk or the error
            return status;
        }
    }
    // Reached when there is no table yet or it already holds 48 chunks. The second pass finds the
    // new, empty table, so the recursion ends there.
    lua_pop(L, 1);
    lua_pushlightuserdata(L, const_cast<char*>(&kKeptChunks));
    lua_newtable(L);
    lua_rawset(L, LUA_REGISTRYINDEX);
    return LoadText(text, length, name, true);
}

void TScript::RunText(const TString& text, int length, int nresults, const char* chunkName, bool keep)
{
    lua_State* L = mState;
    const char* name = chunkName ? chunkName : text.CStr();
    InstallPath();
    const int top = lua_gettop(L);
    const char* phase = "parsing";
    int status = LoadText(text, length < 0 ? text.Length() : size_t(length), name, keep);
    if (status == 0) {
        phase = "running";
        // Asking for one result in place of none lets RunFunction see a function returned by the
        // chunk and start it as the coroutine.
        status = RunFunction(0, nresults == 0 ? 1 : nresults);
        if (status == 0) {
            if (nresults == 0)
                lua_settop(L, top);
            return;
        }
    }
    const int failedTop = lua_gettop(L);
    // With Alert as the handler, an ordinary runtime error is already reported and its value here
    // is nil, so this part is skipped. Load errors pass through no handler and arrive as strings.
    if (lua_isstring(L, -1)) {
        const TString message = TString::Format("Lua Error: %s\n\twhen %s", LuaArgToString(L, -1).CStr(), phase);
        Report("DoLuaString %s %s", message.CStr(), name);
        PushGlobal(L, "LuaErrorMessage");
        if (!lua_isnil(L, -1)) {
            lua_pushlstring(L, message.CStr(), message.Length());
            PushGlobal(L, "_ALERT");
            // Moves the handler under the function, giving _ALERT, LuaErrorMessage, message, so
            // that -3 names the handler.
            lua_insert(L, -3);
            lua_pcall(L, 1, 0, -3);
        }
    }
    lua_settop(L, failedTop);
}

bool TScript::RunScript(const TString& fileName)
{
    lua_State* L = mState;
    const int top = lua_gettop(L);
    if (fileName.Length() == 0 || !FileExists(fileName))
        return false;
    InstallPath();
    TString error;
    const std::shared_ptr<TScriptCode> code = TScriptCode::Get(fileName, gDefaultPath, &error);
    bool result = false;
    if (!code || luaL_loadbuffer(L, code->GetCode().CStr(), code->GetLength(), fileName.CStr()) != 0) {
        // A damaged script fails the same way each time its screen runs it.
        const TString message = error.Length() != 0 ? error : LuaArgToString(L, -1);
        if (TAssetManager::IsFirstTold(message))
            ReportError(message.CStr());
    } else if (const int status = RunFunction(0, 1); status != 0) {
        Report("Failed to run script %s: %d", fileName.CStr(), status);
    } else {
        result = true;
    }
    lua_settop(L, top);
    return result;
}

int TScript::Resume(int nargs)
{
    const int status = ResumeUnreported(nargs);
    if (status != 0) {
        Report("lua_resume ERROR: %s", LuaArgToString(mState, -1).CStr());
        lua_pop(mState, 1);
    }
    return status;
}

int TScript::ResumeUnreported(int nargs)
{
    // The scope also covers the releases and OnResuming, so a Dispose reached from either only
    // marks the script.
    const TRunScope running(*this);
    ReleasePending();
    OnResuming();
    return lua_resume(mState, nargs);
}

void TScript::Dispose(TScript* script)
{
    if (script && script->mRunDepth > 0)
        script->mDisposed = true;
    else
        delete script;
}

bool TScript::Run()
{
    const bool result = TAnimTask::Run();
    // Nobody else holds a disposed script, and the list that ran it let go
    // of it when it was stopped.
    if (mDisposed && mRunDepth == 0) {
        delete this;
        return true;  // the list must not delete it again
    }
    return result;
}

bool TScript::Step()
{
    // A failed resume and a coroutine that ended both stop the task; one that yielded stays due
    // for another Step.
    if (Resume(0) != 0 || !IsYielded())
        Stop();
    return true;
}

bool TScript::OnFunctionWhileYielded()
{
    lua_pop(mState, 1);
    return false;
}

TScript* TScript::CreateChildScript()
{
    auto thread = std::make_unique<TLuaThread>(mState);
    auto* child = new TScript(thread->GetThread());
    child->mThread = std::move(thread);
    // The child's own constructor was given a state and so left this null. The shared copy keeps
    // the main state open if this script is deleted first.
    child->mOpenedState = mOpenedState;
    return child;
}

TString TScript::PopString() { return ::PopString(mState); }

void TScript::SetGlobalString(const TString& name, const TString& value)
{
    const TScriptStackScope scope(mState);
    lua_pushlstring(mState, name.CStr(), name.Length());
    lua_pushlstring(mState, value.CStr(), value.Length());
    lua_settable(mState, LUA_GLOBALSINDEX);
}

void TScript::SetGlobalNumber(const TString& name, double value)
{
    const TScriptStackScope scope(mState);
    lua_pushlstring(mState, name.CStr(), name.Length());
    lua_pushnumber(mState, value);
    lua_settable(mState, LUA_GLOBALSINDEX);
}

bool TScript::AppendToGlobalList(const TString& listName)
{
    lua_State* L = mState;
    PushGlobal(L, listName);
    if (!lua_istable(L, -1)) {
        // Drops the global's value and the caller's value beneath it.
        lua_pop(L, 2);
        return false;
    }
    lua_insert(L, -2);
    // With a recorded size of 3 the value goes to index 4, and luaL_setn then records 4 for the
    // next append to count from.
    const int count = luaL_getn(L, -2) + 1;
    lua_rawseti(L, -2, count);
    luaL_setn(L, -1, count);
    lua_pop(L, 1);
    return true;
}

// A threshold of 0 is below the memory in use, which makes Lua collect at once.
void TScript::CollectGarbage() { lua_setgcthreshold(mState, 0); }

// Takes ownership of the handle when a script is found. The lookup uses the handle's own state, so
// a handle from a child is queued with the script that "_SCRIPT" names in the shared globals.
void TScript::DeferRelease(TLuaObjectWrapper* handle)
{
    lua_State* L = handle->GetState();
    const int top = lua_gettop(L);
    PushGlobal(L, "_SCRIPT");
    auto* script = static_cast<TScript*>(lua_touserdata(L, -1));
    lua_settop(L, top);
    if (script)
        script->mPendingReleases.emplace_back(handle);
    else
        TraceLog("A script handle outlives its call: its state has no script");
}
