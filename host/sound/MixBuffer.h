#pragma once
// One buffer of a TSoundMixer: the primary buffer (its format only) or a
// secondary buffer holding 16-bit PCM in a ring the mixer plays from. Lock
// hands out a staging copy that Unlock writes back under the mixer's lock,
// so that the mixing thread never sees half-written bytes.

#include "host/sound/SoundMixer.h"

#include <cstdint>
#include <vector>

class TMixBuffer : public ISoundBuffer {
public:
    TMixBuffer(TSoundMixer& mixer, int id, const TSoundBufferDesc& desc);
    ~TMixBuffer() override;

    TSoundResult SetFormat(const TWaveFormat& format) override;
    TSoundResult SetNotificationPositions(uint32_t count, const TPositionNotify* positions) override;
    TSoundResult GetCurrentPosition(uint32_t* play, uint32_t* write) override;
    TSoundResult Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2, uint32_t* bytes2,
                      uint32_t flags) override;
    TSoundResult Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2) override;
    TSoundResult Play(uint32_t flags) override;
    TSoundResult Stop() override;
    TSoundResult GetStatus(uint32_t* status) override;
    TSoundResult Restore() override;
    TSoundResult SetVolume(int32_t volume) override;

    // With the mixer's lock held: adds the next frames at the output rate,
    // a stereo buffer's to the stereo sums (left and right interleaved), a
    // mono buffer's to the mono sums that both sides get.
    void MixInto(int32_t* stereo, int32_t* mono, uint32_t frames);
    // With the mixer's lock held.
    void Lose();

private:
    bool IsPrimary() const { return mBytes == 0; }
    uint32_t Frames() const { return mBytes / mFormat.blockAlign; }
    bool InStaging(const void* part, uint32_t bytes) const;
    void Halt();
    void Notify(uint32_t from, uint32_t advanced);
    void MixSameRate(int32_t* out, uint32_t frames, uint64_t& advanced);
    void MixResampled(int32_t* out, uint32_t frames, uint64_t& advanced);
    uint64_t Interpolate(const int16_t* ring, uint32_t channels, uint64_t position, uint64_t step, int32_t* out,
                         uint32_t count) const;

    TSoundMixer& mMixer;
    const int mId;
    const uint32_t mFlags;
    const uint32_t mBytes;
    TWaveFormat mFormat;
    std::vector<int16_t> mRing;
    std::vector<int16_t> mStaging;
    std::vector<TPositionNotify> mNotifications;
    bool mPlaying = false;
    bool mLooping = false;
    bool mLost = false;
    uint32_t mPlayFrame = 0;
    uint32_t mFraction = 0;   // of a frame, in 1/2^32
    uint64_t mStep = 0;       // frames per output frame, 32.32 fixed point
    int32_t mGain = 1 << 16;  // 16.16 fixed point
};
