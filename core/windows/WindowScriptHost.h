#pragma once

#include "core/base/String.h"
#include "core/windows/Window.h"

class TLuaFunction;
class TMessage;
class TTask;
struct lua_State;

// What the window manager asks of the window script: the one script task in
// which all window scripts run, with its stack of the windows that scripts
// build into, its window types, and the delivery of messages and commands to
// the scripts waiting for them.
class IWindowScriptHost {
public:
    virtual ~IWindowScriptHost() = default;

    virtual lua_State* GetState() = 0;
    // The script as a task of the platform's per-frame list.
    virtual TTask* GetTask() = 0;

    // The current-window stack: new windows are made under its last entry.
    virtual void PushWindow(TWindow* window) = 0;
    // Never removes the last entry.
    virtual void PopWindow() = 0;
    // Empties the stack and pushes the window (null included).
    virtual void SetCurrentWindow(TWindow* window) = 0;

    virtual bool RunScript(const TString& fileName) = 0;
    virtual void DoLuaString(const TString& text) = 0;
    // A global of the script state set to the text (a close button's
    // "gReturnValue").
    virtual void SetGlobalString(const TString& name, const TString& value) = 0;
    // Scripts then create windows of the type by its name.
    virtual void RegisterWindowType(const TString& name, TWindowCreator creator) = 0;
    // The label-lookup switch of the text windows; returns the previous one.
    virtual bool SetTextMode(bool on) = 0;
    virtual bool GetTextMode() const = 0;
    // Takes ownership of both; either may be null.
    virtual bool QueueMessage(TMessage* message, TLuaFunction* command) = 0;
    // Resumes the script's coroutine; the resume status.
    virtual int Resume(int argumentCount) = 0;
    // Closes and deletes the movie that a script started, if any.
    virtual void StopMovieIfAny() = 0;
};
