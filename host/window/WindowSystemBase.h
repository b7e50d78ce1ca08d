#pragma once
// What every window-system backend keeps alike: the class and window tables,
// the posted-message queue with the quit message, capture, focus, foreground,
// timers and tracking requests. Backends add where input comes from and how a
// window is shown.

#include "host/window/WindowSystem.h"

#include <deque>
#include <map>
#include <optional>

class TWindowSystemBase : public IWindowSystem {
public:
    bool RegisterClass(const std::string& name, uint32_t style, TWindowProc proc) override;
    HWND FindWindow(const std::string& className) override;
    HWND FindWindowByTitle(const std::string& title) override;
    HWND CreateWindow(const TWindowCreateParams& params) override;
    bool DestroyWindow(HWND window) override;
    bool IsWindow(HWND window) override;
    HWND GetParent(HWND window) override;
    std::uintptr_t GetWindowWord(HWND window, int index) override;
    void SetWindowWord(HWND window, int index, std::uintptr_t value) override;
    uint32_t GetStyle(HWND window) override;
    uint32_t GetExStyle(HWND window) override;
    void SetStyle(HWND window, uint32_t style) override;
    void SetExStyle(HWND window, uint32_t exStyle) override;
    HWND SetParent(HWND window, HWND parent) override;
    bool SetWindowText(HWND window, const std::string& utf8) override;
    bool ShowWindow(HWND window, int command) override;
    bool SetClientSize(HWND window, int width, int height) override;
    bool GetClientSize(HWND window, int& width, int& height) override;
    bool ClientToScreen(HWND window, int& x, int& y) override;
    bool GetWindowRect(HWND window, RECT& rect) override;
    bool SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, uint32_t flags) override;
    void AdjustWindowRect(RECT& rect, uint32_t style, uint32_t exStyle) override;
    void GetMonitorRects(const RECT& near, RECT& monitor, RECT& workArea) override;
    RECT GetWorkArea() override;
    void EnableSystemMenuItem(HWND window, uint32_t item, uint32_t flags) override;

    HWND GetForegroundWindow() override;
    bool SetForegroundWindow(HWND window) override;
    bool BringWindowToTop(HWND window) override;
    bool SetTopMost(HWND window) override;
    void SetActiveWindow(HWND window) override;
    void SetFocus(HWND window) override;
    uint32_t GetLastError() override;

    bool PeekMessage(TMsg& out, HWND window, uint32_t filterMin, uint32_t filterMax, bool remove) override;
    bool PostMessage(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam) override;
    void PostQuitMessage(int exitCode) override;
    LRESULT SendMessage(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam) override;
    void TranslateMessage(const TMsg& msg) override;
    LRESULT DispatchMessage(const TMsg& msg) override;
    LRESULT DefWindowProc(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam) override;

    void SetCapture(HWND window) override;
    void ReleaseCapture() override;
    HWND GetCapture() override;
    bool TrackMouseEvent(HWND window, uint32_t flags, uint32_t hoverMilliseconds) override;
    bool SetTimer(HWND window, std::uintptr_t id, uint32_t milliseconds) override;
    bool KillTimer(HWND window, std::uintptr_t id) override;
    bool SetKeyboardHook(TKeyboardHook hook) override;
    HCURSOR CreateColorCursor(const uint32_t* pixels, int width, int height, int hotX, int hotY) override;
    void DestroyCursor(HCURSOR cursor) override;
    void SetCursor(HCURSOR cursor) override;
    void SetClassCursor(HWND window, HCURSOR cursor) override;

protected:
    struct TWindowRecord {
        std::string className;
        std::string title;
        TWindowProc proc = nullptr;
        uint32_t style = 0;
        uint32_t exStyle = 0;
        HWND parent = 0;
        int x = 0, y = 0, width = 0, height = 0;
        bool visible = false;
        std::map<int, std::uintptr_t> words;
    };
    struct TTimer {
        uint32_t period = 0;
        uint32_t due = 0;
    };

    // Called before a window is shown, retitled, resized or destroyed, so a
    // backend can mirror it.
    virtual void OnWindowCreated(HWND, TWindowRecord&) {}
    virtual void OnWindowChanged(HWND, TWindowRecord&) {}
    virtual void OnWindowDestroyed(HWND) {}
    virtual void OnCaptureChanged(bool) {}
    // A place for a backend or the fake to note each call.
    virtual void Record(const std::string&) {}

    TWindowRecord* Find(HWND window);
    // Moves the window's client area to the screen point (SetWindowPos).
    virtual void MoveClientOrigin(HWND window, TWindowRecord& record, int x, int y);
    // The main window: the first top-level window created.
    HWND MainWindow() const { return mMainWindow; }
    // Posts WM_TIMER for every timer due at 'now' (milliseconds).
    void PostDueTimers(uint32_t now);
    // Lets the keyboard hook see a key message; true when it swallowed it.
    bool KeyHookSwallows(uint32_t message, uint32_t virtualKey);

    std::map<std::string, std::pair<uint32_t, TWindowProc>> mClasses;
    std::map<HWND, TWindowRecord> mWindows;
    std::deque<TMsg> mQueue;
    std::optional<int> mQuitCode;
    std::map<std::pair<HWND, std::uintptr_t>, TTimer> mTimers;
    TKeyboardHook mKeyboardHook;
    HWND mNextHandle = 0x100;
    HWND mMainWindow = 0;
    HWND mCapture = 0;
    HWND mForeground = 0;
    HWND mFocus = 0;
    HCURSOR mNextCursor = 1;
    HCURSOR mCursor = 0;  // the one SetCursor showed last
    uint32_t mLastError = 0;
    bool mTrackHover = false;
    bool mTrackLeave = false;
    uint32_t mHoverMilliseconds = HOVER_DEFAULT_MS;
};
