/*
 * Lets SDL pull the sound: once Open has unpaused the device, SDL's audio thread asks for block
 * after block and the mixer fills them. Subsystem and device are tracked apart, so an Open that
 * failed on the device can be retried without initialising audio twice.
 */
#include "host/sound/SdlSoundDevice.h"

#include "host/sound/AlsaErrorSilence.h"

#include <SDL.h>

#include <cstdio>

namespace {

constexpr uint16_t kCallbackFrames = 1024;

TSoundResult NoOutput()
{
    std::fprintf(stderr, "SdlSoundDevice: no sound output (%s); the game runs silent.\n", SDL_GetError());
    return DSERR_NODRIVER;
}

}  // namespace

TSdlSoundDevice::~TSdlSoundDevice()
{
    // The callback must have ended before the mixer goes.
    if (mDevice)
        SDL_CloseAudioDevice(mDevice);
    if (mSubsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TSoundResult TSdlSoundDevice::Open()
{
    if (mDevice)
        return DS_OK;
    if (!mSubsystem) {
        // Installed first, because initialising audio can already make ALSA print.
        SilenceAlsaErrors();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return NoOutput();
        mSubsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = kOutputRate;
    want.format = AUDIO_S16LSB;
    want.channels = 2;
    want.samples = kCallbackFrames;
    want.callback = &TSdlSoundDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    mDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!mDevice)
        return NoOutput();
    // The mixer is set up before unpausing, as SDL opens devices paused. A block of 1024 frames
    // lasts about 23 ms.
    SetWriteAhead(have.samples);
    SetOpen(true);
    SDL_PauseAudioDevice(mDevice, 0);
    return DS_OK;
}

void TSdlSoundDevice::Callback(void* device, uint8_t* stream, int length)
{
    // A stereo frame of 16-bit samples takes 4 bytes.
    static_cast<TSdlSoundDevice*>(device)->Mix(reinterpret_cast<int16_t*>(stream), static_cast<uint32_t>(length) / 4);
}
