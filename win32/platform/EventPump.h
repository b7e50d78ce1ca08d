#pragma once
// The event pump: one TPlatformEvent per TPlatform::GetEvent. It waits out
// a hosting portal's hold, reports what the window procedure left in the
// window state (activation, a rebuilt display, paint, close, the mouse
// leaving) in that order, restores a display that is not ready, runs the
// idle work (the window kept on top in full screen, the sound manager, the
// per-frame tasks) when no message waits, and otherwise translates one
// window message into an event and dispatches it.

#include "core/runtime/PlatformEvent.h"
#include "host/window/WindowSystem.h"
#include "win32/platform/WindowState.h"

class TPlatformImpl;

class TEventPump {
public:
    // Button messages this soon after the click that activated the window
    // are dropped (that click, and its release), so that the click which
    // brings the window to the front does not act in the game.
    static constexpr uint32_t kActivationClickDropMs = 400;
    // The first call's wait, between "loadbroadcast" and "sessionready".
    static constexpr uint32_t kFirstEventWaitMs = 500;

    TEventPump(TPlatformImpl& platform, TWindowState& state);

    bool GetEvent(TPlatformEvent& event);

private:
    bool PeekMessage(TMsg& msg, uint32_t filterMin = 0, uint32_t filterMax = 0);
    void DispatchMessage(const TMsg& msg);
    void ReportActivation(TPlatformEvent& event, bool active);
    void RunIdleWork();
    // Makes the main window's surface ready for the first frame, then
    // sleeps out the rest of the time in short steps, the window system's
    // input read after each (none of it taken): what came meanwhile keeps
    // the time it came at, so that the focus the window gained as it was
    // shown is not taken for a click's activation when the first click
    // comes just after.
    void WaitReadingInput(uint32_t milliseconds);
    void KeepOnTop();
    void TranslateToEvent(const TMsg& msg, TPlatformEvent& event);
    void TranslateButton(const TMsg& msg, TPlatformEvent& event);
    void TranslateMouseMove(const TMsg& msg, TPlatformEvent& event);
    void TranslateKeyDown(const TMsg& msg, TPlatformEvent& event);
    void TranslateCharacter(const TMsg& msg, TPlatformEvent& event);
    void ToggleWindowMode(TPlatformEvent& event);
    uint32_t KeyModifiers(LPARAM keyData);
    void MouseInGame(int& x, int& y);

    TPlatformImpl& mPlatform;
    TWindowState& mState;
    IWindowSystem& mWindows;
    bool mFirstEventDone = false;
    uint32_t mHighSurrogate = 0;
};
