#pragma once
// A portal host for tests: records every frame and the command texts they
// carry, answers commands from a script, sends frames when told and hangs up
// on demand.

#include "host/net/HostCommandAssembler.h"
#include "host/net/PortalHost.h"

#include <deque>
#include <string>
#include <vector>

class TFakePortalHost : public IPortalHost {
public:
    using IPortalHost::Post;
    bool Post(std::span<const THostFrame> frames) override;
    bool IsAlive() override { return !mHungUp; }
    bool Receive(THostFrame& frame) override;

    // Each time a command beginning with `prefix` arrives, the host sends
    // the frames of `answer`.
    void AnswerCommand(std::string prefix, std::vector<THostFrame> answer);
    // The host sends a frame now.
    void Send(const THostFrame& frame) { mInbound.push_back(frame); }
    // The host window goes away: posting fails, nothing more arrives.
    void HangUp();

    const std::vector<THostFrame>& Frames() const { return mFrames; }
    const std::vector<std::string>& Commands() const { return mCommands; }
    void ClearRecords();

private:
    struct TRule {
        std::string prefix;
        std::vector<THostFrame> answer;
    };

    bool mHungUp = false;
    std::vector<THostFrame> mFrames;
    std::vector<std::string> mCommands;
    std::vector<TRule> mRules;
    std::deque<THostFrame> mInbound;
    THostCommandAssembler mAssembler;
};
