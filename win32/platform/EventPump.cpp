/*
 * Turns window messages and the flags in TWindowState into one event per call. GetEvent asks its
 * sources in a fixed order and returns at the first with something to report; a pending flag is
 * cleared as it is taken, and the others wait for later calls. An ordinary message is translated
 * only when no flag is pending, and is then dispatched to the window procedure. An empty queue
 * leads to the idle work and a wait for input.
 */
#include "win32/platform/EventPump.h"

#include <algorithm>

#include "core/base/Log.h"
#include "core/runtime/GameState.h"
#include "win32/platform/KeyTranslation.h"
#include "win32/platform/PlatformImpl.h"
#include "win32/platform/WindowManagerLink.h"

TEventPump::TEventPump(TPlatformImpl& platform, TWindowState& state)
    : mPlatform(platform), mState(state), mWindows(platform.GetWindowSystem())
{}

// The host's frames are taken before each look at the queue, so the pause loop and the check for
// WM_QUIT alone take them too.
bool TEventPump::PeekMessage(TMsg& msg, uint32_t filterMin, uint32_t filterMax)
{
    mPlatform.GetPortalLink().TakeHostFrames();
    return mWindows.PeekMessage(msg, 0, filterMin, filterMax, true);
}

void TEventPump::DispatchMessage(const TMsg& msg)
{
    mWindows.TranslateMessage(msg);
    mWindows.DispatchMessage(msg);
}

// The result is true on every path, even when the event holds nothing to handle; a quit is told by
// the event's type.
bool TEventPump::GetEvent(TPlatformEvent& event)
{
    event = TPlatformEvent{};
    TGameState* state = TGameState::GetInstance();
    TPortalLink& host = mPlatform.GetPortalLink();
    if (host.HostVanishedQuits()) {
        event.type = TPlatformEvent::Quit;
        return true;
    }
    // The flag is set before the wait, so this happens once. The wait is made even without a game
    // state to tell.
    if (!mFirstEventDone) {
        mFirstEventDone = true;
        if (state)
            state->SetState("loadbroadcast", "0");
        WaitReadingInput(kFirstEventWaitMs);
        if (state)
            state->SetState("sessionready", "0");
    }
    TMsg msg;
    // The call does not return while the game is paused. Messages are dispatched but not
    // translated, so input that arrives meanwhile makes no event; only a quit or a vanished host
    // leaves the loop early. Flags set meanwhile are reported afterwards.
    while (state && state->QueryPauseGame()) {
        if (host.HostVanishedQuits()) {
            event.type = TPlatformEvent::Quit;
            return true;
        }
        mPlatform.Sleep(1);
        if (PeekMessage(msg)) {
            if (msg.message == WM_QUIT) {
                event.type = TPlatformEvent::Quit;
                return true;
            }
            DispatchMessage(msg);
        }
    }
    IPlatformDisplay* display = mPlatform.GetDisplay();
    // The value is read now, not when the flag was set, so several changes between two calls are
    // reported as one, with the latest state.
    if (mState.activationPending) {
        mState.activationPending = false;
        if (!mState.active && display)
            display->ClearLoopState();
        ReportActivation(event, mState.active);
        return true;
    }
    bool ready = !display || display->IsReady();
    // The filter takes WM_QUIT alone, so other messages keep their place in the queue while the
    // display is not ready.
    if (!ready && PeekMessage(msg, WM_QUIT, WM_QUIT)) {
        event.type = TPlatformEvent::Quit;
        return true;
    }
    // Not ready implies that a display exists, hence no null check. A minimised or inactive window
    // goes on to the steps below, so its messages are still handled.
    if (!ready && !mState.minimised && mState.active) {
        display->Restore();
        return true;  // nothing to handle
    }
    if (mState.displayRecreated) {
        mState.displayRecreated = false;
        event.type = TPlatformEvent::DisplayRecreated;
        return true;
    }
    if (mState.paintPending) {
        mState.paintPending = false;
        event.type = TPlatformEvent::Paint;
        // An active window was already dealt with above; this restores the display for one that is
        // visible but inactive and has to be painted.
        if (display && !display->IsReady() && !mState.minimised)
            display->Restore();
        return true;
    }
    if (mState.windowActivationPending) {
        mState.windowActivationPending = false;
        ReportActivation(event, mState.windowActivation);
        return true;
    }
    if (mState.closePending) {
        mState.closePending = false;
        StopWindowManagerMovie(mPlatform.GetWindowManager());
        event.type = TPlatformEvent::CloseRequested;
        return true;
    }
    if (mState.mouseLeftPending) {
        mState.mouseLeftPending = false;
        event.type = TPlatformEvent::MouseLeft;
        MouseInGame(event.x, event.y);
        return true;
    }
    if (!PeekMessage(msg)) {
        RunIdleWork();
        event.type = TPlatformEvent::Idle;
        // Input wakes the wait at once; otherwise the windows have nothing
        // to do before their next pass.
        mWindows.WaitMessage(WindowManagerWait(mPlatform.GetWindowManager()));
        return true;
    }
    // Translation comes before dispatch, so it sees the window state as it was before the window
    // procedure handled this message.
    TranslateToEvent(msg, event);
    if (msg.message == WM_QUIT)
        return true;
    // In an embedded window the game gets its right button event, but the message is not
    // dispatched: the default handling of a right button release sends WM_CONTEXTMENU.
    bool embeddedRightButton = mPlatform.GetOptions().embedded && msg.hwnd == mPlatform.GetMainWindow() &&
                               (msg.message == WM_RBUTTONDOWN || msg.message == WM_RBUTTONUP);
    if (!embeddedRightButton)
        DispatchMessage(msg);
    return true;
}

