#pragma once
// The window procedure of the main window: activation, minimising and
// hiding, painting and closing become flags of the window state for the
// event pump to report; sizing keeps the window at the display's size; the
// mouse image follows the pointer; the hosting portal's messages reach the
// game state or pass on to the host.

#include "host/window/WindowSystem.h"
#include "win32/platform/WindowState.h"

class TPlatformImpl;

class TMainWindowProcedure {
public:
    TMainWindowProcedure(TPlatformImpl& platform, TWindowState& state);

    // The procedure of the main window's class: the running platform's
    // procedure handles the message once the window word names the platform.
    static LRESULT WindowProc(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam);

private:
    void SetActive(bool active, bool forced);
    void OnActivateApp(bool active);
    void OnWindowPosChanging(WINDOWPOS& pos);
    void OnWindowPosChanged(const WINDOWPOS& pos);
    void PauseSound(bool paused);

    TPlatformImpl& mPlatform;
    TWindowState& mState;
    IWindowSystem& mWindows;
};
