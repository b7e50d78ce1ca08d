/*
 * Sorts the main window's messages into flags of the shared window state and calls on the platform
 * and its display. The static WindowProc finds the running platform and hands the message to
 * HandleMessage. WM_SIZE goes straight to SetActive, while WM_ACTIVATEAPP goes through
 * OnActivateApp, which also records the window's own activation. A window that moves out of sight
 * or comes back reaches OnActivateApp too, by way of OnWindowPosChanged.
 */
#include "win32/platform/MainWindowProcedure.h"

#include "core/runtime/GameState.h"
#include "win32/platform/CloseListeners.h"
#include "win32/platform/PlatformImpl.h"

TMainWindowProcedure::TMainWindowProcedure(TPlatformImpl& platform, TWindowState& state)
    : mPlatform(platform), mState(state), mWindows(platform.GetWindowSystem())
{}

LRESULT TMainWindowProcedure::WindowProc(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam)
{
    TPlatform* platform = TPlatform::GetInstance();
    // The cast gives null for a platform with another implementation. There is then no window
    // system to ask for default handling, so the answer is 0.
    auto* impl = platform ? dynamic_cast<TPlatformImpl*>(&platform->GetImpl()) : nullptr;
    if (!impl)
        return 0;
    // Until the window word names the platform (and after shutdown cleared
    // it) the window gets the default handling only.
    IWindowSystem& windows = impl->GetWindowSystem();
    // CreateMainWindow sets the word after the window exists, so messages sent during its creation
    // take this path.
    if (windows.GetWindowWord(window, 0) != reinterpret_cast<std::uintptr_t>(platform))
        return windows.DefWindowProc(window, message, wParam, lParam);
    return impl->GetWindowProcedure().HandleMessage(window, message, wParam, lParam);
}

LRESULT TMainWindowProcedure::HandleMessage(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam)
{
    IPlatformDisplay* display = mPlatform.GetDisplay();
    switch (message) {
    case WM_DESTROY:
        mWindows.PostQuitMessage(0);
        return 0;
    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED)
            SetActive(false, true);
        else if (wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED || wParam == SIZE_MAXSHOW)
            SetActive(true, true);
        return 0;
    case WM_PAINT:
        mPlatform.InvalidateWindowTree();
        mState.paintPending = true;
        // The default handling validates the window's update region. Without it Windows would go
        // on sending WM_PAINT.
        return mWindows.DefWindowProc(window, message, wParam, lParam);
    case WM_CLOSE:
        NotifyCloseListeners();
        mState.closePending = true;
        // The message stops here because the default handling of WM_CLOSE would destroy the window
        // at once.
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_ACTIVATEAPP:
        OnActivateApp(wParam != 0);
        return 0;
    case WM_SETCURSOR:
        // The low word is the hit-test code. Outside the client area the default handling picks
        // the cursor.
        if (LowWord(static_cast<std::uintptr_t>(lParam)) == HTCLIENT && display &&
            display->ApplyCursor(mPlatform.IsSystemCursorShown()))
            return 1;
        return mWindows.DefWindowProc(window, message, wParam, lParam);
    case WM_MOUSEACTIVATE:
        if (!mPlatform.GetOptions().embedded) {
            mState.mouseActivation = true;
            mState.mouseActivationTime = mPlatform.GetTimer();
        }
        return mWindows.DefWindowProc(window, message, wParam, lParam);
    case WM_WINDOWPOSCHANGING:
        if (lParam)
            OnWindowPosChanging(*reinterpret_cast<WINDOWPOS*>(lParam));
        return mWindows.DefWindowProc(window, message, wParam, lParam);
    case WM_WINDOWPOSCHANGED:
        if (lParam)
            OnWindowPosChanged(*reinterpret_cast<const WINDOWPOS*>(lParam));
        return 0;
    case WM_DISPLAYCHANGE:
        if (!mState.active && display)
            display->RecordDesktopMode();
        return mWindows.DefWindowProc(window, message, wParam, lParam);
    case WM_NCHITTEST: {
        LRESULT hit = mWindows.DefWindowProc(window, message, wParam, lParam);
        return hit == 4 || (hit >= 9 && hit <= 18) ? 0 : hit;
    }
    case WM_MOUSEMOVE:
        if (display) {
            display->OnWindowMoved();
            int x = LParamX(lParam), y = LParamY(lParam);
            // Changes x and y in place, as the mouse image is placed in game coordinates: at scale
            // 2, (200, 100) becomes (100, 50).
            mPlatform.WindowToGame(x, y);
            display->UpdateMouseImage(x, y);
        }
        if (!mPlatform.IsCursorThreadRunning())
            mPlatform.InvalidateWindowTree();
        return mWindows.DefWindowProc(window, message, wParam, lParam);
    case WM_MOUSELEAVE:
        // In relative mode the pointer belongs at the centre, so it is put back there and no leave
        // is reported.
        if (mPlatform.GetMouseMode() == TPlatform::kMouseRelative) {
            mPlatform.WarpMouseToCentre();
        } else {
            if (display)
                display->InvalidateMouseImage();
            mState.mouseLeftPending = true;
        }
        // Windows ends its mouse tracking once it has sent WM_MOUSELEAVE, so neither flag may stay
        // set.
        mState.hoverArmed = false;
        mState.leaveArmed = false;
        return 0;
    case WM_INITMENUPOPUP:
        mWindows.EnableSystemMenuItem(window, SC_SIZE, MF_BYCOMMAND | MF_GRAYED_DISABLED);
        return 0;
    case WM_TIMER:
        // The display's timer comes at least every 250 ms, in the background too.
        mPlatform.WatchDataFolder();
        return 0;
    case WM_HOST_FULLSCREEN:
        if (TGameState* state = TGameState::GetInstance())
            state->SetStateInt("windowmessage", static_cast<int>(static_cast<uint32_t>(wParam)));
        return 1;
    case WM_HOST_PASSTHROUGH:
        mPlatform.GetPortalLink().SendToHost(message, wParam, lParam);
        return 1;
    case WM_HOST_IGNORED:
        return 1;
    default:
        return mWindows.DefWindowProc(window, message, wParam, lParam);
    }
}

