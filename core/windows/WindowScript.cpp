#include "core/windows/WindowScript.h"

#include <algorithm>
#include <string>

#include "core/base/Log.h"
#include "core/script/LuaFunction.h"
#include "core/script/LuaTable.h"
#include "core/script/ScriptQuote.h"
#include "core/windows/Button.h"
#include "core/windows/FlashHost.h"
#include "core/windows/Image.h"
#include "core/windows/LuaMessageWrapper.h"
#include "core/windows/Slider.h"
#include "core/windows/Text.h"
#include "core/windows/TextEdit.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptLibrary.h"
#include "core/windows/WindowStyle.h"
#include "lua/lauxlib.h"
#include "lua/lua.h"

namespace {

void SetGlobalNumber(lua_State* L, const char* name, double value)
{
    lua_pushstring(L, name);
    lua_pushnumber(L, value);
    lua_settable(L, LUA_GLOBALSINDEX);
}

}  // namespace

TWindowScript::TWindowScript() : TScript(nullptr)
{
    lua_State* L = TScript::GetState();
    RegisterFunctions();
    // The window types scripts make by name.
    RegisterWindowType("Window", &TWindow::Create);
    RegisterWindowType("Bitmap", &TImage::Create);
    RegisterWindowType("Button", &TButton::Create);
    RegisterWindowType("Slider", &TSlider::Create);
    RegisterWindowType("Text", &TText::Create);
    RegisterWindowType("TextEdit", &TTextEdit::Create);
    TLuaMessageWrapper::InstallMetatable(L);
    const TString library = GetWindowScriptLibrary();
    lua_dobuffer(L, library.CStr(), library.Length(), "gScreenInit");
    lua_settop(L, 0);
}

TWindowScript::~TWindowScript()
{
    mMovie.reset();
    if (TWindowManager* manager = TWindowManager::GetInstance(); manager && manager->GetScript() == this)
        manager->SetScript(nullptr);
    // Message values are finalised while the state still exists.
    lua_setgcthreshold(TScript::GetState(), 0);
    mWindowTypes.clear();
    mCurrentWindows.clear();
}

void TWindowScript::PushWindow(TWindow* window)
{
    mCurrentWindows.push_back(window);
}

void TWindowScript::PopWindow()
{
    if (mCurrentWindows.size() > 1)
        mCurrentWindows.pop_back();
}

void TWindowScript::SetCurrentWindow(TWindow* window)
{
    mCurrentWindows.assign(1, window);
}

TWindow* TWindowScript::GetCurrentWindow() const
{
    return mCurrentWindows.empty() ? nullptr : mCurrentWindows.back();
}

bool TWindowScript::RunScript(const TString& fileName)
{
    return TScript::RunScript(fileName);
}

void TWindowScript::DoLuaString(const TString& text)
{
    lua_State* L = TScript::GetState();
    const int top = lua_gettop(L);
    TScript::DoLuaString(text, -1, 0);
    lua_settop(L, top);
}

int TWindowScript::Resume(int argumentCount)
{
    return TScript::Resume(argumentCount);
}

bool TWindowScript::SetTextMode(bool on)
{
    const bool previous = mTextMode;
    mTextMode = on;
    return previous;
}

void TWindowScript::RegisterWindowType(const TString& name, TWindowCreator creator)
{
    const TString quoted = QuoteScriptString(name);
    // The constructor only records the type: the function it returns
    // creates the window when the enclosing table is built.
    TScript::DoLuaString(TString::Format("function %s( table )\tCreating( %s, table );\ttable.typename=%s;\n"
                                         "\treturn function() DoWindow( table ) end end;",
                                         name.CStr(), quoted.CStr(), quoted.CStr()));
    mWindowTypes[name] = creator;
}

void TWindowScript::OnResuming()
{
    if (mWaitState == kWaitingForMessage)
        mWaitState = kRunning;
}

bool TWindowScript::AddWindow(TWindow* window)
{
    lua_State* L = TScript::GetState();
    TWindow* current = GetCurrentWindow();
    if (!current || !current->AddChild(window, true))
        return false;
    TLuaTable table(L);
    TWindowStyle style(&table);
    window->Init(style);
    mCurrentWindows.push_back(window);
    // Script code run for the window's children sees its size.
    SetGlobalNumber(L, "gDialogWidth", window->GetWidth());
    SetGlobalNumber(L, "gDialogHeight", window->GetHeight());
    if (mCreationListener)
        mCreationListener->OnWindowCreated(window, style);
    return true;
}

