#pragma once
// The sound device on SDL2 audio: Open starts SDL's audio output at 44100 Hz,
// 16-bit stereo, and its callback (on SDL's audio thread) mixes the playing
// buffers. Without a usable audio driver Open fails with one line on stderr
// naming SDL's reason, and the sound manager runs silently. SDL_AUDIODRIVER=dummy gives a device that consumes sound at
// the real rate without output.

#include "host/sound/SoundMixer.h"

#include <cstdint>

class TSdlSoundDevice : public TSoundMixer {
public:
    ~TSdlSoundDevice() override;

    TSoundResult Open() override;

private:
    static void Callback(void* device, uint8_t* stream, int length);

    uint32_t mDevice = 0;
    bool mSubsystem = false;
};
