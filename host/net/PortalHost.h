#pragma once
// The hosting portal's window as the game reaches it: messages posted to it,
// messages it sends, and whether it still exists. Backends: TLinuxPortalHost
// (a connected Unix stream socket) and TFakePortalHost (scripted, records).

#include "host/net/HostFrame.h"

#include <span>

class IPortalHost {
public:
    virtual ~IPortalHost() = default;

    // Never blocks. The frames of one message travel together: all of them
    // are queued, or none (false) when the host is gone or the queue cannot
    // take them all, so the host never sees half a command.
    virtual bool Post(std::span<const THostFrame> frames) = 0;
    bool Post(const THostFrame& frame) { return Post(std::span<const THostFrame>(&frame, 1)); }
    // The host window exists: the link shows no hang-up.
    virtual bool IsAlive() = 0;
    // The next frame the host sent, in order; false when none is waiting.
    virtual bool Receive(THostFrame& frame) = 0;
};
