// The hosting portal's socket link: which descriptors it takes, the frame
// format both ways, hang-ups, and posting that never blocks and never cuts
// a command.

#include "host/net/LinuxPortalHost.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

struct TSocketPair {
    int game = -1, host = -1;
    explicit TSocketPair(int type = SOCK_STREAM)
    {
        int fds[2];
        if (socketpair(AF_UNIX, type, 0, fds) == 0) {
            game = fds[0];
            host = fds[1];
        }
    }
    ~TSocketPair()
    {
        if (game >= 0)
            close(game);
        if (host >= 0)
            close(host);
    }
};

// The game's end of the pair as a link whose socket fills after a few
// frames; the link owns the descriptor from then on.
std::unique_ptr<TLinuxPortalHost> OpenWithSmallSendBuffer(TSocketPair& pair)
{
    const int small = 4096;
    setsockopt(pair.game, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    auto link = TLinuxPortalHost::Open(uint64_t(pair.game));
    if (link)
        pair.game = -1;
    return link;
}

std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

TEST(LinuxPortalHost, TakesOnlyAConnectedUnixStreamSocket)
{
    TSocketPair stream;
    auto link = TLinuxPortalHost::Open(uint64_t(stream.game));
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->IsAlive());
    EXPECT_TRUE(fcntl(stream.game, F_GETFD) & FD_CLOEXEC);
    stream.game = -1;  // the link closes it

    TSocketPair datagrams(SOCK_DGRAM);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const int unconnected = socket(AF_UNIX, SOCK_STREAM, 0);
    const int internet = socket(AF_INET, SOCK_STREAM, 0);
    const int closedFd = dup(pipeEnds[0]);
    close(closedFd);
    const std::pair<const char*, uint64_t> refused[] = {
        {"datagram socket", uint64_t(datagrams.game)}, {"pipe", uint64_t(pipeEnds[0])},
        {"unconnected socket", uint64_t(unconnected)}, {"internet socket", uint64_t(internet)},
        {"closed descriptor", uint64_t(closedFd)},     {"beyond any descriptor", uint64_t(1) << 40},
    };
    for (auto [what, descriptor] : refused)
        EXPECT_EQ(TLinuxPortalHost::Open(descriptor), nullptr) << what;
    // A refused descriptor is left open.
    EXPECT_EQ(fcntl(pipeEnds[0], F_GETFD) >= 0, true);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    close(unconnected);
    close(internet);
}

TEST(LinuxPortalHost, FramesAreTwelveLittleEndianBytesBothWays)
{
    TSocketPair pair;
    auto link = TLinuxPortalHost::Open(uint64_t(pair.game));
    ASSERT_NE(link, nullptr);
    pair.game = -1;

    ASSERT_TRUE(link->Post(THostFrame{0x400, 0x64636261, 0x00000065}));
    char got[32];
    ASSERT_EQ(recv(pair.host, got, sizeof got, MSG_DONTWAIT), 12);
    EXPECT_EQ(std::string(got, 12), Bytes({0, 4, 0, 0, 'a', 'b', 'c', 'd', 'e', 0, 0, 0}));

    // Two frames split at odd places: nothing until a frame is whole.
    const std::string wire =
        Bytes({0, 4, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 2, 4, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 2, 3, 4});
    THostFrame frame;
    ASSERT_EQ(send(pair.host, wire.data(), 7, 0), 7);
    EXPECT_FALSE(link->Receive(frame));
    ASSERT_EQ(send(pair.host, wire.data() + 7, wire.size() - 7, 0), ssize_t(wire.size() - 7));
    ASSERT_TRUE(link->Receive(frame));
    EXPECT_EQ(frame, (THostFrame{0x400, 5, 0}));
    ASSERT_TRUE(link->Receive(frame));
    EXPECT_EQ(frame, (THostFrame{0x402, 0xffffffffu, 0x04030201}));
    EXPECT_FALSE(link->Receive(frame));
}

