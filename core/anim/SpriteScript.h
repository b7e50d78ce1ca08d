#pragma once

#include "core/base/String.h"
#include "core/runtime/AnimTask.h"

struct lua_State;

// A script run as a time-stepped task: either a script state of its own or a
// coroutine of another script's state (a child). When due, a child resumes
// its coroutine; once the coroutine is no longer suspended the task stops
// and stays stopped. The task list never deletes it (Step reports true).
class TSpriteScript : public TAnimTask {
public:
    // A new script state with the base, string and table libraries and
    // "_ALERT", which logs script errors.
    TSpriteScript();
    ~TSpriteScript() override;
    TSpriteScript(const TSpriteScript&) = delete;
    TSpriteScript& operator=(const TSpriteScript&) = delete;

    // The search path installed as LUA_PATH before DoLuaString runs text.
    static void SetDefaultPath(const TString& path);
    static TString GetDefaultPath();

    lua_State* GetState() const { return mState; }

    // Compiles and runs the text; failures are logged.
    void DoLuaString(const TString& text);
    // The coroutine is suspended in a yield.
    bool IsYielded() const;
    // A new coroutine of this script's state, run by the returned task,
    // which the caller owns. The coroutine lives as long as that task.
    TSpriteScript* CreateChildScript();

    bool Step() override;

private:
    TSpriteScript(lua_State* thread, int threadReference);

    lua_State* mState;
    // The owner's state, which anchors a child's coroutine; null for a
    // script with a state of its own.
    lua_State* mParentState = nullptr;
    int mThreadReference = 0;
};
