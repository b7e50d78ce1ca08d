#pragma once
// The window system on SDL2: one SDL window per top-level window, SDL events
// translated into window messages at the edge. With SDL_VIDEODRIVER=dummy it
// runs headless.
//
// TARNWICK_AUTOCLOSE_MS=<n> in the environment asks the window to be closed
// <n> ms after it was first shown, through the same road a click on the
// window's close button takes (used by the smoke test). A headless window,
// which no one can close, is asked to close as soon as it is shown.

#include "host/window/HangUpWatch.h"
#include "host/window/SdlEventTranslator.h"
#include "host/window/WindowSystemBase.h"

#include <memory>
#include <set>

class TSdlWindowSystem : public TWindowSystemBase {
public:
    // Null, with a line on stderr that names the program and the cause,
    // when SDL's video cannot start: no display, or the driver asked for
    // failed.
    static std::unique_ptr<TSdlWindowSystem> Create(const std::string& programName = "The program");
    ~TSdlWindowSystem() override;

    bool PeekMessage(TMsg& out, HWND window, uint32_t filterMin, uint32_t filterMax, bool remove) override;
    void TranslateMessage(const TMsg& msg) override;
    void WaitMessage(uint32_t milliseconds) override;
    // SDL stamps each event as it reads it from the display.
    void ReadInput() override;
    void PrepareWindowSurface(HWND window) override;
    bool SetForegroundWindow(HWND window) override;
    HWND GetForegroundWindow() override;
    bool BringWindowToTop(HWND window) override;
    bool SetTopMost(HWND window) override;
    bool ClientToScreen(HWND window, int& x, int& y) override;
    bool TrackMouseEvent(HWND window, uint32_t flags, uint32_t hoverMilliseconds) override;
    bool ShowWindow(HWND window, int command) override;

    // Modifiers from the last key event, other keys from the key messages
    // translated so far.
    int16_t GetKeyState(uint32_t virtualKey) override;
    bool SetCursorPos(int screenX, int screenY) override;
    bool GetCursorPos(int& screenX, int& screenY) override;
    void ShowClassCursor(HWND window, bool shown) override;
    HCURSOR CreateColorCursor(const uint32_t* pixels, int width, int height, int hotX, int hotY) override;
    void DestroyCursor(HCURSOR cursor) override;
    void SetCursor(HCURSOR cursor) override;
    void GetMonitorRects(const RECT& near, RECT& monitor, RECT& workArea) override;
    int GetSystemMetrics(int index) override;
    bool EnumDisplayMode(int index, TDisplayMode& mode) override;
    bool TestFullScreenMode(const TDisplayMode& mode) override;
    int MessageBox(HWND window, const std::string& text, const std::string& caption, uint32_t type) override;
    bool IsHeadless() override { return mHeadless; }

    // The SDL window of a top-level window (for the display), or null.
    SDL_Window* GetSdlWindow(HWND window) const;
    // Full screen: the window covers its display and keeps to it, whatever
    // place and size its record is given (the windowed ones, for the
    // return); false: the record's size again.
    void CoverDisplay(HWND window, bool cover);
    // Where the display shows the main window's picture in its SDL window:
    // the pointer is given in the picture's pixels.
    void SetPictureFit(const TPictureFit& fit) { mTranslator.SetPictureFit(fit); }

protected:
    void OnWindowCreated(HWND handle, TWindowRecord& record) override;
    void OnWindowChanged(HWND handle, TWindowRecord& record) override;
    void OnWindowDestroyed(HWND handle) override;
    void OnCaptureChanged(bool captured) override;
    void MoveClientOrigin(HWND handle, TWindowRecord& record, int x, int y) override;

private:
    TSdlWindowSystem(bool headless);
    // Fills an empty message queue from SDL's input; posts hover and timers.
    void Pump();
    // Translates one SDL event into the queue; false when none waits.
    bool TakeInput();
    HWND HandleOf(uint32_t sdlWindowId) const;
    void PostAutoClose(uint32_t now);
    // Keeps the held keys as a key message says.
    void NoteKey(uint32_t message, uint32_t virtualKey);

    bool mHeadless = false;
    std::map<HWND, SDL_Window*> mSdlWindows;
    std::set<HWND> mCovering;
    std::map<HCURSOR, SDL_Cursor*> mSdlCursors;
    TSdlEventTranslator mTranslator;
    THangUpWatch mHangUp;
    std::set<uint32_t> mKeysHeld;
    uint32_t mHoverArmedAt = 0;
    bool mAutoClose = false;
    uint32_t mAutoCloseMs = 0;
    bool mShown = false;
    uint32_t mShownAt = 0;
    bool mAutoClosePosted = false;
};
