// Streams on the fake device: what is heard, and when the stream ends, for
// sounds played once, refilled round and looped; buffer sizes; volumes;
// device failures; pause and suspension; streams without a device.

#include "core/base/Log.h"
#include "core/sound/SoundStream.h"
#include "tests/core/support/SoundFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class Stream : public SoundTest {
protected:
    // As a sound plays one: a two-second buffer, played once when the sound
    // fits in it.
    std::shared_ptr<TSoundStream> Start(std::shared_ptr<TPatternSource> source, bool loop = false)
    {
        auto stream = TSoundStream::Create(manager, std::make_unique<TStreamSpooler>(source), loop, 0, nullptr);
        stream->CreateBuffer(source->GetRate(), source->GetChannels(), 16, 2.0f);
        stream->Play(!loop && stream->GetBufferSeconds() > source->GetDuration());
        return stream;
    }

    // The heard samples from the first on, compared with the source's:
    // exact while the sound lasts, silence after.
    void ExpectHeard(const std::vector<int16_t>& heard, size_t soundSamples, size_t period = 0)
    {
        for (size_t i = 0; i < heard.size(); ++i) {
            size_t index = period ? i % period : i;
            int16_t expected = period || i < soundSamples ? TPatternSource::SampleAt(static_cast<uint32_t>(index)) : 0;
            ASSERT_EQ(heard[i], expected) << "sample " << i << " of " << heard.size();
        }
    }
};

constexpr uint32_t kStereoSecond = 176400;

TEST_F(Stream, ASoundShorterThanItsBufferIsPlayedOnceAndEndsAtThePassAfterTheBufferStopped)
{
    std::shared_ptr<TSoundStream> stream = Start(std::make_shared<TPatternSource>(kStereoSecond * 3 / 2));
    EXPECT_EQ(device->Calls(ESoundCall::Play).back().argument, 0);
    stream.reset();
    Run(2150);
    EXPECT_EQ(manager.GetStreamCount(), 1u);
    Run(50);  // the pass at 2200 ms finds the buffer stopped
    EXPECT_EQ(manager.GetStreamCount(), 0u);
    EXPECT_EQ(manager.GetFinishedCount(), 1u);
    manager.Update();
    EXPECT_EQ(manager.GetFinishedCount(), 0u);
    ExpectHeard(Heard(), 3 * 44100);
}

TEST_F(Stream, ASoundLongerThanItsBufferIsRefilledByHalvesAndEndsAfterItsTail)
{
    Start(std::make_shared<TPatternSource>(kStereoSecond * 5 / 2));
    EXPECT_EQ(device->Calls(ESoundCall::Play).back().argument, DSBPLAY_LOOPING);
    Run(3250);
    EXPECT_EQ(manager.GetStreamCount(), 1u);
    Run(50);  // the tail runs out when the play cursor next changes half
    EXPECT_EQ(manager.GetStreamCount(), 0u);
    ExpectHeard(Heard(), 5 * 44100);
    EXPECT_EQ(device->Calls(ESoundCall::Lock).size(), 4u);  // first fill and three refills
}

TEST_F(Stream, NoHalfIsRefilledWhileThePlayCursorIsStillInIt)
{
    // The write cursor leads as SDL's does (its 1024-frame callback): at a
    // pass where only the write cursor has crossed the middle, the first
    // half still plays and waits for the next pass.
    device->SetWriteAheadMs(23);
    host.Clock().Advance(100);
    Start(std::make_shared<TPatternSource>(kStereoSecond * 4));
    host.Clock().Advance(490);  // the first pass fills the second half
    manager.ServiceStreams();
    host.Clock().Advance(505);  // the play cursor 5 ms before the middle
    manager.ServiceStreams();
    Run(2000);
    std::vector<int16_t> heard = Heard();
    heard.erase(heard.begin(), heard.begin() + 2 * 4410);  // the 100 ms before the start
    ExpectHeard(heard, 8 * 44100);
}