void TEventPump::WaitReadingInput(uint32_t milliseconds)
{
    // Against the clock, so that the steps' overshoots do not add up.
    constexpr uint32_t kStepMs = 10;
    const uint32_t start = mPlatform.GetTimer();
    // The window's surface for the first frame is made within the wait
    // rather than after it, so the first frame only fills it.
    mWindows.PrepareWindowSurface(mPlatform.GetMainWindow());
    // The unsigned difference stays right when the timer wraps: a start of 0xFFFFFFF0 and a
    // reading of 0x10 give 32 ms.
    for (uint32_t waited = mPlatform.GetTimer() - start; waited < milliseconds; waited = mPlatform.GetTimer() - start) {
        // The last step is cut to what is left: with 496 of 500 ms gone it asks for 4 ms, not 10.
        mPlatform.Sleep(std::min(kStepMs, milliseconds - waited));
        mWindows.ReadInput();
    }
}

void TEventPump::ReportActivation(TPlatformEvent& event, bool active)
{
    // A movie does not outlive the game's loss of the front.
    if (!active)
        StopWindowManagerMovie(mPlatform.GetWindowManager());
    event.type = TPlatformEvent::ActivationChanged;
    event.param = active ? 1 : 0;
}

void TEventPump::RunIdleWork()
{
    IPlatformDisplay* display = mPlatform.GetDisplay();
    // GetEvent has already taken activationPending in this call, but looking at the queue also
    // delivers sent messages to the window procedure, which can set it again. The window is not
    // raised while such a change is unreported.
    if (display && display->IsFullScreen() && mState.active && !mState.activationPending)
        KeepOnTop();
    if (TSoundManager* sound = mPlatform.GetSoundManager())
        sound->Update();
    mPlatform.GetTaskList().Run(0);
}

void TEventPump::KeepOnTop()
{
    // There is nothing to raise while minimised; the sleep slows the idle passes instead.
    if (mState.minimised) {
        mPlatform.Sleep(50);
        return;
    }
    const HWND main = mPlatform.GetMainWindow();
    // This check and the next only write to the log; SetTopMost is called whatever they find.
    if (!(mWindows.GetExStyle(main) & WS_EX_TOPMOST))
        TraceLog("Window does NOT have topmost style");
    if (!mWindows.BringWindowToTop(main))
        TraceLog("Error using BringWindowToTop: %x", mWindows.GetLastError());
    mWindows.SetTopMost(main);
}

