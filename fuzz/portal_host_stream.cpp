// Arbitrary bytes from a hosting portal's program, read through the socket
// link the game uses: every whole 12-byte frame comes out once, in order,
// nothing more, and the host's side of the protocol rebuilds its texts from
// any frames without fault.
#include "host/net/HostCommandAssembler.h"
#include "host/net/LinuxPortalHost.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0)
        return 0;
    for (size_t sent = 0; sent < size;) {
        const ssize_t put = send(fds[1], data + sent, size - sent, MSG_NOSIGNAL);
        if (put <= 0)
            std::abort();
        sent += size_t(put);
    }
    close(fds[1]);
    auto link = TLinuxPortalHost::Open(uint64_t(fds[0]));
    if (!link)
        std::abort();
    THostCommandAssembler assembler;
    std::string command;
    THostFrame frame;
    size_t frames = 0;
    while (link->Receive(frame)) {
        if (!(frame == DecodeHostFrame(data + frames * kHostFrameBytes)))
            std::abort();
        assembler.Add(frame, command);
        ++frames;
    }
    if (frames != size / kHostFrameBytes || link->IsAlive())
        std::abort();
    return 0;
}
