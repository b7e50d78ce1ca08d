// TWindowScript: the script functions, registered in a fixed order.

#include <algorithm>
#include <cctype>

#include "core/base/Clock.h"
#include "core/base/Utf.h"
#include "core/graphics/MarkupChar.h"
#include "core/graphics/Renderer.h"
#include "core/runtime/Platform.h"
#include "core/script/LuaFunction.h"
#include "core/script/LuaTable.h"
#include "core/script/ScriptValues.h"
#include "core/settings/Config.h"
#include "core/settings/StringTable.h"
#include "core/windows/LayeredWindow.h"
#include "core/windows/LuaMessageWrapper.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/ScriptWidget.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScript.h"
#include "core/windows/WindowScriptBinding.h"
#include "core/windows/WindowStyle.h"
#include "core/windows/widgets/Button.h"
#include "core/windows/widgets/FlashHost.h"
#include "lua/lua.h"

namespace {

uint32_t GetTimer()
{
    ITimerSource* timer = GetDefaultTimerSource();
    return timer ? timer->GetTimer() : 0;
}

TString GetConfigFromScript(const TString& key, const TString& defaultValue) { return GetConfig(key, defaultValue); }

bool IsEnabledFromScript(const TString& key) { return IsEnabled(key); }

bool StringToClipboard(const TString& text)
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform && platform->StringToClipboard(text);
}

void DoPopModal(const TString& name)
{
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->DoPopModal(name);
}

TMessage* CreateNamedMessage(int32_t type, const TString& name) { return new TMessage(type, name, nullptr); }

IScriptWidget* WidgetIn(TWindow* window) { return IScriptWidget::FromWindow(window); }

}  // namespace

