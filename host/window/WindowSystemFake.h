#pragma once
// A window system for tests: messages are posted by the test, every call is
// recorded in order, and input state, metrics, display modes and failures are
// set by hand.

#include "host/window/WindowSystemBase.h"

#include <functional>
#include <optional>
#include <set>
#include <vector>

class TWindowSystemFake : public TWindowSystemBase {
public:
    // The calls made so far, one text per call ("SetCapture 100", ...).
    std::vector<std::string> calls;
    // Whether any recorded call begins with the text.
    bool Called(const std::string& prefix) const;
    int CountCalls(const std::string& prefix) const;

    // Input state the platform reads
    std::set<uint32_t> keysDown;
    int cursorX = 0, cursorY = 0;
    // Screen position of the client area's origin of every window
    int clientOriginX = 0, clientOriginY = 0;

    // Failures and answers
    bool bringToTopFails = false;
    uint32_t bringToTopError = 5;
    int messageBoxAnswer = IDOK;
    bool headless = true;
    std::vector<TDisplayMode> displayModes{{640, 480, 32, 60}, {800, 600, 32, 60}, {1024, 768, 32, 60}};
    std::map<int, int> metrics{
        {SM_CXSCREEN, 1024}, {SM_CYSCREEN, 768}, {SM_CYCAPTION, 20}, {SM_CXFRAME, 4}, {SM_CYFRAME, 4}};
    bool classCursorShown = true;
    // Every message box shown, in order.
    struct TMessageBoxRecord {
        HWND owner = 0;
        std::string text;
        std::string caption;
        uint32_t type = 0;
    };
    std::vector<TMessageBoxRecord> messageBoxes;
    // The monitor's work area; the whole screen when unset.
    std::optional<RECT> workArea;
    // The cursor SetCursor showed last (0: none).
    HCURSOR ShownCursor() const { return mCursor; }
    uint32_t waitedMilliseconds = 0;
    // Run by PrepareWindowSurface after it is recorded: the time a real
    // surface takes to make, for a test's clock.
    std::function<void()> onPrepareWindowSurface;

    // Puts a window in front as another program would.
    void SetForegroundDirect(HWND window) { mForeground = window; }
    bool HoverArmed() const { return mTrackHover; }
    bool LeaveArmed() const { return mTrackLeave; }
    // Posts WM_TIMER for the timers due at 'now'.
    void RunTimers(uint32_t now) { PostDueTimers(now); }
    // Queued messages not yet taken.
    size_t QueueSize() const { return mQueue.size(); }
    // Runs the keyboard hook as a real key would.
    bool HookSwallows(uint32_t message, uint32_t virtualKey) { return KeyHookSwallows(message, virtualKey); }
    // A key pressed or let go as the backend takes it: the key state
    // changes first, then the hook sees the key, then, unless the hook
    // swallowed it, the key message is queued for the window.
    void PressKey(HWND window, uint32_t virtualKey);
    void ReleaseKey(HWND window, uint32_t virtualKey);

    bool BringWindowToTop(HWND window) override;
    bool ClientToScreen(HWND window, int& x, int& y) override;
    void WaitMessage(uint32_t milliseconds) override;
    void ReadInput() override { Record("ReadInput"); }
    void PrepareWindowSurface(HWND window) override;
    int16_t GetKeyState(uint32_t virtualKey) override;
    bool SetCursorPos(int screenX, int screenY) override;
    bool GetCursorPos(int& screenX, int& screenY) override;
    void ShowClassCursor(HWND window, bool shown) override;
    int GetSystemMetrics(int index) override;
    void GetMonitorRects(const RECT& near, RECT& monitor, RECT& workArea) override;
    bool EnumDisplayMode(int index, TDisplayMode& mode) override;
    bool TestFullScreenMode(const TDisplayMode& mode) override;
    int MessageBox(HWND window, const std::string& text, const std::string& caption, uint32_t type) override;
    bool IsHeadless() override { return headless; }

protected:
    void Record(const std::string& call) override { calls.push_back(call); }
};
