#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/Clock.h"
#include "core/runtime/Task.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "core/windows/widgets/Button.h"
#include "tests/core/support/RecordingRenderer.h"
#include "tests/core/support/TestLog.h"

using TJournal = std::vector<std::string>;

// The platform as the window manager sees it, with one clock that the test
// sets: the platform timer and the default timer source of the modal
// windows' clocks.
class FakeManagerHost : public IWindowManagerHost, public ITimerSource {
public:
    uint32_t now = 1000;
    bool foreground = true;
    bool hostedOrEmbedded = false;
    bool displayUsable = true;
    bool displayReady = true;
    int mouseMode = 0;
    std::vector<int> quitCodes;
    int frameTaskRuns = 0;
    std::vector<std::unique_ptr<TTask>> adoptedTasks;

    uint32_t GetTimer() override { return now; }
    bool IsForeground() override { return foreground; }
    bool IsHostedOrEmbedded() override { return hostedOrEmbedded; }
    bool IsDisplayUsable() override { return displayUsable; }
    bool IsDisplayReady() override { return displayReady; }
    int GetMouseMode() override { return mouseMode; }
    void PostQuit(int exitCode) override { quitCodes.push_back(exitCode); }
    void RunFrameTasks() override { ++frameTaskRuns; }
    void AdoptTask(TTask* task) override { adoptedTasks.emplace_back(task); }
};

// The window script as the window manager sees it: it records what it is
// told and keeps the messages and commands handed to it.
class FakeScriptHost : public IWindowScriptHost {
public:
    FakeScriptHost();
    ~FakeScriptHost() override;

    TJournal calls;
    // The messages handed over, as "type name".
    std::vector<std::string> messages;
    std::vector<TWindow*> currentWindows;
    bool textMode = false;

    lua_State* GetState() override { return mState; }
    TTask* GetTask() override;
    void PushWindow(TWindow* window) override;
    void PopWindow() override;
    void SetCurrentWindow(TWindow* window) override;
    bool RunScript(const TString& fileName) override;
    void DoLuaString(const TString& text) override;
    void SetGlobalString(const TString& name, const TString& value) override;
    void RegisterWindowType(const TString& name, TWindowCreator) override;
    bool SetTextMode(bool on) override;
    bool GetTextMode() const override { return textMode; }
    bool QueueMessage(TMessage* message, TLuaFunction* command) override;
    int Resume(int argumentCount) override;
    void StopMovieIfAny() override { calls.push_back("StopMovieIfAny"); }

private:
    lua_State* mState;
};

// A window that writes every operation called on it into the journal as
// "<label> <operation>" (with the point for mouse operations), and reports
// handled the operations named in `handles`. `action` runs last inside every
// operation and may delete the window.
class ProbeWindow : public TWindow {
public:
    ProbeWindow(std::string label, TJournal& journal, const TRect& rect = TRect());
    ~ProbeWindow() override;

    std::set<std::string> handles;
    std::function<void(const std::string& operation)> action;
    bool activates = true;
    bool repeatsTimer = true;

    bool Activate() override;
    void Draw() override;
    void DrawOverlay() override;
    void OnModalPopped() override;
    bool OnMessage(TMessage* message) override;
    bool OnTimer() override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseButton(const TPoint& point, uint32_t code) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    bool OnCaptureLost() override;
    bool OnChar(char character) override;
    bool OnCharString(const TString& text) override;
    bool OnKeyDown(char key, uint32_t modifiers) override;
    void OnSetFocus(TWindow* previous) override;

    // Flags that SetFlags may not change (focus, off-screen pass).
    void AddFlagBits(uint32_t flags) { AddFlags(flags); }

    const std::string label;

protected:
    bool Record(const std::string& operation);

private:
    TJournal& mJournal;
};

// A modal window that writes its drawing, its timer steps and its deletion
// into the journal.
class ProbeModal : public TModalWindow {
public:
    ProbeModal(std::string label, TJournal& journal, const TRect& rect = TRect());
    ~ProbeModal() override;

    std::function<bool()> onTimer;

    void Draw() override;
    bool OnTimer() override;

    const std::string label;

private:
    TJournal& mJournal;
};

// A button as modal windows see it.
class ProbeButton : public ProbeWindow, public IButton {
public:
    ProbeButton(std::string label, TJournal& journal, uint32_t options, bool takesCommand = true);

    uint32_t GetOptions() const override { return mOptions; }
    bool DoCommand() override;
    bool Press() override;

private:
    uint32_t mOptions;
    bool mTakesCommand;
};

// A window manager on the fakes, with an 800 by 600 root modal window
// "root" and the renderer over a recording display (its first clip rectangle
// is the screen).
class WindowFixture : public ::testing::Test {
protected:
    WindowFixture();
    ~WindowFixture() override;

    ProbeWindow* AddProbe(TWindow* parent, const std::string& label, const TRect& rect);
    ProbeModal* PushProbeModal(const std::string& label, const TRect& rect = TRect());
    void Event(uint32_t type, int32_t x = 0, int32_t y = 0, uint32_t param = 0, uint32_t modifiers = 0);
    // The idle event after the time has moved on.
    void Idle(uint32_t afterMs);
    // The journal's entries since the last call.
    TJournal TakeJournal();

    TJournal journal;
    TestLog log;
    RecordingRenderer recording;
    FakeManagerHost* host = new FakeManagerHost;
    std::unique_ptr<TWindowManager> manager;
    ProbeModal* root = nullptr;
};
