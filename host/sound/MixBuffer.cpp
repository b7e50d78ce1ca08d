/*
 * Plays one ring of 16-bit samples into the mixer's 32-bit sums and answers the calls that fill,
 * start and stop it. Caller data goes from Lock's staging copy through Unlock into the ring;
 * MixInto reads the ring from the play cursor, takes the plain or the resampling path by rate,
 * then sets the position events passed on the way. Calls and mixing share the cursor, flags and
 * ring under the mixer's mutex. Each interface call goes through the mixer's Check first and
 * returns at once with any result other than DS_OK.
 */
#include "host/sound/MixBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// 16.16 gain of a volume in hundredths of a decibel.
int32_t GainOf(int32_t volume)
{
    // The formula below would round to 1 at -10000, so the minimum is made true silence here.
    if (volume <= DSBVOLUME_MIN)
        return 0;
    // Dividing by 2000 makes an amplitude exponent of the volume: 0 gives 65536 (unity), -2000
    // gives 6554, a tenth.
    return static_cast<int32_t>(std::lround(65536.0 * std::pow(10.0, volume / 2000.0)));
}

// Interpolates linearly between a frame and its successor, adding to out so that buffers sum up.
// The upper 32 bits of position pick the frame and the rest weighs the next one: half a frame
// gives weight 16384, so samples 100 and 200 yield 150.
template <int Channels>
uint64_t InterpolateFrames(const int16_t* ring, uint64_t position, uint64_t step, int32_t gain, int32_t* out,
                           uint32_t count)
{
    for (uint32_t k = 0; k < count; ++k, position += step) {
        const int16_t* at = ring + (position >> 32) * Channels;
        const int32_t weight = static_cast<int32_t>((position & 0xFFFFFFFFu) >> 17);  // 15 bits: the product fits
        for (int c = 0; c < Channels; ++c)
            out[Channels * k + c] += ((at[c] + (((at[Channels + c] - at[c]) * weight) >> 15)) * gain) >> 16;
    }
    return position;
}

}  // namespace

TMixBuffer::TMixBuffer(TSoundMixer& mixer, int id, const TSoundBufferDesc& desc)
    : mMixer(mixer), mId(id), mFlags(desc.flags), mBytes(desc.bufferBytes)
{
    if (desc.format)
        mFormat = *desc.format;
    // An odd byte count rounds up to a whole sample; the primary buffer's ring stays empty.
    mRing.assign((mBytes + 1) / 2, 0);
    mStaging.assign(mRing.size(), 0);
    // 22050 Hz gives 0x80000000, half a frame per output frame; 44100 Hz gives exactly 1 << 32,
    // which MixInto tests for.
    if (mFormat.samplesPerSec)
        mStep = (static_cast<uint64_t>(mFormat.samplesPerSec) << 32) / TSoundMixer::kOutputRate;
}

TMixBuffer::~TMixBuffer()
{
    // Leaving the list under the lock keeps the mixing thread from reaching a buffer that is being
    // destroyed.
    std::lock_guard<std::mutex> hold(mMixer.mMutex);
    std::erase(mMixer.mBuffers, this);
}

TSoundResult TMixBuffer::SetFormat(const TWaveFormat& format)
{
    // Check must run before the mixer's lock is taken, here and in the calls below: the fake
    // device mixes inside it, and mixing needs that lock.
    TSoundResult result = mMixer.Check(ESoundCall::SetFormat, mId, format.samplesPerSec);
    if (result != DS_OK)
        return result;
    // The output format is fixed; only the primary buffer takes one.
    return IsPrimary() ? DS_OK : DSERR_INVALIDPARAM;
}

TSoundResult TMixBuffer::SetNotificationPositions(uint32_t count, const TPositionNotify* positions)
{
    TSoundResult result = mMixer.Check(ESoundCall::SetNotificationPositions, mId, count);
    if (result != DS_OK)
        return result;
    if (IsPrimary() || !(mFlags & DSBCAPS_CTRLPOSITIONNOTIFY) || (count > 0 && !positions))
        return DSERR_INVALIDPARAM;
    // The whole list is checked before the old one is replaced, so a refused call changes nothing.
    // A count of 0 clears the list.
    for (uint32_t i = 0; i < count; ++i)
        if (!positions[i].event || (positions[i].offset >= mBytes && positions[i].offset != DSBPN_OFFSETSTOP))
            return DSERR_INVALIDPARAM;
    std::lock_guard<std::mutex> hold(mMixer.mMutex);
    mNotifications.assign(positions, positions + count);
    return DS_OK;
}

