#pragma once

#include <memory>
#include <vector>

#include "core/base/String.h"
#include "core/runtime/AnimTask.h"

class TLuaObjectWrapper;
class TLuaThread;
struct lua_State;

// A script run as a time-stepped task. It owns a script state (or runs on a
// coroutine of another one), runs text and files in it with one way of
// reporting errors, and drives the coroutine that a script hands back: a
// chunk that returns a function starts that function as the coroutine, which
// the task resumes whenever it is due until it ends.
//
// Script errors never leave as exceptions: every protected call here has
// "_ALERT" as its error handler, which logs "Lua error: ..." with the place
// the runtime gives, and the failure comes back as a status or false.
class TScript : public TAnimTask {
public:
    // Null opens a state of its own (whose "_SCRIPT" is this script); a
    // given state is used as it is.
    explicit TScript(lua_State* L = nullptr);
    // A state this script opened is closed when the script and every child
    // script of it are gone: a child may outlive its parent.
    ~TScript() override;
    TScript(const TScript&) = delete;
    TScript& operator=(const TScript&) = delete;

    lua_State* GetState() const { return mState; }

    // Calls the function below its nargs arguments; the call status (0 on
    // success). While the coroutine is suspended a call with at most one
    // result is first offered to OnFunctionWhileYielded as a closure over
    // at most six of the arguments.
    int RunFunction(int nargs, int nresults);
    // With nresults 0 nothing stays on the stack after success; with more
    // the results stay for the caller. After a failure the error value stays.
    // A chunk name, when given, is what errors name in place of the text (a
    // compiled chunk is no text to show).
    void DoLuaString(const TString& text, int length = -1, int nresults = 0, const char* chunkName = nullptr);
    // DoLuaString for text run again and again (an effect's step at every
    // frame): compiled once, and the chunk kept in the state for the same
    // text (a few dozen texts at most).
    void DoKeptLuaString(const TString& text);
    // Runs a script file through the compiled-code cache; false when it is
    // missing or fails.
    bool RunScript(const TString& fileName);
    int Resume(int nargs);
    // Resume without the report: a failure leaves its message on top of the
    // stack for the caller.
    int ResumeUnreported(int nargs);
    bool IsYielded() const;
    // A script on a new coroutine of this state; the caller owns it.
    TScript* CreateChildScript();
    TString PopString();
    void SetGlobalString(const TString& name, const TString& value);
    void SetGlobalNumber(const TString& name, double value);
    // Appends the value on top (popped) to the table in the global; false,
    // with the value dropped, when the global is not a table.
    bool AppendToGlobalList(const TString& listName);
    // A full collection: values that nothing holds are finalised now.
    void CollectGarbage();
    // The handle is deleted at the start of the next call or resume of the
    // script whose state holds it.
    static void DeferRelease(TLuaObjectWrapper* handle);

    // Installed as LUA_PATH before text and files run.
    static void SetDefaultPath(const TString& path);
    static TString GetDefaultPath();

    // Deletes the script (out of any task list), or, while it runs script
    // code, marks it disposed: a script may stop the very task that runs
    // it. A disposed script that the task list ran deletes itself on the
    // way out; whoever resumed or called it otherwise deletes it after.
    static void Dispose(TScript* script);
    bool IsDisposed() const { return mDisposed; }

    bool Run() override;
    bool Step() override;
    // The closure of a call made while suspended is on top. Returns true
    // when it took the closure; false pops it.
    virtual bool OnFunctionWhileYielded();

protected:
    // Told before every resume of the coroutine.
    virtual void OnResuming() {}

private:
    // Counts a run of script code for its lifetime.
    class TRunScope;

    // Chunks kept for DoKeptLuaString in one state.
    static constexpr int kMaxKeptChunks = 48;

    void ReleasePending();
    // Pushes the text's chunk, compiled (or as kept when asked), or the
    // error; the load status.
    int LoadText(const TString& text, size_t length, const char* name, bool keep);
    void RunText(const TString& text, int length, int nresults, const char* chunkName, bool keep);
    void InstallPath();
    void InstallFunctions();
    // Starts the function on top as the coroutine.
    void StartCoroutine();

    lua_State* mState;
    bool mOwnsState;
    // The state this script or its parent opened; null for a state given.
    std::shared_ptr<lua_State> mOpenedState;
    std::unique_ptr<TLuaThread> mThread;
    int mRunDepth = 0;
    bool mDisposed = false;
    std::vector<std::unique_ptr<TLuaObjectWrapper>> mPendingReleases;
};