// Methods are bound to this object through mScriptFunctions, while functions that need no window
// script are registered directly. Scripts see the quoted name, which can differ from the C++ one:
// SetBitmap is _SetBitmap to them and GetConfigFromScript is GetConfig.
void TWindowScript::RegisterFunctions()
{
    lua_State* L = TScript::GetState();
    mScriptFunctions.Bind<&TWindowScript::PostCreate>(L, "PostCreate", this);
    mScriptFunctions.Bind<&TWindowScript::GetLabel>(L, "GetLabel", this);
    mScriptFunctions.Bind<&TWindowScript::RegisterHotkey>(L, "_RegisterHotkey", this);
    mScriptFunctions.Bind<&TWindowScript::SetLabel>(L, "SetLabel", this);
    mScriptFunctions.Bind<&TWindowScript::TagHotKey>(L, "TagHotKey", this);
    mScriptFunctions.Bind<&TWindowScript::SetBitmap>(L, "_SetBitmap", this);
    mScriptFunctions.Bind<&TWindowScript::SetPosition>(L, "SetPosition", this);
    mScriptFunctions.Bind<&TWindowScript::SetCommand>(L, "SetCommand", this);
    mScriptFunctions.Bind<&TWindowScript::StripKeyFromLabel>(L, "StripKeyFromLabel", this);
    mScriptFunctions.Bind<&TWindowScript::SetWindowName>(L, "SetWindowName", this);
    mScriptFunctions.Bind<&TWindowScript::FillRect>(L, "FillRect", this);
    RegisterScriptFunction<&GetTimer>(L, "GetTimer");
    RegisterScriptFunction<&GetConfigFromScript>(L, "GetConfig");
    RegisterScriptFunction<&IsEnabledFromScript>(L, "IsEnabled");
    mScriptFunctions.Bind<&TWindowScript::DoSelectLayer>(L, "DoSelectLayer", this);
    mScriptFunctions.Bind<&TWindowScript::EnableWindow>(L, "EnableWindow", this);
    mScriptFunctions.Bind<&TWindowScript::GetButtonToggleState>(L, "GetButtonToggleState", this);
    mScriptFunctions.Bind<&TWindowScript::SetButtonToggleState>(L, "SetButtonToggleState", this);
    mScriptFunctions.Bind<&TWindowScript::PopWindow>(L, "PopWindow", this);
    mScriptFunctions.Bind<&TWindowScript::RealSetFocus>(L, "RealSetFocus", this);
    RegisterScriptFunction<&StringToClipboard>(L, "StringToClipboard");
    mScriptFunctions.Bind<&TWindowScript::UpdateWindow>(L, "UpdateWindow", this);
    mScriptFunctions.Bind<&TWindowScript::PushModal>(L, "PushModal", this);
    mScriptFunctions.Bind<&TWindowScript::ClearModalChildren>(L, "ClearModalChildren", this);
    mScriptFunctions.Bind<&TWindowScript::GetWindowDepth>(L, "GetWindowDepth", this);
    RegisterScriptFunction<&DoPopModal>(L, "DoPopModal");
    mScriptFunctions.Bind<&TWindowScript::HandleGetMessage>(L, "HandleGetMessage", this);
    mScriptFunctions.Bind<&TWindowScript::GenericCreate>(L, "GenericCreate", this);
    RegisterScriptFunction<&CreateNamedMessage>(L, "CreateNamedMessage");
    mScriptFunctions.Bind<&TWindowScript::CreateCloseMessage>(L, "CreateCloseMessage", this);
    mScriptFunctions.Bind<&TWindowScript::PostMessage>(L, "PostMessage", this);
    mScriptFunctions.Bind<&TWindowScript::PostMessageToParent>(L, "PostMessageToParent", this);
    mScriptFunctions.Bind<&TWindowScript::GetString>(L, "_GetString", this);
    mScriptFunctions.Bind<&TWindowScript::StartMovie>(L, "StartMovie", this);
    mScriptFunctions.Bind<&TWindowScript::IsMovieReady>(L, "IsMovieReady", this);
    mScriptFunctions.Bind<&TWindowScript::IsMoviePlaying>(L, "IsMoviePlaying", this);
    mScriptFunctions.Bind<&TWindowScript::StopMovie>(L, "StopMovie", this);
    mScriptFunctions.Bind<&TWindowScript::GetMovieVariable>(L, "GetMovieVariable", this);
    mScriptFunctions.Bind<&TWindowScript::SetMovieVariable>(L, "SetMovieVariable", this);
    mScriptFunctions.Bind<&TWindowScript::ImageLoaded>(L, "ImageLoaded", this);
    mScriptFunctions.Bind<&TWindowScript::DestroyWindow>(L, "DestroyWindow", this);
    mScriptFunctions.Bind<&TWindowScript::DoFitToChildren>(L, "DoFitToChildren", this);
    // A player's text (a name) laid into a label shows as typed.
    RegisterScriptFunction<&QuoteMarkup>(L, "QuoteMarkup");
}

// Searches the screen on top, whatever window a script is building into at the moment.
// FindInCurrent starts from the window under construction instead, so the same name can give
// different windows.
TWindow* TWindowScript::FindInTopModal(const TString& name) const
{
    TWindowManager* manager = TWindowManager::GetInstance();
    TModalWindow* top = manager ? manager->GetTopModal() : nullptr;
    return top ? top->FindChild(name) : nullptr;
}

TWindow* TWindowScript::FindInCurrent(const TString& name) const
{
    TWindow* current = GetCurrentWindow();
    return current ? current->FindChild(name) : nullptr;
}

// Acts on the window on top of the build stack, so it has to be called before that window's
// PopWindow. The type name passed by the script is not used.
void TWindowScript::PostCreate(TLuaTable* table, const TString&)
{
    if (TWindow* current = GetCurrentWindow()) {
        TWindowStyle style(table);
        current->PostCreate(style);
    }
}

// A failed lookup comes back as text: for the name score, "score_is_not_found", or the longer
// suffix when the window has no label to give. Without a top modal window the result is empty.
TString TWindowScript::GetLabel(const TString& name)
{
    TWindowManager* manager = TWindowManager::GetInstance();
    if (!manager || !manager->GetTopModal())
        return TString();
    TWindow* window = FindInTopModal(name);
    if (!window)
        return name + "_is_not_found";
    TString label;
    IScriptWidget* widget = WidgetIn(window);
    if (!widget || !widget->GetLabel(label))
        return name + "_is_not_a_TText_window_or_TButton";
    return label;
}

