#pragma once

#include <map>
#include <memory>
#include <set>

#include "core/base/Clock.h"
#include "core/runtime/TaskList.h"
#include "core/runtime/TaskOwner.h"
#include "core/windows/Window.h"

class TTask;

// A window that can sit on the window manager's modal stack: every screen
// and dialog is one. It bounds the routes of input and messages, and owns a
// task list and a clock, so that its timers and script tasks run only while
// it is the top modal window and stand still while another covers it. It
// remembers which of its windows has the focus, keeps the set of its opaque
// screen-sized windows (it is opaque itself while the set is not empty),
// routes Enter and Escape to its default and cancel buttons, and maps hot
// keys to buttons.
class TModalWindow : public TWindow, public TTaskOwner {
public:
    // The characters that press the default and cancel buttons.
    static constexpr char kEnter = 13;
    static constexpr char kEscape = 27;

    TModalWindow();
    ~TModalWindow() override;

    static TClassId ClassId();
    TW_WINDOW_CLASS(TModalWindow, TWindow)
    // Null for null and for a window that is not a modal window.
    static TModalWindow* CastFromWindow(TWindow* window);

    // Starts the clock.
    bool Activate() override;
    // Always fits to the children first.
    void PostCreate(TWindowStyle& style) override;
    // A named command (type 1) closes the modal window of that name or id
    // text and every one above it; an empty one does nothing.
    bool OnMessage(TMessage* message) override;
    // Enter and Escape.
    bool OnChar(char character) override;
    // Hot keys.
    bool OnKeyDown(char key, uint32_t modifiers) override;
    // Passes the focus on to the focus link.
    void OnSetFocus(TWindow* previous) override;
    // An empty button name removes the key; an empty key is ignored.
    virtual void RegisterHotKey(const TString& key, const TString& buttonName);

    uint32_t GetClockTime() override { return mClock.GetTime(); }
    TClock& GetClock() { return mClock; }

    // The list owns the task.
    void AddTask(TTask* task) { mTasks->PushBack(task); }
    void ClearTasks() { mTasks->Clear(); }
    // Kind 0 from the idle event, 1 from the frame drawing.
    void RunTasks(int kind) { mTasks->Run(kind); }
    TTaskList& GetTasks() { return *mTasks; }

    TWindow* GetFocusWindow() const { return mFocusLink; }
    // When this modal window has the focus, the new window takes it.
    void SetFocusWindow(TWindow* window);
    void SetOpaqueChild(TWindow* window, bool opaque);

    // "shift-", "ctrl-", "alt-" in that order, then the last character upper-
    // cased; "@" and the character for a key that fires with any modifiers.
    static TString NormaliseHotKey(const TString& key);
    void PressHotKeyButton(const TString& buttonName);

private:
    std::unique_ptr<TTaskList> mTasks;
    TWindow* mFocusLink = nullptr;
    std::set<TWindow*> mOpaqueChildren;
    TClock mClock;
    std::map<TString, TString> mHotKeys;
};
