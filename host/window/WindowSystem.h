#pragma once
// The window system the platform code is written against: window classes,
// windows with a window procedure, a message queue, input state, capture,
// cursor, hover/leave tracking, timers, a low-level keyboard hook, foreground
// handling, display modes and message boxes. Backends: TSdlWindowSystem (a
// real window through SDL2) and TWindowSystemFake (scripted, records calls).

#include "host/window/WinConstants.h"

#include <cstdint>
#include <functional>
#include <string>

struct TMsg {
    HWND hwnd = 0;
    uint32_t message = WM_NULL;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

using TWindowProc = LRESULT (*)(HWND, uint32_t, WPARAM, LPARAM);

// Return true to swallow the key before it reaches any window.
using TKeyboardHook = std::function<bool(uint32_t message, uint32_t virtualKey)>;

struct TWindowCreateParams {
    uint32_t exStyle = 0;
    std::string className;
    std::string title;
    uint32_t style = 0;
    int x = 0, y = 0, width = 0, height = 0;
    HWND parent = 0;
};

struct TDisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int refreshRate = 0;
};

class IWindowSystem {
public:
    virtual ~IWindowSystem() = default;

    // Classes and windows
    virtual bool RegisterClass(const std::string& name, uint32_t style, TWindowProc proc) = 0;
    virtual HWND FindWindow(const std::string& className) = 0;
    // The first top-level window of the title; 0 when none has it.
    virtual HWND FindWindowByTitle(const std::string& title) = 0;
    virtual HWND CreateWindow(const TWindowCreateParams& params) = 0;
    virtual bool DestroyWindow(HWND window) = 0;
    virtual bool IsWindow(HWND window) = 0;
    virtual HWND GetParent(HWND window) = 0;
    // Window words: pointer-sized slots a window keeps for its owner.
    virtual std::uintptr_t GetWindowWord(HWND window, int index) = 0;
    virtual void SetWindowWord(HWND window, int index, std::uintptr_t value) = 0;
    virtual uint32_t GetStyle(HWND window) = 0;
    virtual uint32_t GetExStyle(HWND window) = 0;
    virtual void SetStyle(HWND window, uint32_t style) = 0;
    virtual void SetExStyle(HWND window, uint32_t exStyle) = 0;
    // Gives the window a new parent (0: none); the old parent, or 0.
    virtual HWND SetParent(HWND window, HWND parent) = 0;
    virtual bool SetWindowText(HWND window, const std::string& utf8) = 0;
    virtual bool ShowWindow(HWND window, int command) = 0;
    virtual bool SetClientSize(HWND window, int width, int height) = 0;
    virtual bool GetClientSize(HWND window, int& width, int& height) = 0;
    virtual bool ClientToScreen(HWND window, int& x, int& y) = 0;
    // The window's outer rectangle (its frame included) in screen coordinates.
    virtual bool GetWindowRect(HWND window, RECT& rect) = 0;
    // Places the window by its outer rectangle; SWP_NOMOVE, SWP_NOSIZE and
    // SWP_NOZORDER keep the place, the size and the order (HWND_TOPMOST and
    // HWND_NOTOPMOST otherwise set the topmost style), SWP_NOACTIVATE is
    // accepted.
    virtual bool SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, uint32_t flags) = 0;
    // Grows a client rectangle into the outer rectangle of a window of these styles.
    virtual void AdjustWindowRect(RECT& rect, uint32_t style, uint32_t exStyle) = 0;
    // The monitor nearest to the rectangle: its whole area and its work area
    // (without task bars), in screen coordinates.
    virtual void GetMonitorRects(const RECT& near, RECT& monitor, RECT& workArea) = 0;
    // The work area of the primary monitor.
    virtual RECT GetWorkArea() = 0;
    virtual void EnableSystemMenuItem(HWND window, uint32_t item, uint32_t flags) = 0;

    // Activation and order
    virtual HWND GetForegroundWindow() = 0;
    virtual bool SetForegroundWindow(HWND window) = 0;
    virtual bool BringWindowToTop(HWND window) = 0;
    virtual bool SetTopMost(HWND window) = 0;
    virtual void SetActiveWindow(HWND window) = 0;
    virtual void SetFocus(HWND window) = 0;
    virtual uint32_t GetLastError() = 0;

    // Message queue; DispatchMessage and SendMessage call the window procedure.
    virtual bool PeekMessage(TMsg& out, HWND window, uint32_t filterMin, uint32_t filterMax, bool remove) = 0;
    virtual bool PostMessage(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam) = 0;
    virtual void PostQuitMessage(int exitCode) = 0;
    virtual LRESULT SendMessage(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam) = 0;
    virtual void TranslateMessage(const TMsg& msg) = 0;
    virtual LRESULT DispatchMessage(const TMsg& msg) = 0;
    virtual LRESULT DefWindowProc(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam) = 0;
    // Waits until a message arrives or the time has passed.
    virtual void WaitMessage(uint32_t milliseconds) = 0;
    // Reads what input has come into the system's own queue, taking none of
    // it, so that each piece keeps the time it came at however late it is
    // taken.
    virtual void ReadInput() = 0;
    // Makes the shown window's surface for its frames ahead of the first
    // frame, where the system keeps one (a shared memory image on X11), with
    // every page of it touched: the first frame then only fills it.
    virtual void PrepareWindowSurface(HWND window) = 0;

    // Input
    virtual int16_t GetKeyState(uint32_t virtualKey) = 0;  // negative while held
    virtual void SetCapture(HWND window) = 0;
    virtual void ReleaseCapture() = 0;
    virtual HWND GetCapture() = 0;
    virtual bool SetCursorPos(int screenX, int screenY) = 0;
    virtual bool GetCursorPos(int& screenX, int& screenY) = 0;
    virtual bool TrackMouseEvent(HWND window, uint32_t flags, uint32_t hoverMilliseconds) = 0;
    virtual void ShowClassCursor(HWND window, bool shown) = 0;
    // A cursor of 32-bit pixels (alpha in the top byte, then red, green,
    // blue; rows top to bottom), or 0 when none could be made.
    virtual HCURSOR CreateColorCursor(const uint32_t* pixels, int width, int height, int hotX, int hotY) = 0;
    virtual void DestroyCursor(HCURSOR cursor) = 0;
    // The pointer shows this cursor now (0: none) ...
    virtual void SetCursor(HCURSOR cursor) = 0;
    // ... and over the window from now on (0: none).
    virtual void SetClassCursor(HWND window, HCURSOR cursor) = 0;
    virtual bool SetTimer(HWND window, std::uintptr_t id, uint32_t milliseconds) = 0;
    virtual bool KillTimer(HWND window, std::uintptr_t id) = 0;
    virtual bool SetKeyboardHook(TKeyboardHook hook) = 0;

    // Display
    virtual int GetSystemMetrics(int index) = 0;
    virtual bool EnumDisplayMode(int index, TDisplayMode& mode) = 0;
    virtual bool TestFullScreenMode(const TDisplayMode& mode) = 0;
    virtual int MessageBox(HWND window, const std::string& text, const std::string& caption, uint32_t type) = 0;

    // True when no one can see or close the window (a headless video driver).
    virtual bool IsHeadless() = 0;
};
