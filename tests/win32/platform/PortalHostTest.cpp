// The platform with a hosting portal: the host's messages reach the window
// procedure (also while the game holds), the held time is left out of the
// platform's timer, a host that goes away ends holds and, in Zylom mode,
// the game, and a host window gets nothing of a command after a refused
// frame.

#include "core/base/Log.h"
#include "core/online/MsnZylomHandler.h"
#include "host/net/FakePortalHost.h"
#include "host/net/HostCommandAssembler.h"
#include "host/net/LinuxPortalHost.h"
#include "host/system/TempFolder.h"
#include "tests/support/FileContents.h"
#include "tests/support/PlatformFixture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using E = TPlatformEvent;
const THostFrame kResume{0x400, 5, 0};

class PortalHost : public PlatformFixture {
protected:
    // A fake host that resumes the game after the start-up commands.
    TFakePortalHost& UseFakeHost()
    {
        auto fake = std::make_unique<TFakePortalHost>();
        TFakePortalHost& host = *fake;
        host.AnswerCommand("SessionReady", {kResume});
        portalHost = std::move(fake);
        return host;
    }
    TGameState& State() { return *TGameState::GetInstance(); }
};

// Plays the host on the other end of a socket pair: reads the game's
// commands and answers "SessionReady" and "GameEnd" with a resume, until
// the test is done or its time is up; then it hangs up.
std::vector<std::string> PlayHost(int fd, const std::atomic<bool>& done)
{
    std::vector<std::string> commands;
    THostCommandAssembler assembler;
    std::string pending;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < deadline) {
        pollfd entry{fd, POLLIN, 0};
        if (poll(&entry, 1, 100) <= 0)
            continue;
        char bytes[256];
        const ssize_t got = recv(fd, bytes, sizeof bytes, 0);
        if (got <= 0)
            break;
        pending.append(bytes, size_t(got));
        for (; pending.size() >= kHostFrameBytes; pending.erase(0, kHostFrameBytes)) {
            std::string command;
            if (!assembler.Add(DecodeHostFrame(reinterpret_cast<const uint8_t*>(pending.data())), command))
                continue;
            commands.push_back(command);
            if (command.rfind("SessionReady", 0) == 0 || command.rfind("GameEnd", 0) == 0) {
                uint8_t frame[kHostFrameBytes];
                EncodeHostFrame(kResume, frame);
                send(fd, frame, sizeof frame, MSG_NOSIGNAL);
            }
        }
    }
    close(fd);
    return commands;
}

TEST_F(PortalHost, OverASocketTheHostsResumesEndTheHolds)
{
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    portalHost = TLinuxPortalHost::Open(uint64_t(fds[0]));
    ASSERT_NE(portalHost, nullptr);
    std::vector<std::string> seen;
    std::atomic<bool> done{false};
    std::thread hostThread([&] { seen = PlayHost(fds[1], done); });

    TMsnZylomHandler::CreateMsn();
    Start("-msn");  // its first event waits until the host has resumed
    State().SetState("gameover", "1");
    EXPECT_TRUE(State().QueryPauseGame());
    EXPECT_EQ(Next().type, E::Idle);
    EXPECT_FALSE(State().QueryPauseGame());
    done = true;
    hostThread.join();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1], "SessionReady(\"<data></data>\")");
    EXPECT_EQ(seen[3], "GameEnd(\"<gamedata></gamedata>\")");
}

TEST_F(PortalHost, TheHeldTimeIsLeftOutOfThePlatformTimer)
{
    TFakePortalHost& host = UseFakeHost();
    TMsnZylomHandler::CreateMsn();
    Start("-msn");
    const uint32_t before = platform->GetTimer();
    State().SetState("gamemode", "arcade");
    this->host.Clock().Advance(3000);
    host.Send(kResume);
    EXPECT_EQ(Next().type, E::Idle);
    EXPECT_GE(TMsnZylomHandler::GetPausedTime(), 3000u);
    EXPECT_EQ(platform->GetTimer(), before);
}

TEST_F(PortalHost, OnlyTheHostsOwnMessagesReachTheWindowInOrder)
{
    TFakePortalHost& host = UseFakeHost();
    Start("-msn");
    host.Send(THostFrame{WM_CLOSE, 0, 0});
    host.Send(THostFrame{WM_USER, 41, 0});
    host.Send(THostFrame{WM_USER, 42, 0});
    const std::vector<uint32_t> types = TypesUntilIdle();
    EXPECT_EQ(std::count(types.begin(), types.end(), uint32_t(E::CloseRequested)), 0);
    EXPECT_EQ(State().GetState("windowmessage"), TString("42"));
    // The first parameter is read as a signed 32-bit number.
    host.Send(THostFrame{WM_USER, 0xFFFFFFFFu, 0});
    TypesUntilIdle();
    EXPECT_EQ(State().GetState("windowmessage"), TString("-1"));
}

TEST_F(PortalHost, AHostWindowGetsNothingOfACommandAfterAFrameItRefused)
{
    const TTempFolder logs;
    SetLogFolder(logs.Path().c_str());
    Start();
    windows.RegisterClass("host", 0, [](HWND, uint32_t, WPARAM, LPARAM) -> LRESULT { return 0; });
    const HWND hostWindow = windows.CreateWindow(TWindowCreateParams{0, "host", "host", 0, 0, 0, 640, 480, 0});
    impl->GetPortalLink().SetParentWindow(hostWindow);
    const THostFrame command[3] = {{WM_USER, 1, 0}, {WM_USER, 2, 0}, {WM_USER, 3, 0}};
    const size_t queued = windows.QueueSize();
    impl->GetPortalLink().PostFrames(command);
    EXPECT_EQ(windows.QueueSize(), queued + 3);

    // A window that is gone refuses the first frame: one line, no more tries.
    windows.DestroyWindow(hostWindow);
    impl->GetPortalLink().PostFrames(command);
    const std::string log = FileContents(logs.Path() + "/logfile.txt");
    const std::string line = "Host window refused message 400; the rest of the command is dropped.";
    const size_t first = log.find(line);
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << log;
    SetLogFolder(nullptr);
}

struct THangingUpHandler : TGameStateHandler {
    TFakePortalHost& host;
    int asked = 0;
    explicit THangingUpHandler(TFakePortalHost& h) : host(h) {}
    bool SetState(const char*, const char*) override { return false; }
    // Holds for ever; the host leaves during the hold.
    bool QueryPauseGame() override
    {
        if (++asked == 3)
            host.HangUp();
        return true;
    }
};

TEST_F(PortalHost, InZylomModeAHostLeavingDuringAHoldEndsTheGame)
{
    TFakePortalHost& host = UseFakeHost();
    Start("-zylom");
    TGameState::AddHandler(new THangingUpHandler(host));
    EXPECT_EQ(Next().type, E::Quit);
}

}  // namespace