void TWindowScript::RegisterHotkey(const TString& key, const TString& action)
{
    TWindowManager* manager = TWindowManager::GetInstance();
    if (key.Length() != 0 && manager && manager->GetTopModal())
        manager->GetTopModal()->RegisterHotKey(key, action);
}

void TWindowScript::SetLabel(const TString& name, const TString& text)
{
    if (IScriptWidget* widget = WidgetIn(FindInTopModal(name)))
        widget->SetLabel(text);
}

// Underlines the first character of the label that matches the key, ignoring case: "@s" and
// "Press" give "Pre<u>s</u>s". An empty key or a letter that does not occur leaves the label as it
// was.
TString TWindowScript::TagHotKey(const TString& key, const TString& label, const TString&)
{
    if (key.Length() == 0)
        return label;
    // Only the key's last byte counts, so the "@" that StripKeyFromLabel puts in front does no
    // harm. The cast is needed because tolower is undefined for negative values other than EOF.
    const int letter = std::tolower(static_cast<unsigned char>(key.CharAt(key.Length() - 1)));
    for (int p = 0; p < label.Length(); ++p) {
        if (std::tolower(static_cast<unsigned char>(label.CharAt(p))) != letter)
            continue;
        // The tag has to enclose a whole UTF-8 character, not just its first byte. The limit keeps
        // a sequence cut off at the end of the label from reaching past it.
        const int length =
            std::min(Utf8SequenceLength(static_cast<unsigned char>(label.CharAt(p))), label.Length() - p);
        return label.Substring(0, p) + "<u>" + label.Substring(p, length) + "</u>" + label.Substring(p + length);
    }
    return label;
}

void TWindowScript::SetBitmap(const TString& name, const TString& fileName, float scale)
{
    if (IScriptWidget* widget = WidgetIn(FindInTopModal(name)))
        widget->SetImage(fileName, scale);
}

void TWindowScript::SetPosition(const TString& name, int32_t x, int32_t y)
{
    TWindow* window = FindInTopModal(name);
    if (!window)
        return;
    const TWindow* parent = window->GetParent();
    const int32_t parentWidth = parent ? parent->GetWidth() : 0;
    const int32_t parentHeight = parent ? parent->GetHeight() : 0;
    // Like a style without "align": a negative position counts from the far edge.
    window->MoveTo(TWindow::ResolvePosition(x, window->GetWidth(), parentWidth, false),
                   TWindow::ResolvePosition(y, window->GetHeight(), parentHeight, false));
}

// The name is read from the first argument, the function from the state by the TLuaFunction
// constructor. The widget gets the owning pointer by reference and may move it out; a function
// that nobody takes is freed on return.
int TWindowScript::SetCommand(lua_State* L)
{
    const TString name = LuaArgToString(L, 1);
    auto command = std::make_unique<TLuaFunction>(L);
    if (IScriptWidget* widget = WidgetIn(FindInTopModal(name)))
        widget->SetCommand(command);
    return 0;
}

// Returns two values, the label without its first ampersand and the key: "&Save" gives "Save" and
// "@S". Without an ampersand the label is unchanged and the key is empty. The label is the last
// argument, whatever comes before it.
int TWindowScript::StripKeyFromLabel(lua_State* L)
{
    TString label = LuaArgToString(L, lua_gettop(L));
    TString key;
    const int ampersand = label.FindChar('&');
    if (ampersand >= 0) {
        const auto next = static_cast<unsigned char>(label.CharAt(ampersand + 1));
        // A byte from 0xC0 up would begin a multi-byte UTF-8 character, and alone it would be a
        // broken key. Such a label, like one with nothing after the ampersand, yields no key but
        // still loses the ampersand.
        if (next != 0 && next < 0xC0)
            key = TString("@") + static_cast<char>(next);
        label.Erase(ampersand, 1);
    }
    lua_pushlstring(L, label.CStr(), label.Length());
    lua_pushlstring(L, key.CStr(), key.Length());
    return 2;
}

void TWindowScript::SetWindowName(const TString& name)
{
    if (TWindow* current = GetCurrentWindow())
        current->SetName(name);
}

