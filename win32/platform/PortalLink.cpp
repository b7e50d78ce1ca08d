#include "win32/platform/PortalLink.h"

#include "core/base/Log.h"
#include "win32/platform/PlatformImpl.h"

bool TPortalLink::HostExists()
{
    if (mPortalHost)
        return mPortalHost->IsAlive();
    return mParent && mPlatform.GetWindowSystem().IsWindow(mParent);
}

void TPortalLink::PostToHost(uint32_t message, const std::vector<THostCommandPiece>& pieces)
{
    PostFrames(HostCommandFrames(message, pieces));
}

// A window takes a command frame by frame: after a refused frame the rest
// would reach the host with a gap it cannot make sense of.
void TPortalLink::PostFrames(std::span<const THostFrame> frames)
{
    if (mPortalHost) {
        mPortalHost->Post(frames);
        return;
    }
    if (!mParent)
        return;
    for (const THostFrame& frame : frames) {
        if (!mPlatform.GetWindowSystem().PostMessage(mParent, frame.message, frame.wParam, frame.lParam)) {
            TraceLog("Host window refused message %x; the rest of the command is dropped.", frame.message);
            return;
        }
    }
}

// A link cannot wait for an answer: the message is posted.
void TPortalLink::SendToHost(uint32_t message, WPARAM wParam, LPARAM lParam)
{
    if (mPortalHost)
        mPortalHost->Post(THostFrame{message, uint32_t(wParam), uint32_t(lParam)});
    else if (mParent)
        mPlatform.GetWindowSystem().SendMessage(mParent, message, wParam, lParam);
}

// Queued in order behind the main window's other messages. Only the host's
// own message numbers are taken: others carry pointers or drive the window
// itself.
void TPortalLink::TakeHostFrames()
{
    constexpr uint32_t kLastHostMessage = 0x7FFF;
    constexpr int kFramesPerPass = 64;  // a flooding host cannot starve the game
    const HWND main = mPlatform.GetMainWindow();
    THostFrame frame;
    for (int i = 0; mPortalHost && main && i < kFramesPerPass && mPortalHost->Receive(frame); ++i) {
        if (frame.message >= WM_USER && frame.message <= kLastHostMessage)
            mPlatform.GetWindowSystem().PostMessage(main, frame.message, frame.wParam, frame.lParam);
        else
            TraceLog("Host message %x ignored.", frame.message);
    }
}

bool TPortalLink::HostVanishedQuits()
{
    const TRunOptions& options = mPlatform.GetOptions();
    return (options.zylom || options.externalHost) && (mPortalHost || mParent) && !HostExists();
}

uint32_t TPortalLink::GetTickCount() { return mPlatform.Host().clock->GetTime(); }

bool TPortalLink::IsExternalHostMode() { return mPlatform.GetOptions().externalHost; }

void TPortalLink::ReleaseMouseCapture()
{
    IWindowSystem& windows = mPlatform.GetWindowSystem();
    if (windows.GetCapture())
        windows.ReleaseCapture();
}

void TPortalLink::ShowHoldCursor()
{
    mPlatform.ShowSystemCursor(false);
    if (HWND window = mPlatform.GetMainWindow())
        mPlatform.GetWindowSystem().ShowClassCursor(window, true);
}

void TPortalLink::RestoreGameCursor()
{
    mPlatform.RestoreCursors();
    mPlatform.ShowSystemCursor(true);
    if (IPlatformDisplay* display = mPlatform.GetDisplay())
        display->ApplyCursor(true);
}
