// The software-mixed device as the sound manager relies on it: cursors that
// move at each buffer's own rate (a stopped buffer reports play == write),
// buffers played once or round, volume, resampling, lock and unlock, lost
// buffers, notifications, and the fake's failures on demand.

#include "host/sound/FakeSoundDevice.h"
#include "host/system/FakeClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// Volume control has to be asked for when a buffer is made: the volume test sees SetVolume refused
// on a buffer without that flag.
constexpr uint32_t kAllCaps = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPOSITIONNOTIFY | DSBCAPS_GETCURRENTPOSITION2;

TWaveFormat Format(uint32_t rate, uint16_t channels)
{
    TWaveFormat format;
    format.channels = channels;
    format.samplesPerSec = rate;
    // Samples are two bytes each, so 44100 Hz stereo has frames of 4 bytes and 176400 bytes a
    // second.
    format.blockAlign = static_cast<uint16_t>(2 * channels);
    format.avgBytesPerSec = rate * format.blockAlign;
    format.bitsPerSample = 16;
    return format;
}

// Time passes only when a test advances the fake clock, so the cursors and the output are exact
// and no test waits. The device is opened in the constructor because an unopened one refuses to
// make buffers.
class MixingDevice : public ::testing::Test {
protected:
    MixingDevice() { EXPECT_EQ(device.Open(), DS_OK); }

    std::unique_ptr<ISoundBuffer> Make(uint32_t rate, uint16_t channels, uint32_t bytes, uint32_t caps = kAllCaps)
    {
        TWaveFormat format = Format(rate, channels);
        TSoundBufferDesc desc{caps, bytes, &format};
        std::unique_ptr<ISoundBuffer> buffer;
        EXPECT_EQ(device.CreateSoundBuffer(desc, buffer), DS_OK);
        return buffer;
    }

    // A buffer holding exactly these samples.
    std::unique_ptr<ISoundBuffer> Holding(uint32_t rate, uint16_t channels, const std::vector<int16_t>& samples)
    {
        // The lock covers the whole buffer from offset 0, so it cannot wrap and no second part is
        // asked for.
        auto buffer = Make(rate, channels, static_cast<uint32_t>(2 * samples.size()));
        void* part = nullptr;
        uint32_t bytes = static_cast<uint32_t>(2 * samples.size());
        EXPECT_EQ(buffer->Lock(0, bytes, &part, &bytes, nullptr, nullptr, 0), DS_OK);
        std::memcpy(part, samples.data(), bytes);
        EXPECT_EQ(buffer->Unlock(part, bytes, nullptr, 0), DS_OK);
        return buffer;
    }

    // Returns all output since the device was opened, not just the last ms milliseconds. The
    // samples are interleaved stereo at 44100 Hz: a first call with 20 gives 882 frames, or 1764
    // values.
    std::vector<int16_t> HeardAfter(uint32_t ms)
    {
        clock.Advance(ms);
        return device.Output();
    }

    // The clock is declared before the device, which is constructed with it and must be destroyed
    // first.
    TFakeClock clock;
    TFakeSoundDevice device{clock};
};

// Neighbouring samples differ, so a skipped or repeated one shows up as a wrong value. The product
// must stay within 16 bits; the largest used here is 99 * 100 = 9900.
std::vector<int16_t> Ramp(size_t count, int step)
{
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = static_cast<int16_t>(i * step);
    return samples;
}

struct TRate {
    uint32_t rate;
    uint16_t channels;
};

class CursorRate : public MixingDevice, public ::testing::WithParamInterface<TRate> {};

// Runs once for each format listed below, with a buffer of one second so that 100 ms does not
// reach its end.
TEST_P(CursorRate, PlayMovesAtTheBuffersRateWriteLeadsAndAStoppedBufferHasThemTogether)
{
    const TRate r = GetParam();
    const uint32_t block = 2 * r.channels;
    auto buffer = Make(r.rate, r.channels, r.rate * block);  // one second
    ASSERT_EQ(buffer->Play(DSBPLAY_LOOPING), DS_OK);
    clock.Advance(100);
    uint32_t play = 1, write = 1;
    ASSERT_EQ(buffer->GetCurrentPosition(&play, &write), DS_OK);
    // Whole frames are counted before multiplying by the frame size. 11025 Hz stereo gives 1102
    // frames, or 4408 bytes, and 44100 Hz stereo gives 17640.
    EXPECT_EQ(play, r.rate / 10 * block);
    // The write cursor leads by 15 ms, rounded down first to output frames and then to buffer
    // frames. At 22050 Hz mono that is 661 output frames, 330 buffer frames and 660 bytes.
    const uint32_t lead = 15 * TSoundMixer::kOutputRate / 1000 * r.rate / TSoundMixer::kOutputRate * block;
    EXPECT_EQ(write, play + lead);
    uint32_t status = 0;
    ASSERT_EQ(buffer->GetStatus(&status), DS_OK);
    EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);

    ASSERT_EQ(buffer->Stop(), DS_OK);
    // The clock runs on after the stop to show that the play cursor stays where it was.
    clock.Advance(100);
    ASSERT_EQ(buffer->GetCurrentPosition(&play, &write), DS_OK);
    EXPECT_EQ(play, r.rate / 10 * block);
    EXPECT_EQ(write, play);
}

