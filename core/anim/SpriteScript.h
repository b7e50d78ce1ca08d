#pragma once

#include <memory>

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
    // "_ALERT", which logs script errors. It starts stopped.
    TSpriteScript();
    ~TSpriteScript() override;
    TSpriteScript(const TSpriteScript&) = delete;
    TSpriteScript& operator=(const TSpriteScript&) = delete;

    // Deletes the script, or, while its coroutine runs, once it has yielded
    // or ended: a script may stop the very task that runs it.
    static void Dispose(TSpriteScript* script);
    // Disposed while it ran: the one who resumed it deletes it.
    bool IsDisposed() const { return mDisposed; }

    // The search path installed as LUA_PATH before DoLuaString runs text.
    static void SetDefaultPath(const TString& path);
    static TString GetDefaultPath();

    lua_State* GetState() const;
    // Kept alive as long as the script state, which outlives this task when
    // child scripts still use it: what the state's native functions reach.
    void Bind(std::shared_ptr<void> object);

    // Compiles and runs the text; failures are logged.
    void DoLuaString(const TString& text);
    // Resumes the coroutine with the arguments on its stack; the status of
    // the resume, with the error message left on the stack.
    int Resume(int argumentCount);
    // The coroutine is suspended in a yield.
    bool IsYielded() const;
    // A new coroutine of this script's state, run by the returned task,
    // which the caller owns. The coroutine lives as long as that task.
    TSpriteScript* CreateChildScript();

    bool Run() override;
    bool Step() override;

private:
    struct TStateHolder;
    TSpriteScript(std::shared_ptr<TStateHolder> holder, lua_State* thread, int threadReference);

    std::shared_ptr<TStateHolder> mHolder;
    lua_State* mState;
    // A child's coroutine is anchored in the registry under this reference.
    int mThreadReference;
    bool mResuming = false;
    bool mDisposed = false;
};
