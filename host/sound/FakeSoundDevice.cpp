/*
 * Mixes on the caller's thread when pumped, turning elapsed clock time into output frames. Buffer
 * calls arrive through Check, which pumps, records the call and then looks for a scripted failure,
 * so sound up to that moment is mixed with the state before the call. The mutex is not recursive,
 * so Output and Check pump before they lock it.
 */
#include "host/sound/FakeSoundDevice.h"

#include <algorithm>

namespace {
constexpr uint32_t kDefaultWriteAheadMs = 15;
}

TFakeSoundDevice::TFakeSoundDevice(IClock& clock) : mClock(clock) { SetWriteAheadMs(kDefaultWriteAheadMs); }

// Truncates to whole frames: 15 ms at 44100 Hz gives 661.
void TFakeSoundDevice::SetWriteAheadMs(uint32_t ms) { SetWriteAhead(ms * kOutputRate / 1000); }

TSoundResult TFakeSoundDevice::Open()
{
    TSoundResult result = Check(ESoundCall::Open, 0, 0);
    if (result != DS_OK)
        return result;
    std::lock_guard<std::mutex> hold(mMutex);
    mOpened = true;
    mLastTime = mClock.GetTime();
    SetOpen(true);
    return DS_OK;
}

void TFakeSoundDevice::Pump()
{
    std::lock_guard<std::mutex> hold(mMutex);
    if (!mOpened)
        return;
    uint32_t now = mClock.GetTime();
    // The signed difference survives the clock's 32-bit wrap; a step backwards counts as no time.
    mElapsedMs += static_cast<int32_t>(now - mLastTime) > 0 ? now - mLastTime : 0;
    mLastTime = now;
    // Computed from the total, so rounding never piles up: 1 ms is 44 frames, 10 ms is 441.
    uint64_t target = mElapsedMs * kOutputRate / 1000;
    int16_t scratch[2 * 1024];
    while (mFramesMixed < target) {
        uint32_t frames = static_cast<uint32_t>(std::min<uint64_t>(target - mFramesMixed, 1024));
        Mix(scratch, frames);
        if (mCapture)
            mOutput.insert(mOutput.end(), scratch, scratch + 2 * frames);
        mFramesMixed += frames;
    }
}

std::vector<int16_t> TFakeSoundDevice::Output()
{
    Pump();
    std::lock_guard<std::mutex> hold(mMutex);
    return mOutput;
}

void TFakeSoundDevice::Fail(ESoundCall call, TSoundResult result, int count, int skip)
{
    std::lock_guard<std::mutex> hold(mMutex);
    mFailures.push_back({call, result, count, skip});
}

std::vector<TSoundCall> TFakeSoundDevice::Calls()
{
    std::lock_guard<std::mutex> hold(mMutex);
    return mCalls;
}

std::vector<TSoundCall> TFakeSoundDevice::Calls(ESoundCall call)
{
    std::vector<TSoundCall> calls = Calls();
    std::erase_if(calls, [call](const TSoundCall& c) { return c.call != call; });
    return calls;
}

TSoundResult TFakeSoundDevice::Check(ESoundCall call, int buffer, int64_t argument)
{
    Pump();
    std::lock_guard<std::mutex> hold(mMutex);
    mCalls.push_back({call, buffer, argument});
    for (auto it = mFailures.begin(); it != mFailures.end(); ++it) {
        if (it->call != call)
            continue;
        // With skip 1 and count 2, one call passes, the next two fail, then the entry is erased.
        if (it->skip > 0) {
            --it->skip;
            return DS_OK;
        }
        TSoundResult result = it->result;
        if (--it->count == 0)
            mFailures.erase(it);
        return result;
    }
    return DS_OK;
}
