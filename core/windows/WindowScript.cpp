/*
 * Runs the script side of the window manager: it keeps the stack of windows that scripts are
 * building into and hands messages and commands to the script's coroutine. AddWindow puts each
 * window it accepts on that stack, so that the children built next land inside it until PopWindow.
 * Deliveries go through QueueMessage, which decides by IsYielded and mWaitState whether to resume
 * the coroutine, append to a queue in a script global or call the command directly. It takes over
 * the message and command it is given: they end up with the script or are deleted.
 */
#include "core/windows/WindowScript.h"

#include "core/base/Log.h"
#include "core/script/LuaFunction.h"
#include "core/script/LuaTable.h"
#include "core/script/ScriptQuote.h"
#include "core/script/ScriptStackScope.h"
#include "core/script/ScriptValues.h"
#include "core/windows/LuaMessageWrapper.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptLibrary.h"
#include "core/windows/WindowStyle.h"
#include "core/windows/widgets/Button.h"
#include "core/windows/widgets/FlashHost.h"
#include "core/windows/widgets/Image.h"
#include "core/windows/widgets/Slider.h"
#include "core/windows/widgets/Text.h"
#include "core/windows/widgets/TextEdit.h"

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
    TScript::DoLuaString(GetWindowScriptLibrary(), -1, 0, "gScreenInit");
}

TWindowScript::~TWindowScript()
{
    mMovie.reset();
    // Another script may have taken this one's place by now; only its own registration is
    // withdrawn.
    if (TWindowManager* manager = TWindowManager::GetInstance(); manager && manager->GetScript() == this)
        manager->SetScript(nullptr);
    // Message values are finalised while the state still exists.
    CollectGarbage();
    mWindowTypes.clear();
    mCurrentWindows.clear();
}

void TWindowScript::PushWindow(TWindow* window) { mCurrentWindows.push_back(window); }

// The lowest entry stays, so one PopWindow too many leaves the base window current.
void TWindowScript::PopWindow()
{
    if (mCurrentWindows.size() > 1)
        mCurrentWindows.pop_back();
}

void TWindowScript::SetCurrentWindow(TWindow* window) { mCurrentWindows.assign(1, window); }

// Null also while the top entry is the null that GenericCreate pushes for a refused window.
TWindow* TWindowScript::GetCurrentWindow() const { return mCurrentWindows.empty() ? nullptr : mCurrentWindows.back(); }

bool TWindowScript::RunScript(const TString& fileName) { return TScript::RunScript(fileName); }

void TWindowScript::DoLuaString(const TString& text)
{
    const TScriptStackScope scope(TScript::GetState());
    TScript::DoLuaString(text, -1, 0);
}

int TWindowScript::Resume(int argumentCount) { return TScript::Resume(argumentCount); }

bool TWindowScript::SetTextMode(bool on)
{
    const bool previous = mTextMode;
    mTextMode = on;
    return previous;
}

// For the name Text the chunk defines a Lua function Text that sets table.typename to "Text", the
// key GenericCreate later looks up in mWindowTypes. The name also goes in unquoted, so it must be
// a valid Lua identifier. Registering it again replaces both the function and the creator.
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

// The window becomes a child before Init and the current window only after it. A refusal returns
// before the style table is taken from the stack, so the caller has to clear it.
bool TWindowScript::AddWindow(TWindow* window)
{
    TWindow* current = GetCurrentWindow();
    if (!current || !current->AddChild(window, true))
        return false;
    TLuaTable table(TScript::GetState());
    TWindowStyle style(&table);
    window->Init(style);
    mCurrentWindows.push_back(window);
    // Script code run for the window's children sees its size.
    SetGlobalNumber("gDialogWidth", window->GetWidth());
    SetGlobalNumber("gDialogHeight", window->GetHeight());
    if (mCreationListener)
        mCreationListener->OnWindowCreated(window, style);
    return true;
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

void TWindowScript::AppendToQueue(const char* listName)
{
    if (!TScript::AppendToGlobalList(listName))
        TraceLog("The window script has no list %s: a message or command is dropped", listName);
}

bool TWindowScript::QueueMessage(TMessage* message, TLuaFunction* command)
{
    if (IsYielded() && mWaitState == kWaitingForMessage) {
        // The script gets the message first and the command second, so a lone command travels
        // behind a kCommandOnly message.
        PushMessage(message ? message : new TMessage(kCommandOnly, TString(), nullptr));
        int count = 1;
        if (command) {
            PushCommand(command);
            ++count;
        }
        // The delivery counts as done even when the resumed script fails; only mWaitState records
        // the failure.
        if (Resume(count) != 0)
            mWaitState = kResumeFailed;
        return true;
    }
    const TScriptStackScope scope(TScript::GetState());
    if (!IsYielded()) {
        if (message) {
            PushMessage(message);
            AppendToQueue("gMessageQueue");
        }
        if (command) {
            PushCommand(command);
            AppendToQueue("gCommandQueue");
        }
        return true;
    }
    if (command) {
        command->CallFunction();
        delete command;
    }
    if (message) {
        PushMessage(message);
        AppendToQueue("gMessageQueue");
    }
    return false;
}

bool TWindowScript::OnFunctionWhileYielded()
{
    lua_State* L = TScript::GetState();
    if (mWaitState != kWaitingForMessage)
        return TScript::OnFunctionWhileYielded();
    // The closure on top is resumed as a command without a message.
    const TLuaFunction command(L);
    // Nil takes the message's place, so the closure arrives second, as a command does from
    // QueueMessage.
    PushNil(L);
    command.PushSelf();
    if (Resume(2) != 0) {
        mWaitState = kResumeFailed;
        return false;
    }
    return true;
}
