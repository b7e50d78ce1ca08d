#pragma once
#include <cstdint>
#include <functional>

class IClock;

// A source of platform time: unsigned 32-bit milliseconds that wrap, compared
// through their signed difference.
class ITimerSource {
public:
    virtual ~ITimerSource() = default;
    virtual uint32_t GetTimer() = 0;
};

// The platform's timer (TPlatform::GetTimer): the host clock since Start, plus
// an offset, minus the time a hosting portal kept the game paused.
class TPlatformTimer : public ITimerSource {
public:
    explicit TPlatformTimer(IClock& clock);

    uint32_t GetTimer() override;

    // Takes the current host time as time 0.
    void Start();
    void SetOffset(uint32_t offset) { mOffset = offset; }
    uint32_t GetOffset() const { return mOffset; }
    // Milliseconds the game was held paused from outside; none when unset.
    void SetPausedTimeSource(std::function<uint32_t()> source) { mPausedTime = std::move(source); }

private:
    IClock& mClock;
    uint32_t mStartTick;
    uint32_t mOffset = 0;
    std::function<uint32_t()> mPausedTime;
};

// The source that clocks made without one use; the platform installs its
// timer at start-up. Until then such clocks see time 0.
void SetDefaultTimerSource(ITimerSource* source);
ITimerSource* GetDefaultTimerSource();

// A pausable clock over the platform time. It starts paused at time 0 and is
// set to 0 when first started; the spans it spends paused do not count.
class TClock {
public:
    TClock();
    explicit TClock(ITimerSource& source);
    virtual ~TClock() = default;

    uint32_t GetTime();
    void SetTime(uint32_t t);
    void Start();
    // True when the clock was already paused (nothing changes then).
    bool Pause();
    // Time 0, paused.
    void Reset();
    bool IsPaused() const { return mPaused; }

private:
    uint32_t Now();

    ITimerSource* mSource;  // null: the default source at each call
    bool mPaused = true;
    bool mStarted = false;
    uint32_t mStartTick = 0;
    uint32_t mBaseTime = 0;
    uint32_t mTimeAtPause = 0;
    uint32_t mPausedTotal = 0;
};