TEST_F(Stream, ALoopingSoundRepeatsWithoutEnd)
{
    Start(std::make_shared<TPatternSource>(kStereoSecond * 7 / 10), true);
    Run(5000);
    EXPECT_EQ(manager.GetStreamCount(), 1u);
    ExpectHeard(Heard(), 0, 7 * 8820);
}

TEST_F(Stream, ALoopOverASourceWithoutDataEndsInsteadOfReadingForEver)
{
    Start(std::make_shared<TPatternSource>(0), true);
    Run(4000);
    EXPECT_EQ(manager.GetStreamCount(), 0u);
    ExpectHeard(Heard(), 0);
}

TEST_F(Stream, TheBufferHoldsTheSecondsRoundedToWholeEightBytes)
{
    const struct {
        int rate, channels;
        float seconds;
        uint32_t bytes;
    } cases[] = {{44100, 2, 2.0f, 352800}, {11025, 1, 2.0f, 44104}, {22050, 1, 0.0001f, 8}, {8000, 1, 0.0f, 4}};
    for (const auto& c : cases) {
        auto stream = TSoundStream::Create(manager, nullptr, false, 0, nullptr);
        EXPECT_TRUE(stream->CreateBuffer(c.rate, c.channels, 16, c.seconds));
        EXPECT_EQ(stream->GetBufferBytes(), c.bytes) << c.rate;
        EXPECT_FLOAT_EQ(stream->GetBufferSeconds(), float(c.bytes) / (c.rate * c.channels * 2)) << c.rate;
        stream->Stop();
    }
}

TEST(StreamVolume, IsAnAttenuationOfUpTo50DecibelsAndSilenceForExactlyNothing)
{
    const std::pair<float, int32_t> cases[] = {{1.0f, 0},      {0.75f, -1250}, {0.5f, -2500}, {0.25f, -3750},
                                               {0.0f, -10000}, {-0.5f, -5000}, {2.0f, 0},     {std::nanf(""), -10000}};
    for (auto [volume, attenuation] : cases)
        EXPECT_EQ(TSoundStream::AttenuationOf(volume), attenuation) << volume;
}

TEST_F(Stream, ALostBufferIsRestoredWhenItsVolumeIsNextSet)
{
    std::shared_ptr<TSoundStream> stream = Start(std::make_shared<TPatternSource>(kStereoSecond * 5 / 2));
    device->LoseBuffers();
    EXPECT_TRUE(device->Calls(ESoundCall::Restore).empty());
    stream->SetVolume(0.5f);
    EXPECT_EQ(device->Calls(ESoundCall::Restore).size(), 1u);
    EXPECT_EQ(device->Calls(ESoundCall::SetVolume).back().argument, -2500);
}

TEST_F(Stream, AFailedLockEndsTheStreamWithALogLine)
{
    Start(std::make_shared<TPatternSource>(kStereoSecond * 5 / 2));
    device->Fail(ESoundCall::Lock, DSERR_BUFFERLOST);
    Run(600);
    EXPECT_EQ(manager.GetStreamCount(), 0u);
    EXPECT_EQ(LogCount("DX Error:  (0x88780096), File SoundStream.cpp, Line "), 1);
}

TEST_F(Stream, WithoutItsEventsOrNotificationsTheBufferStaysUnfilledAndTheFirstPassEndsIt)
{
    const struct {
        ESoundCall call;
        int logLines;
    } cases[] = {{ESoundCall::CreateEvent, 0}, {ESoundCall::SetNotificationPositions, 1}};
    for (const auto& c : cases) {
        SetLogFolder((host.Root() + "/log").c_str());
        device->Fail(c.call);
        Start(std::make_shared<TPatternSource>(kStereoSecond / 2));
        EXPECT_EQ(device->Calls(ESoundCall::Lock).size(), 0u);
        Run(600);
        EXPECT_EQ(manager.GetStreamCount(), 0u);
        EXPECT_EQ(LogCount("DX Error"), c.logLines);
    }
    ExpectHeard(Heard(), 0);
}