// The rectangle's entries 1 to 4 are left, top, right and bottom. Missing entries count as 0, so a
// colour table with only three numbers gets 0 as its fourth component. The area is cut to the root
// window when there is one.
void TWindowScript::FillRect(TLuaTable* rect, TLuaTable* colour)
{
    TRenderer* renderer = TRenderer::GetInstance();
    TWindowManager* manager = TWindowManager::GetInstance();
    if (!renderer)
        return;
    TRect area(ScriptNumberToInt(rect->GetNumberAt(1, 0)), ScriptNumberToInt(rect->GetNumberAt(2, 0)),
               ScriptNumberToInt(rect->GetNumberAt(3, 0)), ScriptNumberToInt(rect->GetNumberAt(4, 0)));
    if (TWindow* root = manager ? manager->GetRootWindow() : nullptr)
        area = TRect::Intersect(area, root->GetRect());
    const TVec4 fill(float(colour->GetNumberAt(1, 0)), float(colour->GetNumberAt(2, 0)),
                     float(colour->GetNumberAt(3, 0)), float(colour->GetNumberAt(4, 0)));
    renderer->PushClipRect(area);
    renderer->FillRect(area, fill, nullptr);
    renderer->PopClipRect();
}

// The kind is checked first because the cast itself checks nothing. A negative layer wraps to a
// large unsigned number: -1 arrives as 4294967295.
void TWindowScript::DoSelectLayer(int32_t layer)
{
    TWindow* current = GetCurrentWindow();
    if (current && current->IsKindOf(TLayeredWindow::ClassId()))
        static_cast<TLayeredWindow*>(current)->SelectLayer(static_cast<uint32_t>(layer));
}

// Unlike the lookups by FindInTopModal, this goes through the whole modal stack and changes the
// first window of that name it meets, so a window below the top screen can be shown or hidden too.
// False means that no modal window has such a child.
bool TWindowScript::EnableWindow(const TString& name, bool show)
{
    TWindowManager* manager = TWindowManager::GetInstance();
    if (!manager)
        return false;
    for (TModalWindow* modal : manager->GetModalStack()) {
        TWindow* window = modal->FindChild(name);
        if (!window)
            continue;
        if (show) {
            window->SetFlags(window->GetFlags() | kWindowVisible);
        } else {
            window->SetFlags(window->GetFlags() & ~static_cast<uint32_t>(kWindowVisible));
            // A press held on a button that goes is released.
            if (IButton::FromWindow(window))
                window->OnCaptureLost();
        }
        manager->Invalidate();
        return true;
    }
    return false;
}

// False stands for an unknown name and for a widget without a toggle state as well as for a button
// that is off.
bool TWindowScript::GetButtonToggleState(const TString& name)
{
    bool on = false;
    IScriptWidget* widget = WidgetIn(FindInTopModal(name));
    return widget && widget->GetToggleState(on) && on;
}

void TWindowScript::SetButtonToggleState(const TString& name, bool on)
{
    if (IScriptWidget* widget = WidgetIn(FindInTopModal(name)))
        widget->SetToggleState(on);
}

// Looks under the window being built, not the top modal window. A name that is not found passes
// null to SetFocus.
void TWindowScript::RealSetFocus(const TString& name)
{
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->SetFocus(FindInCurrent(name));
}

void TWindowScript::UpdateWindow()
{
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->Invalidate();
}

// The modal window is handed to the manager and not deleted here. The script gets its id string,
// not the name it passed in; an empty string means there is no window manager.
TString TWindowScript::PushModal(const TString& name)
{
    TWindowManager* manager = TWindowManager::GetInstance();
    if (!manager)
        return TString();
    auto* modal = new TModalWindow;
    modal->SetName(name);
    manager->PushModal(modal);
    return modal->GetIdString();
}

