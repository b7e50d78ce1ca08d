#include "host/net/LinuxPortalHost.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsConnectedUnixStream(int fd)
{
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode))
        return false;
    int value = 0;
    socklen_t length = sizeof value;
    if (getsockopt(fd, SOL_SOCKET, SO_DOMAIN, &value, &length) != 0 || value != AF_UNIX)
        return false;
    length = sizeof value;
    if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &value, &length) != 0 || value != SOCK_STREAM)
        return false;
    sockaddr_storage peer{};
    socklen_t peerLength = sizeof peer;
    return getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0;
}

// Compacts a buffer once its consumed front grows past its live part.
void DropConsumed(std::string& buffer, size_t& start)
{
    if (start == buffer.size()) {
        buffer.clear();
        start = 0;
    } else if (start > 4096 && start > buffer.size() / 2) {
        buffer.erase(0, start);
        start = 0;
    }
}

}  // namespace

std::unique_ptr<TLinuxPortalHost> TLinuxPortalHost::Open(uint64_t descriptor)
{
    if (descriptor > uint64_t(INT_MAX))
        return nullptr;
    const int fd = static_cast<int>(descriptor);
    if (!IsConnectedUnixStream(fd))
        return nullptr;
    // Programs the game starts (a browser) must not inherit the link.
    fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
    return std::unique_ptr<TLinuxPortalHost>(new TLinuxPortalHost(fd));
}

TLinuxPortalHost::~TLinuxPortalHost() { close(mFd); }

bool TLinuxPortalHost::Post(std::span<const THostFrame> frames)
{
    if (!IsAlive())
        return false;
    const size_t limit = kQueueFrames * kHostFrameBytes, adding = frames.size() * kHostFrameBytes;
    if (frames.size() > kQueueFrames || mOutgoing.size() - mOutgoingStart > limit - adding)
        return false;  // IsAlive has just flushed what the socket takes
    for (const THostFrame& frame : frames) {
        uint8_t bytes[kHostFrameBytes];
        EncodeHostFrame(frame, bytes);
        mOutgoing.append(reinterpret_cast<const char*>(bytes), kHostFrameBytes);
    }
    Flush();
    return !mGone;
}

void TLinuxPortalHost::Flush()
{
    while (!mGone && mOutgoingStart < mOutgoing.size()) {
        const ssize_t sent = send(mFd, mOutgoing.data() + mOutgoingStart, mOutgoing.size() - mOutgoingStart,
                                  MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent > 0) {
            mOutgoingStart += size_t(sent);
        } else if (sent < 0 && errno == EINTR) {
            continue;
        } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {
            mGone = true;
        }
    }
    if (mGone) {
        mOutgoing.clear();
        mOutgoingStart = 0;
    }
    DropConsumed(mOutgoing, mOutgoingStart);
}

bool TLinuxPortalHost::IsAlive()
{
    if (mGone)
        return false;
    pollfd entry{mFd, POLLIN, 0};
    if (poll(&entry, 1, 0) > 0 && (entry.revents & (POLLHUP | POLLERR | POLLNVAL)))
        mGone = true;
    else
        Flush();
    return !mGone;
}

// One read at a time, and only when no whole frame is waiting, so a host
// that floods the link cannot make the buffer grow.
void TLinuxPortalHost::ReadAvailable()
{
    char chunk[4096];
    ssize_t got;
    do
        got = recv(mFd, chunk, sizeof chunk, MSG_DONTWAIT);
    while (got < 0 && errno == EINTR);
    if (got > 0)
        mIncoming.append(chunk, size_t(got));
    else if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
        mGone = true;  // the host closed its end, or the link broke
}

bool TLinuxPortalHost::Receive(THostFrame& frame)
{
    if (mIncoming.size() - mIncomingStart < kHostFrameBytes) {
        // Also after a hang-up: what the host sent before it left is kept.
        Flush();
        ReadAvailable();
        if (mIncoming.size() - mIncomingStart < kHostFrameBytes)
            return false;
    }
    frame = DecodeHostFrame(reinterpret_cast<const uint8_t*>(mIncoming.data() + mIncomingStart));
    mIncomingStart += kHostFrameBytes;
    DropConsumed(mIncoming, mIncomingStart);
    return true;
}
