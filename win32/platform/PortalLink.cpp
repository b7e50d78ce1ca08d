#include "win32/platform/PortalLink.h"

#include "win32/platform/PlatformImpl.h"

bool TPortalLink::HostExists()
{
    return mPlatform.HostExists();
}

void TPortalLink::PostToHost(uint32_t message, const std::vector<THostCommandPiece>& pieces)
{
    mPlatform.PostToHost(HostCommandFrames(message, pieces));
}

uint32_t TPortalLink::GetTickCount()
{
    return mPlatform.Host().clock->GetTime();
}

bool TPortalLink::IsExternalHostMode()
{
    return mPlatform.GetOptions().externalHost;
}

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