INSTANTIATE_TEST_SUITE_P(Formats, CursorRate, ::testing::Values(TRate{44100, 2}, TRate{22050, 1}, TRate{11025, 2}));

TEST_F(MixingDevice, ABufferPlayedOnceIsHeardOnceAndStopsWithBothCursorsAtTheStart)
{
    const std::vector<int16_t> ramp = Ramp(441, 10);  // 10 ms of mono
    auto buffer = Holding(44100, 1, ramp);
    ASSERT_EQ(buffer->Play(0), DS_OK);
    std::vector<int16_t> heard = HeardAfter(20);
    // 20 ms are 882 output frames: the first 441 carry the ramp, the rest are silent. A mono
    // sample is heard on both sides.
    ASSERT_EQ(heard.size(), 2u * 882);
    for (size_t i = 0; i < 882; ++i) {
        int16_t expected = i < ramp.size() ? ramp[i] : 0;
        ASSERT_EQ(heard[2 * i], expected) << i;
        ASSERT_EQ(heard[2 * i + 1], expected) << i;
    }
    // Starting from 1 makes sure that the zeros expected below were written by the calls.
    uint32_t status = 1, play = 1, write = 1;
    buffer->GetStatus(&status);
    buffer->GetCurrentPosition(&play, &write);
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(play, 0u);
    EXPECT_EQ(write, 0u);
}

TEST_F(MixingDevice, ALoopingBufferStartsAgainAfterItsEnd)
{
    const std::vector<int16_t> ramp = Ramp(200, 7);  // 100 stereo frames
    auto buffer = Holding(44100, 2, ramp);
    ASSERT_EQ(buffer->Play(DSBPLAY_LOOPING), DS_OK);
    std::vector<int16_t> heard = HeardAfter(10);
    ASSERT_EQ(heard.size(), 2u * 441);
    // The 441 frames heard take the 100-frame buffer round four times and 41 frames into a fifth.
    // heard[200] is ramp[0] again.
    for (size_t i = 0; i < heard.size(); ++i)
        ASSERT_EQ(heard[i], ramp[i % ramp.size()]) << i;
}

TEST_F(MixingDevice, AHalfRateBufferIsInterpolatedToTheOutputRate)
{
    auto buffer = Holding(22050, 1, Ramp(100, 100));
    ASSERT_EQ(buffer->Play(0), DS_OK);
    std::vector<int16_t> heard = HeardAfter(1);
    ASSERT_GE(heard.size(), 2u * 10);
    // Each output frame moves half a source frame on, so between the samples 0, 100 and 200 the
    // values 50 and 150 are heard. Only the left side is checked.
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(heard[2 * i], static_cast<int16_t>(50 * i)) << i;
}

