#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/base/String.h"
#include "core/script/OwnedScriptFunctions.h"
#include "core/script/Script.h"
#include "core/windows/Window.h"
#include "core/windows/WindowScriptHost.h"

class TFlashHost;
class TLuaTable;
class TModalWindow;
class TWindowStyle;

// Told of each window that a script created, once it is initialised.
class IWindowCreationListener {
public:
    virtual ~IWindowCreationListener() = default;
    virtual void OnWindowCreated(TWindow* window, TWindowStyle& style) = 0;
};

// The one script task in which all window scripts run. Scripts build windows
// by type name from tables ("Window{ ... }" records the type and returns the
// function that creates it under the current window), push and pop modal
// windows, and wait for messages inside the coroutine that the main loop
// script hands back. The window manager delivers messages and commands to it.
//
// The script functions are registered in a fixed order, then the window
// types, the message metatable, and the script library "gScreenInit".
//
// A coroutine waiting in HandleGetMessage takes delivered messages and
// commands at once. While the script runs, they wait in gMessageQueue and
// gCommandQueue for its next WaitForMessage. While it is suspended anywhere
// else, a command runs at once outside the coroutine and a message is queued,
// so neither is lost.
class TWindowScript : public TScript, public IWindowScriptHost {
public:
    enum EWaitState : int32_t { kResumeFailed = 0, kRunning = 1, kWaitingForMessage = 3 };

    TWindowScript();
    ~TWindowScript() override;

    lua_State* GetState() override { return TScript::GetState(); }
    TTask* GetTask() override { return this; }
    void PushWindow(TWindow* window) override;
    void PopWindow() override;
    void SetCurrentWindow(TWindow* window) override;
    bool RunScript(const TString& fileName) override;
    // Leaves the stack as it found it.
    void DoLuaString(const TString& text) override;
    void SetGlobalString(const TString& name, const TString& value) override { TScript::SetGlobalString(name, value); }
    void RegisterWindowType(const TString& name, TWindowCreator creator) override;
    bool SetTextMode(bool on) override;
    bool GetTextMode() const override { return mTextMode; }
    bool QueueMessage(TMessage* message, TLuaFunction* command) override;
    int Resume(int argumentCount) override;
    bool OnFunctionWhileYielded() override;
    // The platform stops the movie when the game is deactivated and before
    // it reports a close request.
    void StopMovieIfAny() override;

    // Adds the window under the current window and initialises it from the
    // style table on top of the stack (taken); false, with the window left
    // to the caller, when the current window refuses it.
    bool AddWindow(TWindow* window);
    // Null while the stack is empty.
    TWindow* GetCurrentWindow() const;
    int32_t GetWaitState() const { return mWaitState; }
    void SetCreationListener(IWindowCreationListener* listener) { mCreationListener = listener; }

    // The script functions, in their order of registration. Those taking the
    // state read and push on their own.
    void PostCreate(TLuaTable* table, const TString& typeName);
    TString GetLabel(const TString& name);
    void RegisterHotkey(const TString& key, const TString& action);
    void SetLabel(const TString& name, const TString& text);
    TString TagHotKey(const TString& key, const TString& label, const TString& ignored);
    void SetBitmap(const TString& name, const TString& fileName, float scale);
    void SetPosition(const TString& name, int32_t x, int32_t y);
    int SetCommand(lua_State* L);
    int StripKeyFromLabel(lua_State* L);
    void SetWindowName(const TString& name);
    void FillRect(TLuaTable* rect, TLuaTable* colour);
    void DoSelectLayer(int32_t layer);
    bool EnableWindow(const TString& name, bool show);
    bool GetButtonToggleState(const TString& name);
    void SetButtonToggleState(const TString& name, bool on);
    void RealSetFocus(const TString& name);
    void UpdateWindow();
    TString PushModal(const TString& name);
    void ClearModalChildren();
    int32_t GetWindowDepth();
    int HandleGetMessage(lua_State* L);
    int GenericCreate(lua_State* L);
    TMessage* CreateCloseMessage();
    int PostMessage(lua_State* L);
    int PostMessageToParent(lua_State* L);
    TString GetString(const TString& id, const TString& a1, const TString& a2, const TString& a3, const TString& a4,
                      const TString& a5);
    bool StartMovie(const TString& movie, bool translate, bool allowInput);
    bool IsMovieReady();
    bool IsMoviePlaying();
    void StopMovie();
    TString GetMovieVariable(const TString& name, const TString& defaultValue);
    bool SetMovieVariable(const TString& name, const TString& value);
    bool ImageLoaded(const TString& name);
    void DestroyWindow(const TString& name);
    void DoFitToChildren();

protected:
    void OnResuming() override;

private:
    void RegisterFunctions();
    // The message (the script's own value for a message it posted) or the
    // command's function goes onto the stack; the handles are deleted.
    void PushMessage(TMessage* message);
    void PushCommand(TLuaFunction* command);
    // Appends the value on top (popped) to the script's queue of that name;
    // logged and dropped when the script has no such list.
    void AppendToQueue(const char* listName);
    int PostScriptMessage(lua_State* L, bool toParent);
    // The window of the name under the top modal window; null when none.
    TWindow* FindInTopModal(const TString& name) const;
    TWindow* FindInCurrent(const TString& name) const;

    std::vector<TWindow*> mCurrentWindows;
    std::map<TString, TWindowCreator> mWindowTypes;
    int32_t mWaitState = kRunning;
    IWindowCreationListener* mCreationListener = nullptr;
    bool mTextMode = false;
    // The movie a script started; null when none.
    std::unique_ptr<TFlashHost> mMovie;
    TOwnedScriptFunctions mScriptFunctions;
};