TSoundResult TMixBuffer::GetCurrentPosition(uint32_t* play, uint32_t* write)
{
    TSoundResult result = mMixer.Check(ESoundCall::GetCurrentPosition, mId, 0);
    if (result != DS_OK)
        return result;
    std::lock_guard<std::mutex> hold(mMixer.mMutex);
    uint32_t playByte = 0, writeByte = 0;
    if (!IsPrimary()) {
        playByte = mPlayFrame * mFormat.blockAlign;
        writeByte = playByte;
        if (mPlaying) {
            // The write-ahead is in output frames, so it is scaled to the buffer's rate: 661
            // frames become 330 at 22050 Hz.
            uint64_t lead =
                static_cast<uint64_t>(mMixer.mWriteAhead) * mFormat.samplesPerSec / TSoundMixer::kOutputRate;
            writeByte = static_cast<uint32_t>((mPlayFrame + lead) % Frames()) * mFormat.blockAlign;
        }
    }
    if (play)
        *play = playByte;
    if (write)
        *write = writeByte;
    return DS_OK;
}

TSoundResult TMixBuffer::Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2,
                              uint32_t* bytes2, uint32_t)
{
    TSoundResult result = mMixer.Check(ESoundCall::Lock, mId, offset);
    if (result != DS_OK)
        return result;
    if (IsPrimary() || !part1 || !bytes1 || offset >= mBytes || bytes == 0 || bytes > mBytes)
        return DSERR_INVALIDPARAM;
    std::lock_guard<std::mutex> hold(mMixer.mMutex);
    if (mLost)
        return DSERR_BUFFERLOST;
    auto* staging = reinterpret_cast<uint8_t*>(mStaging.data());
    const auto* ring = reinterpret_cast<const uint8_t*>(mRing.data());
    // In a ring of 1000 bytes, 300 bytes from offset 900 split into 100 at the end and 200 at the
    // start.
    uint32_t first = std::min(bytes, mBytes - offset);
    uint32_t second = bytes - first;
    // Staging starts as a copy of the ring, so bytes the caller leaves alone are written back
    // unchanged.
    std::memcpy(staging + offset, ring + offset, first);
    std::memcpy(staging, ring, second);
    *part1 = staging + offset;
    *bytes1 = first;
    if (part2)
        *part2 = second ? staging : nullptr;
    if (bytes2)
        *bytes2 = second;
    return DS_OK;
}

bool TMixBuffer::InStaging(const void* part, uint32_t bytes) const
{
    const auto* begin = reinterpret_cast<const uint8_t*>(mStaging.data());
    const auto* p = static_cast<const uint8_t*>(part);
    // Comparing with the bytes left after p, rather than adding to it, keeps a huge count from
    // overflowing.
    return p >= begin && p <= begin + mBytes && bytes <= static_cast<uint32_t>(begin + mBytes - p);
}

TSoundResult TMixBuffer::Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2)
{
    TSoundResult result = mMixer.Check(ESoundCall::Unlock, mId, bytes1);
    if (result != DS_OK)
        return result;
    if (IsPrimary() || !part1 || !InStaging(part1, bytes1) || (bytes2 && (!part2 || !InStaging(part2, bytes2))))
        return DSERR_INVALIDPARAM;
    std::lock_guard<std::mutex> hold(mMixer.mMutex);
    const auto* staging = reinterpret_cast<const uint8_t*>(mStaging.data());
    auto* ring = reinterpret_cast<uint8_t*>(mRing.data());
    for (auto [part, count] : {std::pair{part1, bytes1}, std::pair{part2, bytes2}}) {
        if (count == 0)
            continue;
        // Staging and ring share one layout, so the pointer alone tells where the bytes belong;
        // the caller may commit fewer than it locked.
        size_t offset = static_cast<const uint8_t*>(part) - staging;
        std::memcpy(ring + offset, staging + offset, count);
    }
    return DS_OK;
}