TEST_F(Stream, AFailedBufferLeavesTheStreamSilentForTheSoundsDuration)
{
    device->Fail(ESoundCall::CreateSoundBuffer);
    std::shared_ptr<TSoundStream> stream = Start(std::make_shared<TPatternSource>(kStereoSecond * 3));
    EXPECT_EQ(LogCount("DX Error"), 1);
    EXPECT_EQ(stream->GetBufferSeconds(), 0.0f);
    stream.reset();
    Run(3050);
    EXPECT_EQ(manager.GetStreamCount(), 1u);
    Run(550);  // the first pass after the clock passed 3 s
    EXPECT_EQ(manager.GetStreamCount(), 0u);
}

TEST_F(Stream, PauseStopsTheBufferAndTheClockAndResumingContinuesBoth)
{
    // Without a buffer the clock alone times the sound: after a pause it
    // runs on from where it stood, so two of the three seconds remain.
    const struct {
        bool buffer;
        uint32_t stillPlayingAfter, endedAfter;
    } cases[] = {{true, 3300, 3400}, {false, 1950, 2300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buffer ? "with a buffer" : "without one");
        if (!c.buffer)
            device->Fail(ESoundCall::CreateSoundBuffer);
        std::shared_ptr<TSoundStream> stream = Start(std::make_shared<TPatternSource>(kStereoSecond * 3));
        Run(1000);
        stream->Pause(true);
        EXPECT_TRUE(stream->IsPaused());
        Run(5000);
        EXPECT_EQ(manager.GetStreamCount(), 1u);
        stream->Pause(false);
        EXPECT_FALSE(stream->IsPaused());
        Run(c.stillPlayingAfter);
        EXPECT_EQ(manager.GetStreamCount(), 1u);
        Run(c.endedAfter - c.stillPlayingAfter);
        EXPECT_EQ(manager.GetStreamCount(), 0u);
        manager.Update();
    }
}

TEST_F(Stream, SuspensionStopsOnlyAStreamItsOwnerHasNotPaused)
{
    for (bool withDevice : {true, false}) {
        SCOPED_TRACE(withDevice ? "with buffers" : "without");
        if (!withDevice)
            device->Fail(ESoundCall::CreateSoundBuffer, DSERR_GENERIC, 2);
        std::shared_ptr<TSoundStream> playing = Start(std::make_shared<TPatternSource>(kStereoSecond * 10));
        std::shared_ptr<TSoundStream> paused = Start(std::make_shared<TPatternSource>(kStereoSecond * 10));
        paused->Pause(true);

        playing->SetSuspended(true);
        paused->SetSuspended(true);
        EXPECT_TRUE(playing->IsSuspended());
        EXPECT_TRUE(playing->IsPaused());
        EXPECT_FALSE(paused->IsSuspended());

        playing->SetSuspended(false);
        paused->SetSuspended(false);
        EXPECT_FALSE(playing->IsPaused());
        EXPECT_TRUE(paused->IsPaused());
        playing->Stop();
        paused->Stop();
    }
    // The last start was the suspended stream's own.
    EXPECT_EQ(device->Calls(ESoundCall::Play).back().buffer, device->Calls(ESoundCall::Play).front().buffer);
}

TEST_F(Stream, OnlyTheFirstStopActsAndTakesTheStreamOut)
{
    std::weak_ptr<TSoundStream> watch = Start(std::make_shared<TPatternSource>(kStereoSecond));
    watch.lock()->Stop();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(manager.GetStreamCount(), 0u);

    std::shared_ptr<TSoundStream> held = Start(std::make_shared<TPatternSource>(kStereoSecond));
    held->Stop();
    size_t stops = device->Calls(ESoundCall::Stop).size();
    held->Stop();
    EXPECT_EQ(device->Calls(ESoundCall::Stop).size(), stops);
    EXPECT_EQ(manager.GetStreamCount(), 0u);
}

}  // namespace
