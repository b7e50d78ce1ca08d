// The sound manager: master and group volumes, activation, the service
// passes and where ended streams go, running without a device, and the
// streaming thread against the main thread on SDL's dummy audio driver.

#include "core/sound/Sound.h"
#include "host/sound/NullSoundDevice.h"
#include "host/sound/SdlSoundDevice.h"
#include "host/system/LinuxClock.h"
#include "tests/core/support/SoundFixture.h"
#include "win32/sound/SoundManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// Drives a sound manager on a recording fake device and a hand-moved clock, so that each service
// pass happens when a test asks for it. Playing a sound adds a stream to the manager, a pass
// refills it or sets it aside once ended, and Update then lets its instance go. Sounds find their
// manager through the shared ISoundManager instance, so a test with its own manager that plays
// sounds must install it first and put the fixture's back. The last two tests run the real
// streaming thread and wait in real time.
class SoundManager : public SoundFilesTest {
protected:
    SoundManager()
    {
        ISoundManager::SetInstance(&manager);
        manager.Init(0);
        // The tests rely on the lengths: tone.ogg lasts 3 seconds and blip.ogg 0.3, so one pass
        // after half a second finds the blip over and the tone still playing.
        WriteTone("tone.ogg", {22050, 1, 3.0});
        WriteTone("blip.ogg", {22050, 2, 0.3});
    }
    // The body runs before the members are destroyed, so the shared pointer is cleared while the
    // manager still exists.
    ~SoundManager() override { ISoundManager::SetInstance(nullptr); }

    // Advances the clock in the streaming thread's steps, with a service
    // pass of the manager after each.
    void Run(uint32_t ms, TSoundManager& passes)
    {
        Advance(ms, TSoundManager::kThreadWakeMs, [&passes] { passes.ServiceStreams(true); });
    }
    void Run(uint32_t ms) { Run(ms, manager); }

    // The volumes sent to the buffer of an instance's stream, in order.
    std::vector<int64_t> VolumesOf(int buffer)
    {
        std::vector<int64_t> volumes;
        for (const TSoundCall& call : device->Calls(ESoundCall::SetVolume))
            if (call.buffer == buffer)
                volumes.push_back(call.argument);
        return volumes;
    }
    // Needs at least one buffer made already. Ask right after the Play in question, as a later one
    // may add its own buffer.
    int LastBuffer() { return device->Calls(ESoundCall::CreateSoundBuffer).back().buffer; }

    // Must stay declared above the manager: members are built in this order, and the manager takes
    // ownership of this pointer. The tests only look through it and must not delete it.
    TFakeSoundDevice* device = new TFakeSoundDevice(host.Clock());
    TSoundManager manager{std::unique_ptr<ISoundDevice>(device), false};
};

TEST_F(SoundManager, AGroupPlaysAtTheMasterVolumeTimesItsFactor)
{
    EXPECT_FLOAT_EQ(manager.GetGroupVolume(1001), 1.0f);
    manager.SetVolume(0.8f);
    EXPECT_FLOAT_EQ(manager.GetGroupVolume(1001), 0.8f);
    manager.SetGroupVolume(1001, 0.5f);
    // 0.8 for the master times 0.5 for the group. Group -1 below has no factor set and stays at
    // 0.8.
    EXPECT_FLOAT_EQ(manager.GetGroupVolume(1001), 0.4f);
    EXPECT_FLOAT_EQ(manager.GetGroupVolume(-1), 0.8f);
}

TEST_F(SoundManager, EveryVolumeChangeReachesThePlayingStreamsAsTwoSettings)
{
    std::shared_ptr<TSound> sound = TSound::Get("tone.ogg", false, 5);
    sound->Play(true);
    const int buffer = LastBuffer();
    manager.SetGroupVolume(5, 0.25f);
    manager.SetVolume(0.8f);
    // The last value of each pair fits -5000 * (1 - volume): 0.25 gives -3750, and 0.8 * 0.25 =
    // 0.2 gives -4000. The first of each pair is taken 0.05 louder.
    EXPECT_EQ(VolumesOf(buffer), (std::vector<int64_t>{0,  // at the start
                                                       TSoundStream::AttenuationOf(0.25f + 0.05f), -3750,
                                                       TSoundStream::AttenuationOf(0.2f + 0.05f), -4000}));
}

