#pragma once
// What the main window's procedure learns and the event pump reports: the
// activation flags, the changes waiting to become events, and the mouse
// tracking both share. The platform owns it.

#include <cstdint>

struct TWindowState {
    // The platform's activation flag, and a change not reported yet (two
    // changes before the next event cancel out).
    bool active = true;
    bool activationPending = false;
    // The application's activation as the window system told it last, and
    // whether that waits to be reported.
    bool windowActivation = true;
    bool windowActivationPending = false;
    bool minimised = false;
    // Deactivated because its position hid the window: shown, it is active again.
    bool deactivatedByPosition = false;

    // Events waiting for the pump.
    bool displayRecreated = false;
    bool paintPending = false;
    bool closePending = false;
    bool mouseLeftPending = false;

    // A click activated the window, and when.
    bool mouseActivation = false;
    uint32_t mouseActivationTime = 0;
    // The system's hover and leave tracking are armed.
    bool hoverArmed = false;
    bool leaveArmed = false;

    // The window counts as active: the platform's flag, and while a window
    // activation waits to be reported, its value too.
    bool IsWindowActive() const { return active && (!windowActivationPending || windowActivation); }
};