void TEventPump::TranslateToEvent(const TMsg& msg, TPlatformEvent& event)
{
    // Messages without a case below keep this type, and GetEvent still dispatches them.
    event.type = TPlatformEvent::Nothing;
    switch (msg.message) {
    case WM_QUIT:
        event.type = TPlatformEvent::Quit;
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_XBUTTONDOWN:
    case WM_XBUTTONUP:
    case WM_MOUSEWHEEL:
        TranslateButton(msg, event);
        break;
    case WM_MOUSEMOVE:
        TranslateMouseMove(msg, event);
        break;
    case WM_CAPTURECHANGED:
        // lParam names the window gaining the capture. When that is the main window itself, the
        // mouse has not left.
        if (static_cast<HWND>(msg.lParam) != mPlatform.GetMainWindow())
            event.type = TPlatformEvent::MouseLeft;
        break;
    case WM_MOUSEHOVER:
        // The system ends hover tracking once it reported; the next move re-arms it.
        mState.hoverArmed = false;
        event.type = TPlatformEvent::MouseHover;
        MouseInGame(event.x, event.y);
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        TranslateKeyDown(msg, event);
        break;
    case WM_KEYUP:
        event.type = TPlatformEvent::KeyUp;
        event.param = TranslateVirtualKey(static_cast<uint32_t>(msg.wParam));
        event.modifiers = KeyModifiers(msg.lParam);
        break;
    case WM_CHAR:
        TranslateCharacter(msg, event);
        break;
    default:
        break;
    }
}

void TEventPump::MouseInGame(int& x, int& y)
{
    int gx = 0, gy = 0;
    // Without a display the point is 0, 0.
    if (IPlatformDisplay* display = mPlatform.GetDisplay())
        display->GetMousePosition(gx, gy);
    x = static_cast<int16_t>(gx);
    y = static_cast<int16_t>(gy);
}