TSoundResult TMixBuffer::Play(uint32_t flags)
{
    TSoundResult result = mMixer.Check(ESoundCall::Play, mId, flags);
    if (result != DS_OK)
        return result;
    std::lock_guard<std::mutex> hold(mMixer.mMutex);
    if (mLost)
        return DSERR_BUFFERLOST;
    if (IsPrimary())
        return DS_OK;
    // The cursor is left alone, so playing resumes where Stop left it; on a playing buffer only
    // the looping flag can change.
    mPlaying = true;
    mLooping = (flags & DSBPLAY_LOOPING) != 0;
    return DS_OK;
}

TSoundResult TMixBuffer::Stop()
{
    TSoundResult result = mMixer.Check(ESoundCall::Stop, mId, 0);
    if (result != DS_OK)
        return result;
    std::lock_guard<std::mutex> hold(mMixer.mMutex);
    if (mPlaying) {
        // Cleared before Notify, which takes a buffer that isn't playing as the sign to set stop
        // events. Advancing by 0 reaches no ordinary offset, and a second Stop sets nothing.
        mPlaying = false;
        Notify(mPlayFrame * mFormat.blockAlign, 0);
    }
    return DS_OK;
}

TSoundResult TMixBuffer::GetStatus(uint32_t* status)
{
    TSoundResult result = mMixer.Check(ESoundCall::GetStatus, mId, 0);
    if (result != DS_OK)
        return result;
    if (!status)
        return DSERR_INVALIDPARAM;
    std::lock_guard<std::mutex> hold(mMixer.mMutex);
    *status = (mPlaying ? DSBSTATUS_PLAYING : 0) | (mPlaying && mLooping ? DSBSTATUS_LOOPING : 0) |
              (mLost ? DSBSTATUS_BUFFERLOST : 0);
    return DS_OK;
}

TSoundResult TMixBuffer::Restore()
{
    TSoundResult result = mMixer.Check(ESoundCall::Restore, mId, 0);
    if (result != DS_OK)
        return result;
    std::lock_guard<std::mutex> hold(mMixer.mMutex);
    // Only a lost buffer is wiped; one still intact keeps its samples. Playing doesn't resume
    // until Play is called.
    if (mLost) {
        mLost = false;
        std::fill(mRing.begin(), mRing.end(), 0);
    }
    return DS_OK;
}

TSoundResult TMixBuffer::SetVolume(int32_t volume)
{
    TSoundResult result = mMixer.Check(ESoundCall::SetVolume, mId, volume);
    if (result != DS_OK)
        return result;
    if (!(mFlags & DSBCAPS_CTRLVOLUME) || volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX)
        return DSERR_INVALIDPARAM;
    std::lock_guard<std::mutex> hold(mMixer.mMutex);
    mGain = GainOf(volume);
    return DS_OK;
}

void TMixBuffer::Lose()
{
    // Stops without Notify, so losing a buffer sets no stop event.
    mLost = true;
    mPlaying = false;
}

// The play cursor went from byte `from` on by `advanced` bytes: sets the
// events whose offsets it reached, and those of the stop position when the
// buffer stopped.
void TMixBuffer::Notify(uint32_t from, uint32_t advanced)
{
    for (const TPositionNotify& position : mNotifications) {
        bool reached;
        if (position.offset == DSBPN_OFFSETSTOP) {
            reached = !mPlaying;
        } else {
            // Distance runs forward around the ring: with 1000 bytes, from 900 to offset 100 is
            // 200. Distance 0 is the starting point, already reported by the advance that arrived
            // there, so it counts only after a full lap.
            uint32_t distance = (position.offset + mBytes - from) % mBytes;
            reached = advanced >= mBytes || (distance > 0 && distance <= advanced);
        }
        if (reached)
            position.event->Set();
    }
}

void TMixBuffer::Halt()
{
    // Unlike Stop, the end of a single play rewinds, so the next Play starts from the beginning.
    mPlaying = false;
    mPlayFrame = 0;
    mFraction = 0;
}

