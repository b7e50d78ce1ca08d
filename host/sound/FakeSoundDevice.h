#pragma once
// The sound device of tests: it mixes into memory as its clock advances (the
// same fake clock the platform timer runs on), so that a test reads back
// what was heard and when. Every call is recorded, and any call can be made
// to fail, once or several times.

#include "host/sound/SoundMixer.h"
#include "host/system/Clock.h"

#include <cstdint>
#include <mutex>
#include <vector>

struct TSoundCall {
    ESoundCall call;
    int buffer;  // 0 for the device
    int64_t argument;
    bool operator==(const TSoundCall&) const = default;
};

class TFakeSoundDevice : public TSoundMixer {
public:
    // The write cursor leads the play cursor by 15 ms unless told otherwise.
    explicit TFakeSoundDevice(IClock& clock);

    TSoundResult Open() override;

    // Mixes up to the clock's time; every call does this first.
    void Pump();
    // The mixed output since Open, left and right interleaved at 44100 Hz.
    std::vector<int16_t> Output();
    // Keeps no output (long runs).
    void SetCapture(bool capture) { mCapture = capture; }
    void SetWriteAheadMs(uint32_t ms);

    // The next `count` calls of the kind after `skip` more fail with result.
    void Fail(ESoundCall call, TSoundResult result = DSERR_GENERIC, int count = 1, int skip = 0);
    std::vector<TSoundCall> Calls();
    // The recorded calls of one kind.
    std::vector<TSoundCall> Calls(ESoundCall call);

protected:
    TSoundResult Check(ESoundCall call, int buffer, int64_t argument) override;

private:
    struct TFailure {
        ESoundCall call;
        TSoundResult result;
        int count;
        int skip;
    };

    IClock& mClock;
    std::mutex mMutex;  // what follows, against the streaming thread
    bool mOpened = false;
    uint32_t mLastTime = 0;
    uint64_t mElapsedMs = 0;
    uint64_t mFramesMixed = 0;
    bool mCapture = true;
    std::vector<int16_t> mOutput;
    std::vector<TFailure> mFailures;
    std::vector<TSoundCall> mCalls;
};
