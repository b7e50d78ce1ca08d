// The platform's sound manager: the one sounds find, with or without a
// device, and the display told first when a sound call runs out of video
// memory.

#include "core/runtime/GameState.h"
#include "core/sound/SoundStream.h"
#include "tests/support/PlatformFixture.h"

namespace {

// Follows the platform's sound manager from start-up to shutdown. Sounds and the game state reach
// it through process-wide accessors, which have to give null again once the platform is destroyed.
// The fixture supplies a fake device that can be told to fail; one test builds its platform by
// hand to go without.
class PlatformSound : public PlatformFixture {};

TEST_F(PlatformSound, TheManagerMadeAtStartUpIsTheOneSoundsFind)
{
    Start();
    EXPECT_EQ(ISoundManager::GetInstance(), sound);
    EXPECT_TRUE(sound->IsInitialised());
    platform.reset();
    EXPECT_EQ(ISoundManager::GetInstance(), nullptr);
}

TEST_F(PlatformSound, MutingTheGameZeroesTheMasterVolumeAndRestoresIt)
{
    Start();
    sound->SetVolume(0.6f);
    TGameState* state = TGameState::GetInstance();
    ASSERT_NE(state, nullptr);
    // Muting does not overwrite the volume that was set: group -1 reads 0 while muted and exactly
    // 0.6 afterwards.
    state->SetState("mute", "1");
    EXPECT_EQ(sound->GetGroupVolume(-1), 0.0f);
    state->SetState("mute", "0");
    EXPECT_EQ(sound->GetGroupVolume(-1), 0.6f);
    platform.reset();
    EXPECT_EQ(TGameState::GetVolumeControl(), nullptr);
}

TEST(PlatformSoundManager, WithoutAMakerHasNoDevice)
{
    ClearConfig();
    TFakeHost host;
    TWindowSystemFake windows;
    TClipboardFake clipboard;
    TShellFake shell;
    TPlatform platform(std::make_unique<TPlatformImpl>(
        TPlatformDeps{host.Services(), windows, clipboard, shell, {}, {}, {}, {}}, "x", ReadRunOptions("x"), true));
    // The empty makers leave the manager without a device, yet it is still created and registered,
    // so callers find an object rather than null.
    ASSERT_TRUE(platform.CreateMainWindow());
    platform.StartSoundManager();
    ASSERT_EQ(ISoundManager::GetInstance(), platform.GetSoundManager());
    EXPECT_FALSE(platform.GetSoundManager()->IsInitialised());
    ClearConfig();
}

TEST_F(PlatformSound, AnOutOfVideoMemoryResultOfASoundCallSwitchesTheDisplay)
{
    Start();
    // The failure has two effects: CreateBuffer returns false to its caller, and the display is
    // told once.
    soundDevice->Fail(ESoundCall::CreateSoundBuffer, DSERR_OUTOFVIDEOMEMORY);
    auto stream = TSoundStream::Create(*sound, nullptr, false, 0, nullptr);
    EXPECT_FALSE(stream->CreateBuffer(44100, 2, 16, 2.0f));
    EXPECT_EQ(display->outOfVideoMemory, 1);
    stream->Stop();
}

}  // namespace
