#pragma once
// The portal host over a connected Unix stream socket that the host program
// hands down (its descriptor is the number after "-wnd="). Frames go out
// through a bounded queue flushed without blocking; a post the queue cannot
// take whole is refused whole. The link counts as gone once the socket shows a hang-up or an
// error, or a send fails because the peer closed.

#include "host/net/PortalHost.h"

#include <memory>
#include <string>

class TLinuxPortalHost : public IPortalHost {
public:
    // Frames that may wait for the host to read them.
    static constexpr size_t kQueueFrames = 4096;

    // Takes over the descriptor when it is a connected Unix stream socket;
    // null (the descriptor left alone) otherwise.
    static std::unique_ptr<TLinuxPortalHost> Open(uint64_t descriptor);
    ~TLinuxPortalHost() override;
    TLinuxPortalHost(const TLinuxPortalHost&) = delete;
    TLinuxPortalHost& operator=(const TLinuxPortalHost&) = delete;

    using IPortalHost::Post;
    bool Post(std::span<const THostFrame> frames) override;
    bool IsAlive() override;
    bool Receive(THostFrame& frame) override;

private:
    explicit TLinuxPortalHost(int fd) : mFd(fd) {}
    void Flush();
    void ReadAvailable();

    int mFd;
    bool mGone = false;
    std::string mOutgoing;  // encoded frames not yet taken by the socket
    size_t mOutgoingStart = 0;
    std::string mIncoming;  // bytes read, whole frames and a partial one
    size_t mIncomingStart = 0;
};