void TWindowScript::ClearModalChildren()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    TModalWindow* top = manager ? manager->GetTopModal() : nullptr;
    if (!top)
        return;
    // From DeleteChildren until SetCurrentWindow below, the build stack may still hold windows
    // that are already deleted, so nothing in between may use the current window.
    top->ClearTasks();
    top->DeleteChildren();
    top->SetSize(0, 0);
    top->MoveTo(0, 0);
    // Nothing of the old screen stays a parent for new windows.
    SetCurrentWindow(top);
}

// Counts the top modal window and its chain of parents: one with two ancestors gives 3, and no
// modal window gives 0.
int32_t TWindowScript::GetWindowDepth()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    int32_t depth = 0;
    for (TWindow* w = manager ? manager->GetTopModal() : nullptr; w; w = w->GetParent())
        ++depth;
    return depth;
}

// Creates the window that a type's constructor function described. The typename stored in the
// table picks the creator; for a type that was never registered nothing is created and the build
// stack stays as it is. Arguments after the table are dropped first, so that the table is on top
// when it is taken.
int TWindowScript::GenericCreate(lua_State* L)
{
    lua_settop(L, 1);
    TLuaTable table(L);
    TWindowStyle style(&table);
    const auto type = mWindowTypes.find(style.GetString("typename", TString()));
    if (type != mWindowTypes.end()) {
        TWindow* window = TWindow::CallCreator(type->second);
        // AddWindow reads its style from the top of the stack, so the table is put back there.
        table.PushSelf();
        if (!window || !AddWindow(window)) {
            delete window;
            // The script goes on to build the refused window's children and
            // to pop it: they go nowhere, and the parent keeps its name and
            // its place on the stack.
            PushWindow(nullptr);
        }
    }
    // Also removes the table that AddWindow leaves behind when it refuses the window.
    lua_settop(L, 0);
    return 0;
}

// Suspends the script until a message or command is delivered or the task is resumed otherwise.
// One argument sets the task's next time, with negative values raised to 0: -5 counts as 0. No
// argument stops the task instead, and any other count does neither.
int TWindowScript::HandleGetMessage(lua_State* L)
{
    if (lua_gettop(L) == 1)
        SetNextTime(static_cast<uint32_t>(std::max(0, ScriptNumberToInt(lua_tonumber(L, 1)))), true, true, false);
    else if (lua_gettop(L) == 0)
        Stop();
    // Outside the coroutine the yield fails with a script error: the script
    // is then not waiting, whatever suspended it before keeps its state.
    struct TWaitState {
        int32_t& state;
        const int32_t previous;
        bool suspended = false;
        // Runs on every way out, including the unwinding after a script error from lua_yield.
        // Without it mWaitState would claim a wait that never began, and QueueMessage would resume
        // a coroutine suspended for another reason.
        ~TWaitState()
        {
            if (!suspended)
                state = previous;
        }
    } wait{mWaitState, mWaitState};
    mWaitState = kWaitingForMessage;
    // The script's global gYieldResult is the one value the yield passes out; lua_gettable
    // replaces the name on the stack with it.
    lua_pushstring(L, "gYieldResult");
    lua_gettable(L, LUA_GLOBALSINDEX);
    const int result = lua_yield(L, 1);
    // Reached only when the yield was accepted, so the waiting state now stands. The result has to
    // go back to Lua unchanged, as it is what tells Lua to suspend.
    wait.suspended = true;
    return result;
}

// The message names the window being built by its id string, so it has to be created before that
// window's PopWindow. Without a current window the id is empty.
TMessage* TWindowScript::CreateCloseMessage()
{
    TWindow* current = GetCurrentWindow();
    return new TMessage(kCloseWindow, current ? current->GetIdString() : TString(), nullptr);
}

// Wraps the script's own value, so that PushMessage can later give back that same value and not a
// copy of the message. Nothing is returned to the script, which cannot tell a refused post from an
// accepted one.
int TWindowScript::PostScriptMessage(lua_State* L, bool toParent)
{
    TWindowManager* manager = TWindowManager::GetInstance();
    // Only a message value can be posted: anything else would travel as an
    // empty message of type 0.
    if (!manager || !TLuaMessageWrapper::ToMessage(L, 1))
        return 0;
    // The wrapper takes its value from the top of the stack, and further arguments may lie above
    // the message.
    lua_pushvalue(L, 1);
    auto* message = new TLuaMessageWrapper(L);
    if (toParent) {
        TModalWindow* top = manager->GetTopModal();
        // The target is fixed at the time of posting: the parent of the modal window that is on
        // top now, or null when there is none.
        message->SetData(top ? top->GetParent() : nullptr);
    }
    manager->PostMessage(message);
    return 0;
}