// Both early returns leave the event as Nothing and come before the focus and capture calls, so a
// dropped button changes neither.
void TEventPump::TranslateButton(const TMsg& msg, TPlatformEvent& event)
{
    uint32_t m = msg.message;
    bool down = m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN || m == WM_XBUTTONDOWN;
    bool up = m == WM_LBUTTONUP || m == WM_RBUTTONUP || m == WM_MBUTTONUP || m == WM_XBUTTONUP;
    TWindowManager* manager = mPlatform.GetWindowManager();
    if (mState.mouseActivation && !IsWindowManagerBusy(manager)) {
        // The release ends the dropping but is itself still tested against the time. With
        // activation at 1000 ms, a press at 1005 and its release at 1100 are dropped, and a new
        // press at 1200 counts. Without a release, a press from 1400 on counts.
        if (up)
            mState.mouseActivation = false;
        if (mPlatform.GetTimer() - mState.mouseActivationTime < kActivationClickDropMs)
            return;  // the click that activated the window
    }
    if (IsWindowManagerInputBlocked(manager))
        return;
    const HWND main = mPlatform.GetMainWindow();
    if (down) {
        // A click does not by itself give a child window the keyboard focus, so under an external
        // parent the window asks for it.
        if (mPlatform.GetExternalParent())
            mWindows.SetFocus(main);
        // With the capture held, the release reaches this window even when the pointer has left
        // it. The wheel is neither press nor release and leaves the capture alone.
        mWindows.SetCapture(main);
    } else if (up) {
        mWindows.ReleaseCapture();
    }
    // The low word holds the keys as they were when the message was made, which may differ from
    // the keyboard now. The high word holds the extra button or the wheel's turn.
    uint32_t keys = LowWord(msg.wParam);
    uint32_t modifiers = 0;
    if (keys & MK_SHIFT)
        modifiers |= TPlatformEvent::Shift;
    if (keys & MK_CONTROL)
        modifiers |= TPlatformEvent::Control;
    // A press or release acts where it happened: the pointer may be far on
    // by the time a busy frame lets the game read it. The wheel's message
    // holds a screen point, and a relative mouse holds no point at all.
    if (m == WM_MOUSEWHEEL || mPlatform.GetMouseMode() == TPlatform::kMouseRelative) {
        MouseInGame(event.x, event.y);
    } else {
        int gx = LParamX(msg.lParam), gy = LParamY(msg.lParam);
        mPlatform.WindowToGame(gx, gy);
        event.x = static_cast<int16_t>(gx);
        event.y = static_cast<int16_t>(gy);
    }
    auto other = [&](uint32_t param, uint32_t mods) {
        event.type = TPlatformEvent::OtherButton;
        event.param = param;
        event.modifiers = mods;
    };
    switch (m) {
    case WM_LBUTTONDOWN:
        event.type = TPlatformEvent::LeftButtonDown;
        event.modifiers = modifiers;
        break;
    case WM_LBUTTONUP:
        event.type = TPlatformEvent::LeftButtonUp;
        break;
    case WM_RBUTTONUP:
        other(TPlatformEvent::RightUp, 0);
        break;
    case WM_RBUTTONDOWN:
        other(TPlatformEvent::RightDown, modifiers);
        break;
    case WM_MBUTTONUP:
        other(TPlatformEvent::MiddleUp, 0);
        break;
    case WM_MBUTTONDOWN:
        other(TPlatformEvent::MiddleDown, modifiers);
        break;
    case WM_XBUTTONDOWN:
        other(HighWord(msg.wParam) == XBUTTON2 ? TPlatformEvent::Extra2Down : TPlatformEvent::Extra1Down, 0);
        break;
    case WM_MOUSEWHEEL: {
        // The turn is signed: a high word of 0xFF88 becomes -120 and means back, where unsigned it
        // would be 65416 and mean forward. Only the direction is reported, not the amount.
        auto delta = static_cast<int16_t>(HighWord(msg.wParam));
        other(delta > 0 ? TPlatformEvent::WheelForward : TPlatformEvent::WheelBack, modifiers);
        break;
    }
    default:  // the extra buttons' release
        event.x = event.y = 0;
        break;
    }
}

void TEventPump::TranslateMouseMove(const TMsg& msg, TPlatformEvent& event)
{
    int gx = LParamX(msg.lParam), gy = LParamY(msg.lParam);
    mPlatform.WindowToGame(gx, gy);
    if (mPlatform.GetMouseMode() == TPlatform::kMouseRelative) {
        int centreX = 0, centreY = 0;
        mPlatform.GetMouseCentre(centreX, centreY);
        int dx = gx - centreX, dy = gy - centreY;
        // Warping the pointer can cause a move message of its own, whose offset from the centre is
        // zero. Skipping it avoids an empty event and another warp. With the centre at 400, 300, a
        // pointer at 412, 297 reports 12, -3.
        if (dx != 0 || dy != 0) {
            event.type = TPlatformEvent::MouseMove;
            event.x = static_cast<int16_t>(dx);
            event.y = static_cast<int16_t>(dy);
            mPlatform.WarpMouseToCentre();
        }
    } else {
        event.type = TPlatformEvent::MouseMove;
        event.x = static_cast<int16_t>(gx);
        event.y = static_cast<int16_t>(gy);
    }
    const HWND main = mPlatform.GetMainWindow();
    // A tracking request is good for one report. The two flags keep a run of moves from asking
    // again while a request is outstanding.
    if (!mState.hoverArmed) {
        mWindows.TrackMouseEvent(main, TME_HOVER, HOVER_DEFAULT_MS);
        mState.hoverArmed = true;
    }
    if (!mState.leaveArmed) {
        mWindows.TrackMouseEvent(main, TME_LEAVE, 0);
        mState.leaveArmed = true;
    }
}

