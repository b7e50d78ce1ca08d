#pragma once
// One playing occurrence of a sound: a device buffer of about two seconds,
// filled half by half from a spooler as the play cursor leaves each half
// (the streaming thread calls Refill), with an end tail that lets the half
// holding the end of the data be heard before the stream ends. Without a
// device the stream has no buffer and only times itself, so that sounds
// still start, last and end. The sound manager's list owns every stream;
// all operations hold the manager's lock.

#include "core/base/Clock.h"
#include "core/sound/StreamSpooler.h"

#include <array>
#include <cstdint>
#include <memory>

class ISoundBuffer;
class ISoundManager;
class TSoundEvent;
class TSoundInstance;
class TSoundStream;

// Told when a stream goes (the sound's data, which then forgets the
// stream's instance).
class TStreamNotify {
public:
    virtual ~TStreamNotify() = default;
    virtual void Notify(TSoundStream* stream) = 0;
};

class TSoundStream : public std::enable_shared_from_this<TSoundStream> {
public:
    // A stream in the manager's list, which owns it from then on.
    static std::shared_ptr<TSoundStream> Create(ISoundManager& manager, std::unique_ptr<TStreamSpooler> spooler,
                                                bool loop, int group, const std::shared_ptr<TStreamNotify>& target);
    virtual ~TSoundStream();
    TSoundStream(const TSoundStream&) = delete;
    TSoundStream& operator=(const TSoundStream&) = delete;

    // Makes the device buffer for the format and fills its first half.
    // False (the stream stays silent) without a device or when it refuses.
    bool CreateBuffer(int rate, int channels, int bits, float seconds);
    // Fills the half the play cursor has left; false once the stream ended.
    bool Refill(bool first);
    // Starts the buffer: once (it stops at its end) or round and round.
    void Play(bool once);
    void Pause(bool pause);
    // The manager's deactivation: stops a playing stream, and resumes only
    // the streams it stopped.
    void SetSuspended(bool suspend);
    // The first call takes the stream out of the manager.
    void Stop();
    // 0..1; applied as an attenuation in hundredths of a decibel.
    void SetVolume(float volume);

    int GetGroup() const { return mGroup; }
    float GetBufferSeconds() const { return mBufferSeconds; }
    uint32_t GetBufferBytes() const { return mBufferBytes; }
    bool IsPaused() const { return mPaused; }
    bool IsSuspended() const { return mSuspended; }
    // Null once the target went.
    std::shared_ptr<TStreamNotify> GetNotifyTarget() const { return mTarget.lock(); }
    std::shared_ptr<TSoundInstance> GetInstance() const { return mInstance.lock(); }
    void SetInstance(const std::shared_ptr<TSoundInstance>& instance) { mInstance = instance; }

    // The attenuation of a volume: -(1 - v) x 5000 after clamping to 0..1,
    // and silence for exactly 0.
    static int32_t AttenuationOf(float volume);

private:
    TSoundStream(ISoundManager& manager, std::unique_ptr<TStreamSpooler> spooler, bool loop, int group,
                 const std::shared_ptr<TStreamNotify>& target);

    void StartBuffer();
    void ReleaseBuffer();

    ISoundManager& mManager;
    std::unique_ptr<TStreamSpooler> mSpooler;
    std::weak_ptr<TStreamNotify> mTarget;
    std::unique_ptr<ISoundBuffer> mBuffer;
    std::array<std::unique_ptr<TSoundEvent>, 3> mEvents;
    std::weak_ptr<TSoundInstance> mInstance;
    bool mExhausted = true;
    bool mPlayOnce = false;
    bool mStarted = false;
    uint32_t mBufferBytes = 0;
    float mBufferSeconds = 0;
    int32_t mTail = 0;  // bytes still to play after the end of the data
    int mGroup;
    bool mLoop;
    bool mPaused = false;
    bool mSuspended = false;
    bool mStopped = false;
    TClock mClock;        // the stream's playing time
    int mLastRegion = 0;  // the half filled last: 0 none, 1 first, 2 second
};
