#pragma once
// A sound device that mixes its buffers in software into 16-bit stereo at
// 44100 Hz (the format the primary buffer is set to): each buffer is
// resampled from its own rate, mono buffers play on both sides, and its
// volume scales it. A backend opens the output and calls Mix whenever it
// needs frames; the SDL2 backend from its audio callback, the fake one as
// its virtual clock advances. Mix takes only the mixer's own short lock.

#include "host/sound/SoundDevice.h"

#include <cstdint>
#include <mutex>
#include <vector>

class TMixBuffer;

// The calls of the vocabulary, as a backend sees them in Check.
enum class ESoundCall {
    Open,
    SetCooperativeLevel,
    CreateSoundBuffer,
    CreateEvent,
    SetFormat,
    SetNotificationPositions,
    GetCurrentPosition,
    Lock,
    Unlock,
    Play,
    Stop,
    GetStatus,
    Restore,
    SetVolume,
};

class TSoundMixer : public ISoundDevice {
public:
    static constexpr uint32_t kOutputRate = 44100;

    ~TSoundMixer() override;

    TSoundResult SetCooperativeLevel(HWND window, uint32_t level) override;
    TSoundResult CreateSoundBuffer(const TSoundBufferDesc& desc, std::unique_ptr<ISoundBuffer>& buffer) override;
    std::unique_ptr<TSoundEvent> CreateEvent() override;

    // Mixes the next frames (left and right interleaved) and advances every
    // playing buffer's play cursor by them.
    void Mix(int16_t* out, uint32_t frames);
    // Every buffer is lost: it stops and refuses to play or lock until it is
    // restored.
    void LoseBuffers();

protected:
    // A backend marks the device open once its output works; buffers are
    // made only then.
    void SetOpen(bool open) { mOpen = open; }
    // The write cursor's lead over the play cursor, in output frames: the
    // frames the backend has mixed ahead of what is heard.
    void SetWriteAhead(uint32_t frames);
    // Every call passes here first, without the mixer's lock, with its
    // buffer's number (0 for the device) and its main argument; a result
    // other than DS_OK is returned instead of making the call.
    virtual TSoundResult Check(ESoundCall call, int buffer, int64_t argument);

private:
    friend class TMixBuffer;
    static constexpr uint32_t kChunkFrames = 1024;

    void MixChunk(int16_t* out, uint32_t frames);

    std::mutex mMutex;  // the buffers' state against Mix
    std::vector<TMixBuffer*> mBuffers;
    uint32_t mWriteAhead = 0;
    int mNextBuffer = 1;
    bool mOpen = false;
    int32_t mStereo[2 * kChunkFrames];
    int32_t mMono[kChunkFrames];
};