void TMainWindowProcedure::PauseSound(bool paused)
{
    if (TSoundManager* sound = mPlatform.GetSoundManager())
        sound->SetActive(!paused);
}

void TMainWindowProcedure::SetActive(bool active, bool forced)
{
    // A repeated state must stop here: the pending flag below is toggled, so a second pass would
    // cancel a change not yet reported.
    if (active == mState.active)
        return;
    PauseSound(!active);
    IPlatformDisplay* display = mPlatform.GetDisplay();
    if (display && display->IsFullScreen() && !forced)
        return;
    // Two changes before the next event cancel out.
    mState.activationPending = !mState.activationPending;
    mState.active = active;
}

void TMainWindowProcedure::OnActivateApp(bool active)
{
    // Compared with windowActivation rather than active, since WM_SIZE can change active alone.
    if (active == mState.windowActivation)
        return;
    SetActive(active, true);
    mState.windowActivation = active;
    mState.windowActivationPending = true;
    // SetActive returns early when WM_SIZE has already changed the active state, so the sound is
    // set here as well.
    PauseSound(!active);
    IPlatformDisplay* display = mPlatform.GetDisplay();
    if (!active && display && display->IsFullScreen())
        mState.minimised = true;
    else if (active)
        mState.minimised = false;
}

void TMainWindowProcedure::OnWindowPosChanging(WINDOWPOS& pos)
{
    // With SWP_NOSIZE Windows ignores cx and cy, so there is no size to correct.
    bool sizing = (pos.flags & SWP_NOSIZE) == 0;
    int width = 0, height = 0;
    bool fullScreen = false;
    if (IPlatformDisplay* display = mPlatform.GetDisplay())
        display->GetDisplayMode(width, height, fullScreen);
    const TRunOptions& options = mPlatform.GetOptions();
    if (options.embedded || options.externalHost || !sizing || fullScreen)
        return;
    if (mPlatform.GetExternalParent() && !options.embeddedTest)
        return;
    // Adds the borders so that the client area matches the display mode: 800 x 600 with frames of
    // 4 and a caption of 19 gives 808 x 627.
    pos.cx = width + 2 * mWindows.GetSystemMetrics(SM_CXFRAME);
    pos.cy = height + 2 * mWindows.GetSystemMetrics(SM_CYFRAME) + mWindows.GetSystemMetrics(SM_CYCAPTION);
}

void TMainWindowProcedure::OnWindowPosChanged(const WINDOWPOS& pos)
{
    // Windows parks a minimised window at -32000, -32000. A window at x = -1920, on a monitor to
    // the left, still counts as visible.
    bool hidden = pos.cx == 0 || pos.cy == 0 || pos.x < -10000 || pos.y < -10000;
    if (hidden) {
        // The flag is set only if this move took the activation away, so a window hidden while
        // inactive comes back inactive.
        if (mState.windowActivation) {
            mState.deactivatedByPosition = true;
            OnActivateApp(false);
        }
        mState.minimised = true;
        return;
    }
    mState.minimised = false;
    if (mState.deactivatedByPosition) {
        mState.deactivatedByPosition = false;
        OnActivateApp(true);
    }
}
