/*
 * Posted frames are recorded and fed to the assembler; each finished command is matched against
 * the rules, whose answers queue up for Receive.
 */
#include "host/net/FakePortalHost.h"

bool TFakePortalHost::Post(std::span<const THostFrame> frames)
{
    if (mHungUp)
        return false;
    for (const THostFrame& frame : frames) {
        mFrames.push_back(frame);
        std::string command;
        if (!mAssembler.Add(frame, command))
            continue;
        // Every matching rule answers, in the order the rules were added. This comes before the
        // command is moved away.
        for (const TRule& rule : mRules)
            if (command.compare(0, rule.prefix.size(), rule.prefix) == 0)
                mInbound.insert(mInbound.end(), rule.answer.begin(), rule.answer.end());
        mCommands.push_back(std::move(command));
    }
    return true;
}

bool TFakePortalHost::Receive(THostFrame& frame)
{
    if (mHungUp || mInbound.empty())
        return false;
    frame = mInbound.front();
    mInbound.pop_front();
    return true;
}

void TFakePortalHost::AnswerCommand(std::string prefix, std::vector<THostFrame> answer)
{
    mRules.push_back(TRule{std::move(prefix), std::move(answer)});
}

void TFakePortalHost::HangUp()
{
    // Frames still queued are lost; the records stay.
    mHungUp = true;
    mInbound.clear();
}

void TFakePortalHost::ClearRecords()
{
    mFrames.clear();
    mCommands.clear();
}
