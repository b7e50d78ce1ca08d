/*
 * Creates software buffers for a device and mixes them on demand into interleaved stereo. The
 * device calls ask Check first and go on only when it returns DS_OK. mMutex guards the buffer
 * list, the buffer numbers, the write-ahead and the two scratch arrays, so settings and mixing can
 * come from different threads.
 */
#include "host/sound/SoundMixer.h"

#include "host/sound/MixBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr uint32_t kMinRate = 100;
constexpr uint32_t kMaxRate = 200000;
constexpr uint32_t kMaxBufferBytes = 0x0FFFFFFF;

bool IsPlayableFormat(const TWaveFormat& format)
{
    // blockAlign is the size of one frame: 2 bytes for mono, 4 for stereo.
    return format.formatTag == WAVE_FORMAT_PCM && (format.channels == 1 || format.channels == 2) &&
           format.bitsPerSample == 16 && format.blockAlign == 2 * format.channels && format.samplesPerSec >= kMinRate &&
           format.samplesPerSec <= kMaxRate;
}

}  // namespace

TSoundMixer::~TSoundMixer() = default;

TSoundResult TSoundMixer::Check(ESoundCall, int, int64_t) { return DS_OK; }

TSoundResult TSoundMixer::SetCooperativeLevel(HWND, uint32_t level)
{
    TSoundResult result = Check(ESoundCall::SetCooperativeLevel, 0, level);
    if (result != DS_OK)
        return result;
    return mOpen ? DS_OK : DSERR_UNINITIALIZED;
}

TSoundResult TSoundMixer::CreateSoundBuffer(const TSoundBufferDesc& desc, std::unique_ptr<ISoundBuffer>& buffer)
{
    buffer.reset();
    int id;
    {
        // The number is taken in a lock of its own because Check must run without the mixer's
        // lock. A refused creation still uses up its number.
        std::lock_guard<std::mutex> hold(mMutex);
        id = mNextBuffer++;
    }
    TSoundResult result = Check(ESoundCall::CreateSoundBuffer, id, desc.bufferBytes);
    if (result != DS_OK)
        return result;
    if (!mOpen)
        return DSERR_UNINITIALIZED;
    // A primary buffer must come without size and format; any other buffer needs a playable format
    // and room for at least one frame.
    if (desc.flags & DSBCAPS_PRIMARYBUFFER) {
        if (desc.bufferBytes != 0 || desc.format)
            return DSERR_INVALIDPARAM;
    } else if (!desc.format || !IsPlayableFormat(*desc.format) || desc.bufferBytes < desc.format->blockAlign ||
               desc.bufferBytes > kMaxBufferBytes) {
        return DSERR_INVALIDPARAM;
    }
    std::unique_ptr<TMixBuffer> made;
    try {
        made = std::make_unique<TMixBuffer>(*this, id, desc);
    } catch (const std::bad_alloc&) {
        return DSERR_OUTOFMEMORY;
    }
    std::lock_guard<std::mutex> hold(mMutex);
    // The list holds plain pointers; the caller owns the buffer.
    mBuffers.push_back(made.get());
    buffer = std::move(made);
    return DS_OK;
}

std::unique_ptr<TSoundEvent> TSoundMixer::CreateEvent()
{
    if (Check(ESoundCall::CreateEvent, 0, 0) != DS_OK)
        return nullptr;
    return std::make_unique<TSoundEvent>();
}

void TSoundMixer::SetWriteAhead(uint32_t frames)
{
    std::lock_guard<std::mutex> hold(mMutex);
    mWriteAhead = frames;
}

void TSoundMixer::LoseBuffers()
{
    std::lock_guard<std::mutex> hold(mMutex);
    for (TMixBuffer* buffer : mBuffers)
        buffer->Lose();
}

void TSoundMixer::Mix(int16_t* out, uint32_t frames)
{
    while (frames > 0) {
        // The scratch arrays hold kChunkFrames frames, so 2500 frames are mixed as 1024, 1024 and
        // 452.
        uint32_t chunk = std::min(frames, kChunkFrames);
        MixChunk(out, chunk);
        out += 2 * chunk;
        frames -= chunk;
    }
}

void TSoundMixer::MixChunk(int16_t* out, uint32_t frames)
{
    // The lock is taken per chunk, so other calls can get in between the chunks of a long Mix.
    std::lock_guard<std::mutex> hold(mMutex);
    std::memset(mStereo, 0, sizeof(int32_t) * 2 * frames);
    std::memset(mMono, 0, sizeof(int32_t) * frames);
    for (TMixBuffer* buffer : mBuffers)
        buffer->MixInto(mStereo, mMono, frames);
    for (uint32_t i = 0; i < frames; ++i) {
        // The sums are 32 bits wide and clamped only once all buffers are in: 30000 + 10000 gives
        // 32767 instead of wrapping to a negative sample.
        out[2 * i] = static_cast<int16_t>(std::clamp(mStereo[2 * i] + mMono[i], -32768, 32767));
        out[2 * i + 1] = static_cast<int16_t>(std::clamp(mStereo[2 * i + 1] + mMono[i], -32768, 32767));
    }
}
