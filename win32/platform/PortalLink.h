#pragma once
// The platform's link to the host that embeds the game: a parent window the
// main window lives in, or the hosting portal's socket link (the number
// after "-wnd="), with which the game window stays top-level. The portal
// handler posts its commands through it, what the link brings becomes
// messages of the main window, and a hold shows the standard arrow until
// the game's own cursor comes back; ticks come from the host clock.

#include "core/online/PortalHostLink.h"
#include "host/net/PortalHost.h"
#include "host/window/WindowSystem.h"

#include <memory>
#include <span>

class TPlatformImpl;

class TPortalLink : public IPortalHostLink {
public:
    explicit TPortalLink(TPlatformImpl& platform) : mPlatform(platform) {}

    // 0: none.
    void SetParentWindow(HWND parent) { mParent = parent; }
    HWND GetParentWindow() const { return mParent; }
    void SetPortalHost(std::unique_ptr<IPortalHost> host) { mPortalHost = std::move(host); }

    // A host (window or link) was given and is still there.
    bool HostExists() override;
    void PostToHost(uint32_t message, const std::vector<THostCommandPiece>& pieces) override;
    uint32_t GetTickCount() override;
    bool IsExternalHostMode() override;
    void ReleaseMouseCapture() override;
    void ShowHoldCursor() override;
    void RestoreGameCursor() override;

    // The frames of one command, never waiting: the link takes all or none,
    // a host window those before the first it refuses (logged). Nothing
    // happens without a host.
    void PostFrames(std::span<const THostFrame> frames);
    // A message the window procedure passes on to the host.
    void SendToHost(uint32_t message, WPARAM wParam, LPARAM lParam);
    // What the link brought becomes messages of the main window.
    void TakeHostFrames();
    // In Zylom and external-host mode the game ends with its host.
    bool HostVanishedQuits();

private:
    TPlatformImpl& mPlatform;
    HWND mParent = 0;
    std::unique_ptr<IPortalHost> mPortalHost;
};