uint32_t TEventPump::KeyModifiers(LPARAM keyData)
{
    uint32_t modifiers = 0;
    // A negative result means that the key is down; the low bit, which tells a toggled key, is
    // ignored.
    if (mWindows.GetKeyState(VK_CONTROL) < 0)
        modifiers |= TPlatformEvent::Control;
    if (mWindows.GetKeyState(VK_SHIFT) < 0)
        modifiers |= TPlatformEvent::Shift;
    if (static_cast<uint32_t>(keyData) & KF_EXTENDED_BIT)
        modifiers |= TPlatformEvent::Extended;
    return modifiers;
}

void TEventPump::TranslateKeyDown(const TMsg& msg, TPlatformEvent& event)
{
    auto key = static_cast<uint32_t>(msg.wParam);
    uint32_t modifiers = KeyModifiers(msg.lParam);
    // Extended is masked out because the separate Insert key carries it and the keypad's does not.
    // Shift+Insert passes from either, while Insert alone, or with Control as well, gives no
    // event.
    if (key == VK_INSERT && (modifiers & ~TPlatformEvent::Extended) != TPlatformEvent::Shift)
        return;  // Insert counts only with Shift (paste)
    // WM_SYSKEYDOWN alone does not prove Alt, as F10 sends it too; the bit in lParam decides.
    bool alt = msg.message == WM_SYSKEYDOWN && (static_cast<uint32_t>(msg.lParam) & KF_ALTDOWN_BIT);
    if (alt && key == VK_RETURN) {
        // Alt+Enter is swallowed even where the mode may not be toggled, so the game gets no key
        // event for it.
        if (!mPlatform.IsEmbeddedWithoutHost())
            ToggleWindowMode(event);
        return;
    }
    if (alt && key == VK_F1) {
        // The renderer's debug overlay; the key itself is not reported.
        if (IPlatformDisplay* display = mPlatform.GetDisplay())
            display->ToggleDebugOverlay();
        return;
    }
    event.type = TPlatformEvent::KeyDown;
    event.modifiers = modifiers;
    if (alt) {
        // With Alt the param is the raw virtual key, otherwise the translated one, so a receiver
        // must look at the Alt modifier before reading it.
        event.param = key;
        event.modifiers |= TPlatformEvent::Alt;
    } else {
        event.param = TranslateVirtualKey(key);
    }
}

void TEventPump::ToggleWindowMode(TPlatformEvent& event)
{
    // The mode is read back after the switch: param tells the mode now in force, modifiers the one
    // asked for. A switch to full screen that does not take effect gives param 0 and modifiers 1.
    bool requested = !mPlatform.IsFullScreen();
    mPlatform.SetFullScreen(requested);
    event.type = TPlatformEvent::WindowModeToggled;
    event.param = mPlatform.IsFullScreen() ? 1 : 0;
    event.modifiers = requested ? 1 : 0;
}

void TEventPump::TranslateCharacter(const TMsg& msg, TPlatformEvent& event)
{
    auto c = static_cast<uint32_t>(msg.wParam);
    if (!mPlatform.IsWide()) {
        event.type = TPlatformEvent::Character;
        event.param = c;
        return;
    }
    // Characters beyond 0xFFFF come as two messages. The first half gives no event and is kept in
    // the member until a later call brings the second.
    if (c >= 0xD800 && c <= 0xDBFF) {
        mHighSurrogate = c;
        return;
    }
    if (c >= 0xDC00 && c <= 0xDFFF) {
        // A second half without a first stands for no character and is dropped.
        if (!mHighSurrogate)
            return;
        // For 0xD83D and then 0xDE00 this is 0x3D * 0x400 + 0x200 + 0x10000 = 0x1F600.
        c = (mHighSurrogate - 0xD800) * 0x400 + (c - 0xDC00) + 0x10000;
        mHighSurrogate = 0;
    }
    event.type = TPlatformEvent::UnicodeCharacter;
    event.param = c;
}