TEST(LinuxPortalHost, AHangUpEndsTheLinkButWhatCameBeforeIsStillRead)
{
    TSocketPair pair;
    auto link = TLinuxPortalHost::Open(uint64_t(pair.game));
    ASSERT_NE(link, nullptr);
    pair.game = -1;
    const std::string frame = Bytes({0, 4, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_EQ(send(pair.host, frame.data(), frame.size(), 0), 12);
    close(pair.host);
    pair.host = -1;

    EXPECT_FALSE(link->IsAlive());
    EXPECT_FALSE(link->Post(THostFrame{0x400, 1, 0}));
    THostFrame got;
    ASSERT_TRUE(link->Receive(got));
    EXPECT_EQ(got.wParam, 7u);
    EXPECT_FALSE(link->Receive(got));
}

TEST(LinuxPortalHost, PostingNeverBlocksAndTheQueueDrainsOnceTheHostReads)
{
    TSocketPair pair;
    auto link = OpenWithSmallSendBuffer(pair);
    ASSERT_NE(link, nullptr);

    // The host reads nothing: the socket fills, then the queue, then posts fail.
    size_t accepted = 0;
    for (size_t i = 0; i < TLinuxPortalHost::kQueueFrames * 4; ++i)
        accepted += link->Post(THostFrame{0x400, uint32_t(i), 0}) ? 1 : 0;
    EXPECT_GE(accepted, TLinuxPortalHost::kQueueFrames);
    EXPECT_LT(accepted, TLinuxPortalHost::kQueueFrames * 4);
    EXPECT_TRUE(link->IsAlive());

    // The host reads everything: the accepted frames arrive in order.
    std::string received;
    char chunk[65536];
    for (int idle = 0; idle < 50 && received.size() < accepted * 12;) {
        link->IsAlive();  // flushes what waits
        const ssize_t got = recv(pair.host, chunk, sizeof chunk, MSG_DONTWAIT);
        if (got > 0)
            received.append(chunk, size_t(got));
        else
            ++idle;
    }
    ASSERT_EQ(received.size(), accepted * 12);
    for (size_t i = 0; i < accepted; i += accepted / 7)
        EXPECT_EQ(DecodeHostFrame(reinterpret_cast<const uint8_t*>(received.data() + 12 * i)).wParam, i);
}

TEST(LinuxPortalHost, AFullQueueRefusesACommandWholeAndNeverSendsHalfOfIt)
{
    TSocketPair pair;
    auto link = OpenWithSmallSendBuffer(pair);
    ASSERT_NE(link, nullptr);

    // Commands of three frames {number, piece}; the host reads a little now
    // and then, so the queue ends each round with room for 0, 1 or 2 frames.
    std::string received;
    char chunk[1000];
    uint32_t accepted = 0, refused = 0;
    for (int round = 0; round < 12; ++round) {
        for (;;) {
            const THostFrame command[3] = {{0x400, accepted, 0}, {0x400, accepted, 1}, {0x400, accepted, 2}};
            if (!link->Post(command))
                break;
            ++accepted;
        }
        ++refused;
        // A lone frame still fits when the refused command was only too big.
        while (link->Post(THostFrame{0x401, uint32_t(round), 0}))
            ;
        const ssize_t got = recv(pair.host, chunk, 12 * round + 100, MSG_DONTWAIT);
        if (got > 0)
            received.append(chunk, size_t(got));
    }
    EXPECT_EQ(refused, 12u);
    for (int idle = 0; idle < 50;) {
        link->IsAlive();
        const ssize_t got = recv(pair.host, chunk, sizeof chunk, MSG_DONTWAIT);
        if (got > 0)
            received.append(chunk, size_t(got));
        else
            ++idle;
    }
    ASSERT_EQ(received.size() % 12, 0u);
    // Every command arrives whole, in order, with lone frames only between
    // whole commands.
    uint32_t next = 0, piece = 0;
    for (size_t at = 0; at < received.size(); at += 12) {
        const THostFrame frame = DecodeHostFrame(reinterpret_cast<const uint8_t*>(received.data() + at));
        if (frame.message == 0x401) {
            EXPECT_EQ(piece, 0u) << "a lone frame inside command " << next;
            continue;
        }
        EXPECT_EQ(frame.wParam, next);
        EXPECT_EQ(frame.lParam, piece);
        if (++piece == 3) {
            piece = 0;
            ++next;
        }
    }
    EXPECT_EQ(piece, 0u);
    EXPECT_EQ(next, accepted);
}

}  // namespace
