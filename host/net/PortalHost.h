#pragma once
// The hosting portal's window as the game reaches it: messages posted to it,
// messages it sends, and whether it still exists. Backends: TLinuxPortalHost
// (a connected Unix stream socket) and TFakePortalHost (scripted, records).

#include "host/net/HostFrame.h"

class IPortalHost {
public:
    virtual ~IPortalHost() = default;

    // Never blocks. False when the host is gone or the frame cannot be queued.
    virtual bool Post(const THostFrame& frame) = 0;
    // The host window exists: the link shows no hang-up.
    virtual bool IsAlive() = 0;
    // The next frame the host sent, in order; false when none is waiting.
    virtual bool Receive(THostFrame& frame) = 0;
};
