#pragma once
// The platform's side of the portal handler's host window: whether the host
// exists and posting to it go through the platform (a host window or the
// hosting portal's socket link), ticks come from the host clock, and a hold
// shows the standard arrow until the game's own cursor comes back.

#include "core/online/PortalHostLink.h"

class TPlatformImpl;

class TPortalLink : public IPortalHostLink {
public:
    explicit TPortalLink(TPlatformImpl& platform) : mPlatform(platform) {}

    bool HostExists() override;
    void PostToHost(uint32_t message, const std::vector<THostCommandPiece>& pieces) override;
    uint32_t GetTickCount() override;
    bool IsExternalHostMode() override;
    void ReleaseMouseCapture() override;
    void ShowHoldCursor() override;
    void RestoreGameCursor() override;

private:
    TPlatformImpl& mPlatform;
};