// The amplitude is scaled by 10^(volume / 2000): -600 gives about 0.501, which turns 10000 into
// 5012, and -2000 gives a tenth. The lowest volume is silence.
TEST_F(MixingDevice, VolumeIsAnAttenuationInHundredthsOfADecibel)
{
    const struct {
        int32_t volume;
        int16_t heard;
    } cases[] = {{0, 10000}, {-600, 5012}, {-2000, 1000}, {-6000, 10}, {DSBVOLUME_MIN, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        auto buffer = Holding(44100, 1, std::vector<int16_t>(441, 10000));
        ASSERT_EQ(buffer->SetVolume(c.volume), DS_OK);
        buffer->Play(0);
        // The output keeps growing from case to case, so this is the index of the first sample the
        // current case adds.
        size_t start = device.Output().size();
        std::vector<int16_t> heard = HeardAfter(5);
        EXPECT_NEAR(heard[start], c.heard, 1);
        // With the 5 ms before, this takes the clock past the end of the 10 ms buffer, so the case
        // is over before the next begins.
        HeardAfter(10);
    }
    auto buffer = Make(44100, 1, 4410);
    // Zero is the loudest setting; there is no amplification.
    EXPECT_EQ(buffer->SetVolume(1), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->SetVolume(DSBVOLUME_MIN - 1), DSERR_INVALIDPARAM);
    EXPECT_EQ(Make(44100, 1, 4410, DSBCAPS_GETCURRENTPOSITION2)->SetVolume(-100), DSERR_INVALIDPARAM);
}

// First 30000 - 1000 = 29000 is heard. With the second loud buffer the sum would be 59000, which
// is held at 32767 instead of wrapping to a negative sample. Each buffer lasts 10 ms, so all three
// are still playing when the last value is taken.
TEST_F(MixingDevice, BuffersAreAddedAndTheSumIsClipped)
{
    auto a = Holding(44100, 2, std::vector<int16_t>(882, 30000));
    auto b = Holding(44100, 2, std::vector<int16_t>(882, 30000));
    auto c = Holding(44100, 1, std::vector<int16_t>(441, -1000));
    a->Play(0);
    c->Play(0);
    EXPECT_EQ(HeardAfter(1)[0], 29000);
    b->Play(0);
    EXPECT_EQ(HeardAfter(1).back(), 32767);
}

TEST_F(MixingDevice, LockedBytesReachTheBufferAtUnlockAndARangePastTheEndContinuesAtTheStart)
{
    auto buffer = Make(44100, 1, 400);
    void *part1 = nullptr, *part2 = nullptr;
    uint32_t bytes1 = 0, bytes2 = 0;
    // Eight bytes from offset 396 of 400 are split into bytes 396 to 399 and bytes 0 to 3.
    ASSERT_EQ(buffer->Lock(396, 8, &part1, &bytes1, &part2, &bytes2, 0), DS_OK);
    EXPECT_EQ(bytes1, 4u);
    EXPECT_EQ(bytes2, 4u);
    std::memset(part1, 0x11, bytes1);
    std::memset(part2, 0x22, bytes2);
    // Locking again shows the buffer as it is: the bytes are not there yet.
    void* again = nullptr;
    uint32_t againBytes = 0;
    ASSERT_EQ(buffer->Lock(0, 400, &again, &againBytes, nullptr, nullptr, 0), DS_OK);
    EXPECT_EQ(static_cast<uint8_t*>(again)[0], 0);
    // The first lock is never unlocked, so the same pattern is written through the second one,
    // this time at absolute offsets.
    std::memset(static_cast<uint8_t*>(again), 0x22, 4);
    std::memset(static_cast<uint8_t*>(again) + 396, 0x11, 4);
    ASSERT_EQ(buffer->Unlock(again, againBytes, nullptr, 0), DS_OK);
    buffer->Play(DSBPLAY_LOOPING);
    std::vector<int16_t> heard = HeardAfter(5);
    EXPECT_EQ(heard[0], 0x2222);
    // Byte 396 is mono sample 198, whose left output value is at index 2 * 198. The 5 ms heard are
    // 220 frames, enough to cover all 200 samples.
    EXPECT_EQ(heard[2 * 198], 0x1111);
    EXPECT_EQ(heard[2 * 197], 0);

    // Unlock refuses a pointer that did not come from Lock, and Lock refuses an offset equal to
    // the buffer's size.
    int16_t outside[2];
    EXPECT_EQ(buffer->Unlock(outside, 4, nullptr, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->Lock(400, 4, &part1, &bytes1, &part2, &bytes2, 0), DSERR_INVALIDPARAM);
}

TEST_F(MixingDevice, ALostBufferStopsRefusesToPlayOrLockAndIsSilentOnceRestored)
{
    auto buffer = Holding(44100, 1, std::vector<int16_t>(441, 5000));
    buffer->Play(DSBPLAY_LOOPING);
    device.LoseBuffers();
    uint32_t status = 0;
    buffer->GetStatus(&status);
    // The lost flag stands alone: the playing and looping flags are gone.
    EXPECT_EQ(status, DSBSTATUS_BUFFERLOST);
    void* part = nullptr;
    uint32_t bytes = 0;
    EXPECT_EQ(buffer->Lock(0, 2, &part, &bytes, nullptr, nullptr, 0), DSERR_BUFFERLOST);
    EXPECT_EQ(buffer->Play(0), DSERR_BUFFERLOST);

    EXPECT_EQ(buffer->Restore(), DS_OK);
    EXPECT_EQ(buffer->Play(DSBPLAY_LOOPING), DS_OK);
    std::vector<int16_t> heard = HeardAfter(5);
    // Restore makes the buffer usable again but not its contents. Had the old samples survived,
    // 5000 would be heard here.
    EXPECT_EQ(heard.back(), 0);
}

TEST_F(MixingDevice, NotificationsAreSetWhenThePlayCursorReachesTheirOffsetsOrTheBufferStops)
{
    // 4410 bytes are 2205 frames, so the offset 2205 is reached after 25 ms and the end after 50
    // ms.
    auto buffer = Make(44100, 1, 4410);  // 50 ms
    TSoundEvent start, middle, stop;
    const TPositionNotify positions[] = {{0, &start}, {2205, &middle}, {DSBPN_OFFSETSTOP, &stop}};
    ASSERT_EQ(buffer->SetNotificationPositions(3, positions), DS_OK);
    buffer->Play(DSBPLAY_LOOPING);
    HeardAfter(30);
    EXPECT_TRUE(middle.Wait(0));
    // Starting to play at offset 0 does not count as reaching it. The event is set only when the
    // loop comes round at 50 ms, within the next 30 ms step.
    EXPECT_FALSE(start.Wait(0));
    HeardAfter(30);
    EXPECT_TRUE(start.Wait(0));
    EXPECT_FALSE(stop.Wait(0));
    buffer->Stop();
    EXPECT_TRUE(stop.Wait(0));

    // The last valid offset is 4409, one less than the buffer's size.
    const TPositionNotify outside[] = {{4410, &start}};
    EXPECT_EQ(buffer->SetNotificationPositions(1, outside), DSERR_INVALIDPARAM);
}

TEST_F(MixingDevice, OnlyPlayable16BitFormatsMakeBuffersAndOnlyOnceOpen)
{
    // In the 3-channel row the frame size is raised to 6 and 600 bytes make whole frames, so
    // neither of these explains the refusal. The last row has 2 bytes where a stereo frame needs
    // 4.
    const struct {
        const char* what;
        TWaveFormat format;
        uint32_t bytes;
    } cases[] = {
        {"8-bit",
         [] {
             TWaveFormat f = Format(44100, 1);
             f.bitsPerSample = 8;
             f.blockAlign = 1;
             return f;
         }(),
         100},
        {"3 channels",
         [] {
             TWaveFormat f = Format(44100, 2);
             f.channels = 3;
             f.blockAlign = 6;
             return f;
         }(),
         600},
        {"rate 50", Format(50, 1), 100},
        {"no bytes", Format(44100, 1), 0},
        {"half a frame", Format(44100, 2), 2},
    };
    for (const auto& c : cases) {
        TSoundBufferDesc desc{kAllCaps, c.bytes, &c.format};
        std::unique_ptr<ISoundBuffer> buffer;
        EXPECT_EQ(device.CreateSoundBuffer(desc, buffer), DSERR_INVALIDPARAM) << c.what;
        // A refused call leaves the caller's pointer empty.
        EXPECT_FALSE(buffer) << c.what;
    }
    // The format and size are valid here, so the refusal comes from the device not being open.
    TFakeSoundDevice closed(clock);
    TWaveFormat format = Format(44100, 1);
    TSoundBufferDesc desc{kAllCaps, 100, &format};
    std::unique_ptr<ISoundBuffer> buffer;
    EXPECT_EQ(closed.CreateSoundBuffer(desc, buffer), DSERR_UNINITIALIZED);
}

TEST_F(MixingDevice, AnyCallFailsOnDemandAndEveryCallIsRecorded)
{
    auto buffer = Make(44100, 1, 400);
    // The last two arguments are how many calls fail and how many go through first: one Lock
    // works, two fail and the fourth works again.
    device.Fail(ESoundCall::Lock, DSERR_OUTOFVIDEOMEMORY, 2, 1);
    void* part = nullptr;
    uint32_t bytes = 0;
    std::vector<TSoundResult> results;
    for (int i = 0; i < 4; ++i) {
        results.push_back(buffer->Lock(0, 4, &part, &bytes, nullptr, nullptr, 0));
        if (results.back() == DS_OK)
            buffer->Unlock(part, bytes, nullptr, 0);
    }
    EXPECT_EQ(results, (std::vector<TSoundResult>{DS_OK, DSERR_OUTOFVIDEOMEMORY, DSERR_OUTOFVIDEOMEMORY, DS_OK}));
    // The calls that were made to fail are recorded as well.
    EXPECT_EQ(device.Calls(ESoundCall::Lock).size(), 4u);

    buffer->SetVolume(-250);
    EXPECT_EQ(device.Calls(ESoundCall::SetVolume), (std::vector<TSoundCall>{{ESoundCall::SetVolume, 1, -250}}));

    // Without a count only the next call fails, so the second CreateEvent succeeds.
    device.Fail(ESoundCall::CreateEvent);
    EXPECT_EQ(device.CreateEvent(), nullptr);
    EXPECT_NE(device.CreateEvent(), nullptr);
    TFakeSoundDevice failing(clock);
    // A failure can be arranged before the device is open, which is how Open itself is made to
    // fail.
    failing.Fail(ESoundCall::Open, DSERR_NODRIVER);
    EXPECT_EQ(failing.Open(), DSERR_NODRIVER);
}

}  // namespace