TEST_F(SoundManager, DeactivationSuspendsPlayingStreamsAndReactivationResumesOnlyThose)
{
    std::shared_ptr<TSound> playing = TSound::Get("tone.ogg", false, 0);
    std::shared_ptr<TSound> paused = TSound::Get("tone.ogg", true, 0);
    TSoundStream* a = playing->Play(true)->GetStream();
    // Read before the second sound starts, while the last buffer is still that of the first.
    const int bufferA = LastBuffer();
    TSoundStream* b = paused->Play(true)->GetStream();
    // Paused by hand and not by the deactivation, so the reactivation must leave it paused.
    paused->Pause(true);

    manager.SetActive(false);
    EXPECT_TRUE(a->IsSuspended());
    EXPECT_TRUE(a->IsPaused());
    EXPECT_FALSE(b->IsSuspended());
    // A sound started meanwhile waits for the reactivation.
    size_t plays = device->Calls(ESoundCall::Play).size();
    TSoundStream* c = playing->Play(false)->GetStream();
    EXPECT_EQ(device->Calls(ESoundCall::Play).size(), plays);
    EXPECT_TRUE(c->IsSuspended());

    size_t volumesBefore = VolumesOf(bufferA).size();
    manager.SetActive(true);
    EXPECT_FALSE(a->IsPaused());
    EXPECT_FALSE(c->IsPaused());
    EXPECT_TRUE(b->IsPaused());
    // Two starts: the stream that was suspended and the one begun while inactive. The one paused
    // by hand adds none.
    EXPECT_EQ(device->Calls(ESoundCall::Play).size(), plays + 2);
    EXPECT_GT(VolumesOf(bufferA).size(), volumesBefore + 2);  // its own start, then the volumes anew
}

TEST_F(SoundManager, StreamsAreRefilledAtMostEveryHalfSecond)
{
    std::shared_ptr<TSound> tone = TSound::Get("tone.ogg", false, 0);
    tone->Play(true);
    size_t looks = device->Calls(ESoundCall::GetCurrentPosition).size();
    // A refill needs more than 500 ms since the last one. The step at 500 ms is therefore too
    // early and the one at 600 refills; 1100 is again exactly 500 later, so 1200 is next.
    for (int i = 0; i < 12; ++i) {
        host.Clock().Advance(100);
        manager.ServiceStreams(true);
    }
    EXPECT_EQ(device->Calls(ESoundCall::GetCurrentPosition).size(), looks + 2);  // at 600 and 1200 ms
}

TEST_F(SoundManager, StreamsThatEndInAPassWaitForTheNextUpdateToGo)
{
    // Three failures, one for each Play below: two blips and the tone.
    device->Fail(ESoundCall::CreateSoundBuffer, DSERR_GENERIC, 3);  // silent: each times itself
    std::shared_ptr<TSound> blip = TSound::Get("blip.ogg", false, 0);
    std::shared_ptr<TSound> tone = TSound::Get("tone.ogg", false, 0);
    // Weak pointers, so that the test does not itself keep alive the instances whose end it
    // checks.
    std::weak_ptr<TSoundInstance> first = blip->Play(false), second = blip->Play(false);
    tone->Play(false);
    Run(550);
    EXPECT_EQ(manager.GetStreamCount(), 1u);
    EXPECT_EQ(manager.GetFinishedCount(), 2u);
    // The pass has only moved the ended streams to the finished ones; their instances stay until
    // Update.
    EXPECT_FALSE(first.expired());
    EXPECT_EQ(blip->GetInstanceCount(), 2u);
    manager.Update();
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(second.expired());
    EXPECT_EQ(tone->GetInstanceCount(), 1u);
}