void TMixBuffer::MixInto(int32_t* stereo, int32_t* mono, uint32_t frames)
{
    if (!mPlaying || IsPrimary())
        return;
    int32_t* out = mFormat.channels == 2 ? stereo : mono;
    // Taken before mixing moves the cursor, since Notify needs the starting point.
    const uint32_t from = mPlayFrame * mFormat.blockAlign;
    uint64_t advanced = 0;  // frames the play cursor moved, every lap counted
    if (mStep == uint64_t(1) << 32 && mFraction == 0)
        MixSameRate(out, frames, advanced);
    else
        MixResampled(out, frames, advanced);
    // Capped at one lap, which already reaches every offset and fits 32 bits. A buffer that halted
    // while mixing also sets its stop events here.
    if (!mNotifications.empty())
        Notify(from, static_cast<uint32_t>(std::min<uint64_t>(advanced * mFormat.blockAlign, mBytes)));
}

void TMixBuffer::MixSameRate(int32_t* out, uint32_t frames, uint64_t& advanced)
{
    const uint32_t channels = mFormat.channels;
    const uint32_t total = Frames();
    const int32_t gain = mGain;
    uint32_t done = 0;
    while (done < frames && mPlaying) {
        // Each pass ends at the ring's end at the latest: with 1000 frames, the cursor at 900 and
        // 256 wanted, it mixes 100, wraps if looping, then mixes 156. After a halt the remaining
        // sums stay untouched.
        uint32_t count = std::min(frames - done, total - mPlayFrame);
        const int16_t* in = mRing.data() + channels * mPlayFrame;
        int32_t* to = out + channels * done;
        for (uint32_t i = 0; i < channels * count; ++i)
            to[i] += (in[i] * gain) >> 16;
        done += count;
        advanced += count;
        mPlayFrame += count;
        if (mPlayFrame == total) {
            if (mLooping)
                mPlayFrame = 0;
            else
                Halt();
        }
    }
}

// Adds count frames interpolated from the 32.32 frame position on, whose
// frames and the next ones must all lie in the ring; the position after them.
uint64_t TMixBuffer::Interpolate(const int16_t* ring, uint32_t channels, uint64_t position, uint64_t step, int32_t* out,
                                 uint32_t count) const
{
    return channels == 2 ? InterpolateFrames<2>(ring, position, step, mGain, out, count)
                         : InterpolateFrames<1>(ring, position, step, mGain, out, count);
}

void TMixBuffer::MixResampled(int32_t* out, uint32_t frames, uint64_t& advanced)
{
    const uint32_t channels = mFormat.channels;
    const uint32_t total = Frames();
    // Positions before the last frame have their next frame in the ring.
    const uint64_t last = static_cast<uint64_t>(total - 1) << 32;
    uint32_t done = 0;
    while (done < frames && mPlaying) {
        const uint64_t from = static_cast<uint64_t>(mPlayFrame) << 32 | mFraction;
        uint64_t position = from;
        uint32_t count;
        if (position < last) {
            // Rounding up counts the output frames that start before the last ring frame: 4 ring
            // frames at half a step from 0 give 6, at 0 to 2.5.
            count = static_cast<uint32_t>(std::min<uint64_t>(frames - done, (last - position + mStep - 1) / mStep));
            position = Interpolate(mRing.data(), channels, position, mStep, out + channels * done, count);
        } else {
            // The last frame leads to the first, or to itself when played once.
            int16_t edge[4];
            for (uint32_t c = 0; c < channels; ++c) {
                edge[c] = mRing[(total - 1) * channels + c];
                edge[channels + c] = mLooping ? mRing[c] : edge[c];
            }
            count = 1;
            // The edge array holds just two frames, so the position is rebased to it, one output
            // frame is mixed, and the base is added back.
            position = last + Interpolate(edge, channels, position - last, mStep, out + channels * done, 1);
        }
        done += count;
        // Counted before wrapping, so that laps aren't lost to Notify.
        advanced += (position >> 32) - (from >> 32);
        mFraction = static_cast<uint32_t>(position);
        uint64_t frame = position >> 32;
        if (frame >= total) {
            if (!mLooping) {
                Halt();
                break;
            }
            // A modulo, as a large step may pass the end by more than a lap of a short ring; the
            // fraction carries over.
            frame %= total;
        }
        mPlayFrame = static_cast<uint32_t>(frame);
    }
}