int TWindowScript::PostMessage(lua_State* L) { return PostScriptMessage(L, false); }

int TWindowScript::PostMessageToParent(lua_State* L) { return PostScriptMessage(L, true); }

// A leading "#" marks literal text: "#Level 5" gives "Level 5" without a lookup, and the arguments
// are ignored. Without a string table the id itself is returned.
TString TWindowScript::GetString(const TString& id, const TString& a1, const TString& a2, const TString& a3,
                                 const TString& a4, const TString& a5)
{
    if (id.CharAt(0) == '#')
        return id.Substring(1);
    TPlatform* platform = TPlatform::GetInstance();
    TStringTable* table = platform ? platform->GetStringTable() : nullptr;
    return table ? table->GetString(id, a1, a2, a3, a4, a5) : id;
}

// A movie that is still up when another starts is closed first, so that
// its control and the window manager's movie flags do not outlive it.
bool TWindowScript::StartMovie(const TString& movie, bool translate, bool allowInput)
{
    // Checked before StopMovie, so a call with an empty name leaves a running movie alone.
    if (movie.Length() == 0)
        return false;
    StopMovie();
    mMovie = std::make_unique<TFlashHost>(movie);
    // A movie that fails to open is dropped at once, so the other movie functions behave as if
    // none had been started. The previous movie is gone by then.
    if (!mMovie->Open(false, translate, allowInput)) {
        mMovie.reset();
        return false;
    }
    return true;
}

bool TWindowScript::IsMovieReady() { return mMovie && mMovie->IsReady(); }

bool TWindowScript::IsMoviePlaying() { return mMovie && mMovie->IsPlaying(); }

void TWindowScript::StopMovie()
{
    // Deleting the host closes its movie.
    mMovie.reset();
}

void TWindowScript::StopMovieIfAny() { StopMovie(); }

// Without a movie the script gets its own default back, so it need not ask first whether one is
// up.
TString TWindowScript::GetMovieVariable(const TString& name, const TString& defaultValue)
{
    return mMovie ? mMovie->GetVariable(name, defaultValue) : defaultValue;
}

bool TWindowScript::SetMovieVariable(const TString& name, const TString& value)
{
    return mMovie && mMovie->SetVariable(name, value);
}

bool TWindowScript::ImageLoaded(const TString& name)
{
    IScriptWidget* widget = WidgetIn(FindInTopModal(name));
    return widget && widget->HasImage();
}

// Only a window below the current one can be destroyed, and it needs a parent to be detached from.
// The build stack is cut first, while the parent links that show what lies inside the window are
// still whole.
void TWindowScript::DestroyWindow(const TString& name)
{
    TWindowManager* manager = TWindowManager::GetInstance();
    TWindow* window = FindInCurrent(name);
    if (!manager || !window || !window->GetParent())
        return;
    // The windows that scripts build into must not outlive it on the stack.
    for (size_t i = mCurrentWindows.size(); i-- > 1;)
        for (TWindow* w = mCurrentWindows[i]; w; w = w->GetParent())
            if (w == window) {
                // Cuts this entry and all above it. With M, A, B, C on the stack, C inside B and B
                // destroyed, C goes first, then B, and A becomes current. The loop ends at index
                // 1, so the base entry stays.
                mCurrentWindows.resize(i);
                break;
            }
    // Detached at once, but handed to the manager instead of being deleted here, since the call
    // may come from one of the window's own handlers.
    window->GetParent()->RemoveChild(window);
    manager->DestroyWindow(window);
}

// Measures the children present at the time of the call, so it belongs after they have been built
// and before the window's PopWindow.
void TWindowScript::DoFitToChildren()
{
    if (TWindow* current = GetCurrentWindow())
        current->FitToChildren();
}