TEST_F(SoundManager, WithoutADeviceInitFailsOnceAndSoundsStillStartLastAndEnd)
{
    TSoundManager silent(std::make_unique<TNullSoundDevice>(), false);
    ISoundManager::SetInstance(&silent);
    EXPECT_FALSE(silent.Init(0));
    EXPECT_EQ(LogCount("DX Error"), 1);
    // The text stops before the line number, so edits to the source that move the line do not
    // break the test.
    EXPECT_EQ(LogCount("DX Error:  (0x88780078), File SoundManager.cpp, Line "), 1);

    std::shared_ptr<TSound> tone = TSound::Get("tone.ogg", false, 0);
    std::shared_ptr<TSoundInstance> instance = tone->Play(false);
    ASSERT_TRUE(instance);
    Run(3000, silent);
    // A stream leaves in a service pass, not at the moment its sound ends, so one of 3 seconds may
    // still be counted at 3000 ms. Another 550 ms is long enough for the next pass.
    EXPECT_EQ(silent.GetStreamCount(), 1u);
    Run(550, silent);
    EXPECT_EQ(silent.GetStreamCount(), 0u);
    silent.Update();
    EXPECT_EQ(tone->GetInstanceCount(), 0u);
    EXPECT_EQ(LogCount("DX Error"), 1);
    // Put back before the local manager is destroyed, or the shared pointer would be left
    // dangling.
    ISoundManager::SetInstance(&manager);
}

TEST_F(SoundManager, TheStreamingThreadServesTheManagerThatStartedIt)
{
    // Not the platform's manager: the thread must still serve this one.
    TSoundManager own(std::make_unique<TNullSoundDevice>(), true);
    // The result is not checked: Init fails on the null device, as in the test above, and the
    // thread must serve the stream all the same.
    own.Init(0);
    TSoundStream::Create(own, std::make_unique<TStreamSpooler>(nullptr), false, 0, nullptr)->Play(false);
    // The fake clock makes the pass due, but the thread wakes in real time. The loop below
    // therefore polls by the steady clock and gives up after 5 seconds.
    host.Clock().Advance(TSoundManager::kServiceMs + 1);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (own.GetFinishedCount() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(own.GetFinishedCount(), 1u);
    EXPECT_EQ(own.GetStreamCount(), 0u);
}

// Everything at once on two threads (and SDL's audio thread), in real time:
// ThreadSanitizer watches that nothing is shared without the lock.
TEST_F(SoundManager, TheStreamingThreadAndTheMainThreadShareNothingUnlocked)
{
    // Set before the device is made, so that SDL finds the dummy driver when it opens the audio.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The fixture's clock moves only when told to. Clock and timer are declared outside the inner
    // block so that they outlive the manager and its thread.
    TLinuxClock realClock;
    TPlatformTimer realTimer(realClock);
    SetDefaultTimerSource(&realTimer);
    {
        TSoundManager threaded(std::make_unique<TSdlSoundDevice>(), true);
        ISoundManager::SetInstance(&threaded);
        ASSERT_TRUE(threaded.Init(0));
        std::shared_ptr<TSound> blip = TSound::Get("blip.ogg", true, 2);
        std::shared_ptr<TSound> tone = TSound::Get("tone.ogg", false, 3);
        std::shared_ptr<TSoundInstance> once = blip->Play(false);
        tone->Play(true);
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        for (int turn = 0; blip->GetInstanceCount() > 0 && std::chrono::steady_clock::now() < until; ++turn) {
            threaded.Update();
            threaded.SetGroupVolume(3, (turn % 10) / 10.0f);
            tone->Pause(turn % 7 == 0);
            // Every 25th turn switches activation: off at turn 0, on at 25, off at 50. Along with
            // the volume steps and pauses this keeps the main thread changing streams that the
            // other thread is serving.
            if (turn % 25 == 0)
                threaded.SetActive(turn % 50 != 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(blip->GetInstanceCount(), 0u);
        EXPECT_EQ(once->GetStream(), nullptr);
        // The blip has ended and gone, while the looping tone still has its stream.
        EXPECT_EQ(threaded.GetStreamCount(), 1u);
        // The manager goes with the looping stream alive and its thread running.
    }
    ISoundManager::SetInstance(&manager);
    // Follows the inner block, when no thread reads the real timer any longer, and precedes the
    // end of that timer's life.
    SetDefaultTimerSource(&timer);
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
