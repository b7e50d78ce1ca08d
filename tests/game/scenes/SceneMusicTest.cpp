// The music a scene brings: the scenario's music takes the place of another
// that plays (nothing starts in silence, an empty name or the same file
// changes nothing); the stage, the study and the library leave the music
// alone when a preload builds them; the library loaded anew starts its music
// in silence.

#include <memory>
#include <string>

#include "core/sound/Sound.h"
#include "game/scenes/SceneWindow.h"
#include "game/shell/GameMain.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

constexpr const char* kPlaying = "audio/playing.ogg";
constexpr const char* kSceneMusic = "audio/scene.ogg";

class SceneMusic : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        AddSound(kPlaying);
        AddSound(kSceneMusic);
    }

    // The music of the file playing as the game's current music; none for
    // null.
    std::shared_ptr<TSound> Play(const char* file)
    {
        std::shared_ptr<TSound> music = file ? TSound::Get(file, false, 1001) : nullptr;
        if (music)
            music->Play(true);
        Game().SetCurrentMusic(music);
        return music;
    }

    // A window of the type on the scenario of the id, whose music is the
    // file; built during a preload when asked.
    CSceneWindow* Open(const std::string& type, int id, const std::string& music, bool preload = false)
    {
        if (preload)
            Game().BeginBusy();
        CSceneWindow* window = OpenScene<CSceneWindow>(
            type, "scenarioID = " + std::to_string(id) + ", scenario_Music = '" + music + "'");
        if (preload)
            Game().EndBusy();
        return window;
    }

    // The current music's file and whether it plays; "-" for none.
    std::string Heard()
    {
        const std::shared_ptr<TSound>& music = Game().GetCurrentMusic();
        if (!music)
            return "-";
        return std::string(music->GetFileName().CStr()) + (music->GetInstanceCount() > 0 ? " playing" : " silent");
    }
};

TEST_F(SceneMusic, TheScenesMusicTakesThePlaceOfAnotherThatPlays)
{
    const struct {
        const char* playing;
        const char* scene;
        bool preload;
        const char* heard;
    } cases[] = {
        {nullptr, kSceneMusic, false, "-"},
        {kPlaying, "", false, "audio/playing.ogg playing"},
        {kPlaying, kSceneMusic, false, "audio/scene.ogg playing"},
        // A location that names no preload rule switches whenever it is built.
        {kPlaying, kSceneMusic, true, "audio/scene.ogg playing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.playing ? c.playing : "none") + " to '" + c.scene + "'");
        const std::shared_ptr<TSound> before = Play(c.playing);
        ASSERT_NE(Open("village_prof_housewindow", 10014, c.scene, c.preload), nullptr);
        EXPECT_EQ(Heard(), c.heard);
        if (before && Game().GetCurrentMusic() != before) {
            EXPECT_EQ(before->GetInstanceCount(), 0u) << "the music left behind stops";
        }
        if (Game().GetCurrentMusic()) {
            EXPECT_EQ(Game().GetCurrentMusic()->GetGroup(), 1001);
        }
        Leave();
        Play(nullptr);
    }
    // The same file plays on, not started again.
    const std::shared_ptr<TSound> same = Play(kSceneMusic);
    ASSERT_NE(Open("village_prof_housewindow", 10014, kSceneMusic), nullptr);
    EXPECT_EQ(Game().GetCurrentMusic(), same);
    EXPECT_EQ(same->GetInstanceCount(), 1u);
}

TEST_F(SceneMusic, TheStageTheStudyAndTheLibraryBuiltInAPreloadLeaveTheMusicAlone)
{
    const struct {
        const char* type;
        int id;
    } scenes[] = {{"landing_stagewindow", 10011}, {"profhausewindow", 10001}, {"elbibliothequewindow", 10010}};
    for (const auto& scene : scenes) {
        for (const bool preload : {true, false}) {
            SCOPED_TRACE(std::string(scene.type) + (preload ? " in a preload" : ""));
            Play(kPlaying);
            ASSERT_NE(Open(scene.type, scene.id, kSceneMusic, preload), nullptr);
            EXPECT_EQ(Heard(), preload ? "audio/playing.ogg playing" : "audio/scene.ogg playing");
            Leave();
        }
    }
}

TEST_F(SceneMusic, TheLibraryLoadedAnewStartsItsMusicInSilence)
{
    SetState("EBSceneFinished", "0");
    ASSERT_NE(Open("elbibliothequewindow", 10010, kSceneMusic), nullptr);
    EXPECT_EQ(Heard(), "audio/scene.ogg playing");
    ASSERT_EQ(Game().GetCurrentMusic()->GetGroup(), 1001);

    // Its scene still loaded, a visit in silence stays silent.
    CloseAll();
    Game().GetCurrentMusic()->Stop();
    Play(nullptr);
    ASSERT_NE(Game().FindLoadedScenario(10010), nullptr);
    ASSERT_NE(Open("elbibliothequewindow", 10010, kSceneMusic), nullptr);
    EXPECT_EQ(Heard(), "-");
    Leave();

    // Nor does a preload's library start any.
    ASSERT_NE(Open("elbibliothequewindow", 10010, kSceneMusic, true), nullptr);
    EXPECT_EQ(Heard(), "-");
}

}  // namespace
