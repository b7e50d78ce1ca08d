// Sounds found by name and shared as assets, and their instances: played,
// paused and stopped, in memory or streamed, and kept until their streams
// go.

#include "core/sound/Sound.h"
#include "tests/core/support/SoundFixture.h"

#include <gtest/gtest.h>

namespace {

class Sound : public SoundTest {
protected:
    // At 44100 bytes a second the three sounds hold 22050, 66150 and 110250 bytes. Tests below
    // rely on short.ogg fitting its playing buffer and long.ogg not fitting.
    Sound()
    {
        WriteTone("a.ogg", {22050, 1, 0.5});
        WriteTone("short.ogg", {22050, 1, 1.5});
        WriteTone("long.ogg", {22050, 1, 2.5});
    }
};

TEST_F(Sound, TheKeyIsTheNameWithoutItsQueryTheMemoryFlagAndTheGroup)
{
    // The group in the query wins over the argument 0, so asking for the plain name with group
    // 1100 finds the same sound.
    std::shared_ptr<TSound> byQuery = TSound::Get("a.ogg?group=1100", false, 0);
    ASSERT_TRUE(byQuery);
    EXPECT_EQ(TSound::Get("a.ogg", false, 1100), byQuery);
    EXPECT_TRUE(assets.Find("a.ogg;0;1100"));
    EXPECT_EQ(byQuery->GetFileName(), "a.ogg");
    EXPECT_EQ(byQuery->GetGroup(), 1100);

    // A query without a group leaves the argument in force, here 7, and is cut from the file name
    // as well.
    std::shared_ptr<TSound> otherQuery = TSound::Get("a.ogg?loop=1", false, 7);
    ASSERT_TRUE(otherQuery);
    EXPECT_EQ(otherQuery->GetGroup(), 7);
    EXPECT_EQ(otherQuery->GetFileName(), "a.ogg");
    EXPECT_NE(TSound::Get("a.ogg", true, 1100), byQuery);
    EXPECT_FALSE(TSound::Get("", false, 0));
}

TEST_F(Sound, ASoundIsSharedWhileHeldAndOpenedAgainOnceNobodyHoldsIt)
{
    std::shared_ptr<TSound> first = TSound::Get("a.ogg", true, 0);
    // A weak pointer watches without holding. That it expires shows that the asset store keeps no
    // sound alive by itself.
    std::weak_ptr<TSound> watch = first;
    EXPECT_EQ(TSound::Get("a.ogg", true, 0), first);
    first.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(TSound::Get("a.ogg", true, 0));
}

TEST_F(Sound, ANameWithoutAFileGivesNothingAndALogLine)
{
    EXPECT_FALSE(TSound::Get("sounds/none.ogg?group=3", false, 0));
    EXPECT_EQ(LogCount("TSound::Get: No valid sound file found: sounds/none.ogg?group=3"), 1);
    // The failed sound is not stored under the key it would have had.
    EXPECT_FALSE(assets.Find("sounds/none.ogg;0;3"));
}

TEST_F(Sound, PlayingThreeTimesGivesThreeInstancesThatOneStopEnds)
{
    std::shared_ptr<TSound> sound = TSound::Get("long.ogg", false, 1001);
    ASSERT_TRUE(sound);
    // The instances are held here so that they can still be asked after Stop, when their streams
    // are gone.
    std::shared_ptr<TSoundInstance> instances[] = {sound->Play(false), sound->Play(false), sound->Play(true)};
    EXPECT_EQ(sound->GetInstanceCount(), 3u);
    EXPECT_EQ(manager.GetStreamCount(), 3u);
    EXPECT_NE(instances[0]->GetStream(), instances[1]->GetStream());
    EXPECT_EQ(instances[2]->GetSound(), sound);
    EXPECT_TRUE(sound->Stop());
    EXPECT_EQ(sound->GetInstanceCount(), 0u);
    EXPECT_EQ(manager.GetStreamCount(), 0u);
    EXPECT_EQ(instances[0]->GetStream(), nullptr);
    // Stop tells whether there was something to stop, so the second call gives false.
    EXPECT_FALSE(sound->Stop());
    EXPECT_FALSE(sound->StopInstance(nullptr));
}

TEST_F(Sound, AFinishedInstanceStaysUntilTheManagersUpdateUnlessStoppedFirst)
{
    std::shared_ptr<TSound> sound = TSound::Get("a.ogg", true, 0);
    std::shared_ptr<TSoundInstance> instance = sound->Play(false);
    Run(3000);
    // The manager no longer counts the finished stream, but the sound still holds the instance and
    // the instance its stream. Update lets go of both.
    EXPECT_EQ(manager.GetStreamCount(), 0u);
    EXPECT_EQ(sound->GetInstanceCount(), 1u);
    ASSERT_NE(instance->GetStream(), nullptr);
    manager.Update();
    EXPECT_EQ(sound->GetInstanceCount(), 0u);
    EXPECT_EQ(instance->GetStream(), nullptr);

    // The returned instance is dropped at once and still plays to its end, because the sound holds
    // it too. Stop then clears it from the finished ones without an Update.
    sound->Play(false);
    Run(3000);
    ASSERT_EQ(manager.GetFinishedCount(), 1u);
    EXPECT_TRUE(sound->Stop());
    EXPECT_EQ(manager.GetFinishedCount(), 0u);
}

TEST_F(Sound, ASoundThatFitsItsBufferPlaysItOnceAndALongerOneRound)
{
    // A sound longer than its buffer needs the buffer to go round even when played once, so the
    // looping flag of the device does not mean that the sound itself repeats.
    const struct {
        const char* name;
        bool loop;
        uint32_t flags;
    } cases[] = {{"short.ogg", false, 0}, {"long.ogg", false, DSBPLAY_LOOPING}, {"short.ogg", true, DSBPLAY_LOOPING}};
    for (const auto& c : cases) {
        ASSERT_TRUE(TSound::Get(c.name, false, 0)->Play(c.loop));
        EXPECT_EQ(device->Calls(ESoundCall::Play).back().argument, c.flags) << c.name << c.loop;
    }
}

TEST_F(Sound, PlayIsHeardAtItsGroupsVolume)
{
    // The two volumes multiply: 0.5 times 0.5 is 0.25 and gives -3750. Group 5 has no volume of
    // its own set, so 0.5 remains and gives -2500.
    manager.SetVolume(0.5f);
    manager.SetGroupVolume(1001, 0.5f);
    TSound::Get("a.ogg", false, 1001)->Play(false);
    EXPECT_EQ(device->Calls(ESoundCall::SetVolume).back().argument, -3750);
    TSound::Get("a.ogg", false, 5)->Play(false);
    EXPECT_EQ(device->Calls(ESoundCall::SetVolume).back().argument, -2500);
}

TEST_F(Sound, PauseActsOnEveryInstance)
{
    std::shared_ptr<TSound> sound = TSound::Get("long.ogg", false, 0);
    // With no instance yet there is nothing to pause, which gives false.
    EXPECT_FALSE(sound->Pause(true));
    std::shared_ptr<TSoundInstance> one = sound->Play(false), two = sound->Play(true);
    EXPECT_TRUE(sound->Pause(true));
    EXPECT_TRUE(one->GetStream()->IsPaused());
    EXPECT_TRUE(two->GetStream()->IsPaused());
    EXPECT_TRUE(sound->Pause(false));
    EXPECT_FALSE(two->GetStream()->IsPaused());
}

TEST_F(Sound, DroppingASoundStopsItsInstances)
{
    // The sound is held only by the temporary from Get and goes at the end of this statement. The
    // instance kept here does not keep it alive, so its stream stops and GetSound gives nothing.
    std::shared_ptr<TSoundInstance> instance = TSound::Get("long.ogg", false, 0)->Play(true);
    EXPECT_EQ(manager.GetStreamCount(), 0u);
    EXPECT_EQ(instance->GetStream(), nullptr);
    EXPECT_FALSE(instance->GetSound());
}

TEST_F(Sound, PlayWithoutDataOrWithoutASoundManagerGivesNothingAndALogLine)
{
    EXPECT_FALSE(std::make_shared<TSound>()->Play(false));
    EXPECT_EQ(LogCount("Play of uninitialized sound"), 1);
    // Fetched while the manager is still set, so the sound has its data and Play fails for want of
    // a manager alone.
    std::shared_ptr<TSound> sound = TSound::Get("a.ogg", false, 0);
    ISoundManager::SetInstance(nullptr);
    EXPECT_FALSE(sound->Play(false));
    EXPECT_EQ(LogCount("No Sound Manager"), 1);
}

}  // namespace
