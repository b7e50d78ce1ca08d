#pragma once
// The device of a machine without sound output: it cannot be opened, so the
// sound manager runs without one and sounds only time themselves.

#include "host/sound/SoundDevice.h"

class TNullSoundDevice : public ISoundDevice {
public:
    TSoundResult Open() override { return DSERR_NODRIVER; }
    TSoundResult SetCooperativeLevel(HWND, uint32_t) override { return DSERR_UNINITIALIZED; }
    TSoundResult CreateSoundBuffer(const TSoundBufferDesc&, std::unique_ptr<ISoundBuffer>& buffer) override
    {
        buffer.reset();
        return DSERR_UNINITIALIZED;
    }
    std::unique_ptr<TSoundEvent> CreateEvent() override { return nullptr; }
};