int TWindowScript::GenericCreate(lua_State* L)
{
    lua_settop(L, 1);
    TLuaTable table(L);
    TWindowStyle style(&table);
    const auto type = mWindowTypes.find(style.GetString("typename", TString()));
    if (type != mWindowTypes.end()) {
        TWindow* window = TWindow::CallCreator(type->second);
        table.PushSelf();
        if (!window || !AddWindow(window)) {
            delete window;
            // The script goes on to build the refused window's children and
            // to pop it: they go nowhere, and the parent keeps its name and
            // its place on the stack.
            PushWindow(nullptr);
        }
    }
    lua_settop(L, 0);
    return 0;
}

int TWindowScript::HandleGetMessage(lua_State* L)
{
    if (lua_gettop(L) == 1)
        SetNextTime(static_cast<uint32_t>(std::max(0, luai_toint32(lua_tonumber(L, 1)))), true, true, false);
    else if (lua_gettop(L) == 0)
        Stop();
    // Outside the coroutine the yield fails with a script error: the script
    // is then not waiting, whatever suspended it before keeps its state.
    struct TWaitState {
        int32_t& state;
        const int32_t previous;
        bool suspended = false;
        ~TWaitState()
        {
            if (!suspended)
                state = previous;
        }
    } wait{mWaitState, mWaitState};
    mWaitState = kWaitingForMessage;
    lua_pushstring(L, "gYieldResult");
    lua_gettable(L, LUA_GLOBALSINDEX);
    const int result = lua_yield(L, 1);
    wait.suspended = true;
    return result;
}

void TWindowScript::PushMessage(TMessage* message)
{
    lua_State* L = TScript::GetState();
    if (message && message->IsKindOf(TLuaMessageWrapper::ClassId())) {
        // The script gets back the very value it posted; the wrapper that
        // carried it is done.
        static_cast<TLuaMessageWrapper*>(message)->GetScriptValue().PushSelf();
        delete message;
        return;
    }
    TLuaMessageWrapper::PushObject(L, message);
}

void TWindowScript::PushCommand(TLuaFunction* command)
{
    command->PushSelf();
    delete command;
}

void TWindowScript::AppendToGlobalList(const char* listName)
{
    lua_State* L = TScript::GetState();
    lua_pushstring(L, listName);
    lua_gettable(L, LUA_GLOBALSINDEX);
    if (!lua_istable(L, -1)) {
        TraceLog("The window script has no list %s: a message or command is dropped", listName);
        lua_pop(L, 2);
        return;
    }
    lua_insert(L, -2);
    const int count = luaL_getn(L, -2) + 1;
    lua_rawseti(L, -2, count);
    luaL_setn(L, -1, count);
    lua_pop(L, 1);
}

bool TWindowScript::QueueMessage(TMessage* message, TLuaFunction* command)
{
    lua_State* L = TScript::GetState();
    const int top = lua_gettop(L);
    if (!IsYielded()) {
        if (message) {
            PushMessage(message);
            AppendToGlobalList("gMessageQueue");
        }
        if (command) {
            PushCommand(command);
            AppendToGlobalList("gCommandQueue");
        }
        lua_settop(L, top);
        return true;
    }
    if (mWaitState == kWaitingForMessage) {
        PushMessage(message ? message : new TMessage(kCommandOnly, TString(), nullptr));
        int count = 1;
        if (command) {
            PushCommand(command);
            ++count;
        }
        if (Resume(count) != 0)
            mWaitState = kResumeFailed;
        return true;
    }
    if (command) {
        command->CallFunction();
        delete command;
    }
    if (message) {
        PushMessage(message);
        AppendToGlobalList("gMessageQueue");
    }
    lua_settop(L, top);
    return false;
}

bool TWindowScript::OnFunctionWhileYielded()
{
    lua_State* L = TScript::GetState();
    if (mWaitState != kWaitingForMessage)
        return TScript::OnFunctionWhileYielded();
    lua_pushnil(L);
    lua_insert(L, -2);
    if (Resume(2) != 0) {
        mWaitState = kResumeFailed;
        return false;
    }
    return true;
}
