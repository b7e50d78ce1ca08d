/*
 * Keeps a sound audible by topping up a ring buffer one half at a time. CreateBuffer sizes the
 * buffer and loads the first half, Play starts it, and repeated Refill calls compare the cursors
 * with the middle, load the free half and count down the tail once the data has ended. Play and
 * Pause share StartBuffer, so each start applies the group volume and the activation state. The
 * clock runs beside the buffer and alone decides the end when there is no buffer.
 */
#include "core/sound/SoundStream.h"

#include "core/sound/Sound.h"
#include "core/sound/SoundFailure.h"
#include "core/sound/SoundManagerInterface.h"
#include "host/sound/SoundDevice.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kMinBufferBytes = 4;
constexpr uint32_t kMaxBufferBytes = 0x0FFFFFFF;
constexpr uint32_t kStreamBufferCaps =
    DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPOSITIONNOTIFY | DSBCAPS_GLOBALFOCUS | DSBCAPS_GETCURRENTPOSITION2;

}  // namespace

std::shared_ptr<TSoundStream> TSoundStream::Create(ISoundManager& manager, std::unique_ptr<TStreamSpooler> spooler,
                                                   bool loop, int group, const std::shared_ptr<TStreamNotify>& target)
{
    // The shared_ptr must exist before AddStream, because Stop later relies on shared_from_this.
    std::shared_ptr<TSoundStream> stream(new TSoundStream(manager, std::move(spooler), loop, group, target));
    manager.AddStream(stream);
    return stream;
}

TSoundStream::TSoundStream(ISoundManager& manager, std::unique_ptr<TStreamSpooler> spooler, bool loop, int group,
                           const std::shared_ptr<TStreamNotify>& target)
    : mManager(manager), mSpooler(std::move(spooler)), mTarget(target), mGroup(group), mLoop(loop)
{}

TSoundStream::~TSoundStream()
{
    // The data reader goes first, then the target and the instance are told if they still exist.
    // Both are weak references, so a stream never keeps its sound alive.
    mSpooler.reset();
    if (std::shared_ptr<TStreamNotify> target = mTarget.lock())
        target->Notify(this);
    if (std::shared_ptr<TSoundInstance> instance = mInstance.lock())
        instance->ClearStream();
    ReleaseBuffer();
}

void TSoundStream::ReleaseBuffer()
{
    if (mBuffer) {
        // Stopped before release, and released before the events, because the buffer was given the
        // raw event pointers as notification positions.
        TW_SOUND_FAILED(mBuffer->Stop());
        mBuffer.reset();
    }
    for (auto& event : mEvents)
        event.reset();
}

bool TSoundStream::CreateBuffer(int rate, int channels, int bits, float seconds)
{
    if (!mManager.IsInitialised())
        return false;
    TSoundLock lock(&mManager);
    TWaveFormat format;
    format.formatTag = WAVE_FORMAT_PCM;
    format.channels = static_cast<uint16_t>(channels);
    format.samplesPerSec = static_cast<uint32_t>(rate);
    format.blockAlign = static_cast<uint16_t>(bits / 8 * channels);
    format.avgBytesPerSec = format.blockAlign * format.samplesPerSec;
    format.bitsPerSample = static_cast<uint16_t>(bits);

    // Rounds to whole bytes, then up to a multiple of 8, so that each half is a multiple of 4 and
    // holds whole 16-bit stereo frames. For 11025 Hz, mono, 16 bits and 1 second, 22050 bytes
    // become 22056, with halves of 11028.
    double bytes = std::floor(format.avgBytesPerSec * static_cast<double>(seconds) + 0.5);
    bytes = std::ceil(bytes / 8) * 8;
    mBufferBytes = static_cast<uint32_t>(std::clamp<double>(bytes, kMinBufferBytes, kMaxBufferBytes));
    // Taken from the rounded size, so it can differ slightly from the seconds asked for.
    mBufferSeconds = format.avgBytesPerSec ? static_cast<float>(mBufferBytes) / format.avgBytesPerSec : 0.0f;

    TSoundBufferDesc desc;
    desc.flags = kStreamBufferCaps;
    desc.bufferBytes = mBufferBytes;
    desc.format = &format;
    if (TW_SOUND_FAILED(mManager.GetDevice()->CreateSoundBuffer(desc, mBuffer))) {
        // A stream without a buffer holds no time.
        mBufferBytes = 0;
        mBufferSeconds = 0.0f;
        return false;
    }
    for (auto& event : mEvents) {
        event = mManager.GetDevice()->CreateEvent();
        if (!event)
            return false;
    }
    // Nothing waits on these: refills follow the cursors.
    const TPositionNotify positions[3] = {
        {0, mEvents[0].get()}, {mBufferBytes / 2, mEvents[1].get()}, {DSBPN_OFFSETSTOP, mEvents[2].get()}};
    if (TW_SOUND_FAILED(mBuffer->SetNotificationPositions(2, positions)))
        return false;
    // The tail starts at the whole buffer, two halves. These three fields must be set before the
    // first Refill: mExhausted starts out true and would use up half the tail, and a last region
    // of 0 lets the first half count as new.
    mTail = static_cast<int32_t>(mBufferBytes);
    mExhausted = false;
    mLastRegion = 0;
    Refill(true);
    return true;
}

