// The real backends: SDL2's dummy driver plays at the real rate without any
// hardware, a driver without its device fails with one line, and the null
// device never opens.

#include "host/sound/NullSoundDevice.h"
#include "host/sound/SdlSoundDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

TEST(SdlSoundDevice, WithTheDummyDriverABufferPlaysInRealTimeAndStopsAtItsEnd)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TSdlSoundDevice device;
    ASSERT_EQ(device.Open(), DS_OK);
    TWaveFormat format{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16};
    TSoundBufferDesc desc{DSBCAPS_CTRLVOLUME | DSBCAPS_GETCURRENTPOSITION2, 17640, &format};  // 100 ms
    std::unique_ptr<ISoundBuffer> buffer;
    ASSERT_EQ(device.CreateSoundBuffer(desc, buffer), DS_OK);
    ASSERT_EQ(buffer->Play(0), DS_OK);

    uint32_t status = DSBSTATUS_PLAYING;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while ((status & DSBSTATUS_PLAYING) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(buffer->GetStatus(&status), DS_OK);
    }
    EXPECT_EQ(status, 0u);
    uint32_t play = 1, write = 2;
    buffer->GetCurrentPosition(&play, &write);
    EXPECT_EQ(play, write);
    buffer.reset();
    unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlSoundDevice, WithoutItsDeviceOpenFailsWithOneLineNamingSdlsReason)
{
    // ALSA asked for a device that does not exist fails as it does on a
    // machine without a sound card.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "tarnwick_no_such_device", 1);
    testing::internal::CaptureStderr();
    {
        TSdlSoundDevice device;
        EXPECT_EQ(device.Open(), DSERR_NODRIVER);
    }
    const std::string printed = testing::internal::GetCapturedStderr();
    unsetenv("AUDIODEV");
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_EQ(printed.rfind("SdlSoundDevice: no sound output (", 0), 0u) << printed;
    const size_t open = printed.find('('), close = printed.rfind(')');
    EXPECT_GT(close, open + 1) << "the reason is missing: " << printed;
}

TEST(NullSoundDevice, NeverOpensNorMakesBuffers)
{
    TNullSoundDevice device;
    EXPECT_EQ(device.Open(), DSERR_NODRIVER);
    TSoundBufferDesc desc{DSBCAPS_PRIMARYBUFFER, 0, nullptr};
    std::unique_ptr<ISoundBuffer> buffer;
    EXPECT_TRUE(SoundFailed(device.CreateSoundBuffer(desc, buffer)));
    EXPECT_EQ(device.CreateEvent(), nullptr);
}

}  // namespace