bool TSoundStream::Refill(bool first)
{
    TSoundLock lock(&mManager);
    // A silent stream lasts as long as its data would: the clock's milliseconds are compared with
    // the duration in seconds.
    if (!mBuffer)
        return !(mSpooler && mSpooler->GetDuration() < mClock.GetTime() / 1000.0);

    // If the query fails and leaves these values alone, both cursors count as being in the second
    // half.
    uint32_t play = 0xFFFFFFFF, write = 0xFFFFFFFF;
    TW_SOUND_FAILED(mBuffer->GetCurrentPosition(&play, &write));
    // With a buffer of 88200 bytes the middle is 44100. A write cursor at 20000 selects the second
    // half; play at 40000 with write at 45000 waits; play at 50000 with write at 55000 selects the
    // first half.
    const uint32_t half = mBufferBytes / 2;
    int region;
    if (first)
        region = 1;
    else if (write < half)
        region = 2;
    else if (play <= half)
        return true;  // the cursors straddle the middle
    else
        region = 1;

    if (region == mLastRegion)
        return !(mPlayOnce && play >= write);  // a buffer played once has stopped
    // Remembering the half makes frequent calls harmless: the spooler moves on only when the
    // cursors have changed halves.
    mLastRegion = region;

    // Suppose the data ends while one half of an 88200 byte buffer is filled. The next change of
    // halves leaves a tail of 44100 and loads silence into the other half; the one after that
    // brings the tail to 0 and ends the stream.
    if (mExhausted) {
        mTail -= static_cast<int32_t>(half);
        if (mTail <= 0) {
            // The half that held the end of the data has been heard.
            TW_SOUND_FAILED(mBuffer->Stop());
            mSpooler.reset();
            return false;
        }
    }
    void* part1 = nullptr;
    void* part2 = nullptr;
    uint32_t bytes1 = 0, bytes2 = 0;
    // The range is exactly one half and never crosses the buffer's end, so only the first part has
    // to be filled.
    if (TW_SOUND_FAILED(mBuffer->Lock(region == 1 ? 0 : half, half, &part1, &bytes1, &part2, &bytes2, 0)))
        return false;
    uint32_t delivered = 0;
    // Data that ends exactly at the end of a half still counts as not exhausted; the next read
    // finds nothing and reports it.
    mExhausted = !mSpooler || !mSpooler->Read(bytes1, part1, delivered, mLoop);
    TW_SOUND_FAILED(mBuffer->Unlock(part1, bytes1, part2, bytes2));
    return true;
}

void TSoundStream::Play(bool once)
{
    TSoundLock lock(&mManager);
    // Once set, this stays set, so that a resume after a pause also plays without looping.
    if (once)
        mPlayOnce = true;
    StartBuffer();
    // Resuming continues the clock (Pause); only the first start resets it.
    if (!mStarted) {
        mStarted = true;
        mClock.Reset();
    }
    mClock.Start();
}

// Plays the buffer at its group's volume, or leaves it suspended while the
// application is inactive, for the reactivation to start it.
void TSoundStream::StartBuffer()
{
    if (!mBuffer)
        return;
    SetVolume(mManager.GetGroupVolume(mGroup));
    if (mManager.IsActive()) {
        TW_SOUND_FAILED(mBuffer->Play(mPlayOnce ? 0 : DSBPLAY_LOOPING));
    } else {
        mSuspended = true;
        mPaused = true;
    }
}

// Pausing clears mSuspended, so a stream paused on purpose during a deactivation is not started by
// the reactivation.
void TSoundStream::Pause(bool pause)
{
    TSoundLock lock(&mManager);
    if (!pause) {
        mPaused = false;
        StartBuffer();
        mClock.Start();
        return;
    }
    mPaused = true;
    if (mBuffer)
        TW_SOUND_FAILED(mBuffer->Stop());
    mSuspended = false;
    mClock.Pause();
}

void TSoundStream::SetSuspended(bool suspend)
{
    TSoundLock lock(&mManager);
    if (suspend) {
        // A stream that is already paused is left unmarked and therefore stays paused on
        // reactivation.
        if (!mPaused) {
            Pause(true);
            // Set after Pause, which clears it.
            mSuspended = true;
        }
    } else if (mSuspended) {
        // The manager must already report itself active here. Otherwise StartBuffer only marks the
        // stream as suspended again, and the next line removes that mark.
        Pause(false);
        mSuspended = false;
    }
}

void TSoundStream::Stop()
{
    TSoundLock lock(&mManager);
    if (mStopped)
        return;
    mStopped = true;
    if (mBuffer)
        TW_SOUND_FAILED(mBuffer->Stop());
    // Removal may drop the last other owner, so this reference keeps the object alive until the
    // function ends. It is declared after the lock and is thus released first, which runs the
    // destructor while the lock is still held.
    std::shared_ptr<TSoundStream> self = shared_from_this();
    mManager.RemoveStream(this);
}

int32_t TSoundStream::AttenuationOf(float volume)
{
    // NaN is caught here because clamping would let it through to the integer conversion.
    // Otherwise 1 gives 0, 0.5 gives -2500, and a negative volume clamps to -5000 rather than to
    // silence.
    if (volume == 0.0f || std::isnan(volume))
        return DSBVOLUME_MIN;
    float clamped = std::clamp(volume, 0.0f, 1.0f);
    return static_cast<int32_t>(-(1.0f - clamped) * 5000.0f);
}

void TSoundStream::SetVolume(float volume)
{
    TSoundLock lock(&mManager);
    if (!mBuffer)
        return;
    // A lost buffer is restored before its volume is set. StartBuffer comes through here too, so
    // the check also precedes each start.
    uint32_t status = 0;
    if (!TW_SOUND_FAILED(mBuffer->GetStatus(&status)) && (status & DSBSTATUS_BUFFERLOST))
        TW_SOUND_FAILED(mBuffer->Restore());
    TW_SOUND_FAILED(mBuffer->SetVolume(AttenuationOf(volume)));
}
