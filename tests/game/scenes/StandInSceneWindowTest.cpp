// The stand-in of the scene and puzzle windows: a scene table played with
// the frame every scene shares (scenario, map button, music, picks, steps,
// the table's dialog once the hunt is done), and a screen without one that
// only shows its picture.

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/base/Log.h"
#include "core/files/MemoryFile.h"
#include "core/files/VirtualFiles.h"
#include "core/sound/OggDataSource.h"
#include "core/sound/Sound.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/StandInSceneWindow.h"
#include "game/shell/GameMain.h"
#include "tests/core/support/OggWriter.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

constexpr uint32_t kBackground = 0xFF204060u;
constexpr uint32_t kItem = 0xFFC08040u;

class StandInScene : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        // A type of its own: the game's screens get their classes one by one.
        Manager().RegisterWindowType("standinwindow", &CreateStandInSceneWindow<"CSceneUnderTest">);
        AddPicture("images/bg.png", 256, 192, kBackground);
        AddPicture("images/sprites/disc.png", 40, 40, kItem);
        RegisterOggDataSourceBuilder();
        TTone tone;
        tone.seconds = 0.1;
        for (const char* name : {"audio/music/menu.ogg", "audio/music/scene.ogg"}) {
            mSounds.push_back(std::make_unique<std::string>(EncodeTone(tone)));
            RegisterMemoryFile(name, mSounds.back()->data(), mSounds.back()->size());
        }
    }

    void TearDown() override
    {
        SceneKit::TearDown();
        for (const char* name : {"audio/music/menu.ogg", "audio/music/scene.ogg"})
            EraseFileName(name);
    }

    // A scene as a stand-in over the background, one item
    // "disc" to find at (20, 20), or none; its dialog once the hunt is done.
    CStandInSceneWindow* OpenScene(const char* music = "audio/music/scene.ogg", bool withItem = true)
    {
        Run(std::string("standinwindow{ name = 'scene', x = 0, y = 0, w = 256, h = 192, scenarioID = 10001,"
                        "  scenario_Name = 'sc10001', scenario_Music = '") +
            music +
            "', bgimage = 'images/bg', BGw = 256, BGh = 192,"
            "  scenario_variables = { " +
            TextBoxVariable("hunt_done_dlg", "D") + "}," + (withItem ? kDisc : "") + " }()");
        return Find<CStandInSceneWindow>("scene");
    }

    static constexpr const char* kDisc = "ItemList = { 'disc', '', 20, 20, 'disc', 0, 5, 1, '', 'big', '', '' }";

    std::vector<std::unique_ptr<std::string>> mSounds;
};

TEST_F(StandInScene, ATableSelectsOrLoadsTheGameObjectsScenario)
{
    CStandInSceneWindow* scene = OpenScene();
    ASSERT_NE(scene, nullptr);
    CGameScenario* scenario = scene->GetScenario();
    ASSERT_NE(scenario, nullptr);
    EXPECT_EQ(Game().FindLoadedScenario(10001), scenario);
    EXPECT_EQ(scenario->mItems.size(), 1u);
    EXPECT_TRUE(Game().IsMapAvailable());
    // The log tells which class the window stands for.
    std::stringstream log;
    log << std::ifstream(GetLogPath()).rdbuf();
    EXPECT_NE(log.str().find("Stand-in scene window for CSceneUnderTest"), std::string::npos);

    // Back on the screen later: the same scenario, not a second one.
    CloseAll();
    scene = OpenScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetScenario(), scenario);
    EXPECT_EQ(Game().GetScenarioCount(), 1u);
}

TEST_F(StandInScene, DrawsTheBackgroundAndTheItemsAndAClickPicksAnItem)
{
    CStandInSceneWindow* scene = OpenScene();
    ASSERT_NE(scene, nullptr);
    DrawWindows();
    EXPECT_EQ(Frame().At(200, 150), kBackground);
    EXPECT_EQ(Frame().At(40, 40), kItem);

    Click(40, 40);
    const CGameItem& item = *scene->GetScenario()->mItems[0];
    EXPECT_TRUE(item.picked);
    EXPECT_EQ(scene->GetScenario()->mPickedCount, 1);
}

TEST_F(StandInScene, EachTickStepsTheSceneUnlessTheGameIsBusy)
{
    for (bool busy : {false, true}) {
        SCOPED_TRACE(busy);
        if (busy)
            Game().BeginBusy();
        CStandInSceneWindow* scene = OpenScene();
        ASSERT_NE(scene, nullptr);
        DrawWindows();
        Click(40, 40);
        const CGameItem& item = *scene->GetScenario()->mItems[0];
        ASSERT_TRUE(item.flying);
        for (int tick = 0; tick < 400 && item.flying; ++tick)
            Idle(16);
        EXPECT_EQ(item.flying, busy);
        CloseAll();
        Game().ResetScenarios();
    }
    Game().EndBusy();
}

// The table's dialog comes once a visit, when the last item has landed:
// not while it flies, not without the overlay that tells, and never in a
// scene with nothing to find.
TEST_F(StandInScene, TheHuntDoneDialogComesOnceAVisitWhenTheLastItemHasLanded)
{
    SetOverlay(true);
    CStandInSceneWindow* scene = OpenScene();
    ASSERT_NE(scene, nullptr);
    scene->OnTimer();
    EXPECT_EQ(texts.Take(), "");

    DrawWindows();
    Click(40, 40);
    CGameItem& item = *scene->GetScenario()->mItems[0];
    ASSERT_TRUE(item.picked);
    SetFlight(true);
    for (int tick = 0; tick < 400 && item.flying; ++tick)
        scene->OnTimer();
    ASSERT_FALSE(item.flying);
    ASSERT_EQ(scene->GetScenario()->mHuntTotal - scene->GetScenario()->mFoundCount, 0);
    scene->OnTimer();
    EXPECT_EQ(texts.Take(), "");
    SetOverlay(false);
    scene->OnTimer();
    EXPECT_EQ(texts.Take(), "");

    SetOverlay(true);
    scene->OnTimer();
    scene->OnTimer();
    EXPECT_EQ(texts.Take(), TextBoxDialog("D"));

    // Back in the finished room, it says so again.
    CloseAll();
    scene = OpenScene();
    ASSERT_NE(scene, nullptr);
    scene->OnTimer();
    EXPECT_EQ(texts.Take(), TextBoxDialog("D"));

    CloseAll();
    Game().ResetScenarios();
    scene = OpenScene("audio/music/scene.ogg", false);
    ASSERT_NE(scene, nullptr);
    scene->OnTimer();
    EXPECT_EQ(texts.Take(), "");
}

TEST_F(StandInScene, TheScenesMusicReplacesOnlyOtherMusic)
{
    const struct {
        const char* playing;
        const char* expected;
    } cases[] = {
        {nullptr, nullptr},
        {"audio/music/menu.ogg", "audio/music/scene.ogg"},
        {"audio/music/scene.ogg", "audio/music/scene.ogg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.playing ? c.playing : "nothing");
        std::shared_ptr<TSound> playing = c.playing ? TSound::Get(c.playing, false, 1001) : nullptr;
        Game().SetCurrentMusic(playing);
        ASSERT_NE(OpenScene(), nullptr);
        const std::shared_ptr<TSound>& now = Game().GetCurrentMusic();
        if (!c.expected) {
            EXPECT_EQ(now, nullptr);
        } else {
            ASSERT_NE(now, nullptr);
            EXPECT_EQ(std::string(now->GetFileName().CStr()), c.expected);
            EXPECT_EQ(now->GetGroup(), 1001);
            // The same music plays on: no new sound in its place.
            if (std::string(c.playing) == c.expected) {
                EXPECT_EQ(now, playing);
            }
        }
        CloseAll();
        Game().ResetScenarios();
    }
}

TEST_F(StandInScene, WithoutATableOnlyTheScreensPictureShows)
{
    Run("standinwindow{ name = 'puzzle', x = 0, y = 0, w = 256, h = 192,"
        "  Bitmap{ name = 'background', image = 'images/bg' } }()");
    CStandInSceneWindow* puzzle = Find<CStandInSceneWindow>("puzzle");
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->GetScenario(), nullptr);
    EXPECT_EQ(Game().GetScenarioCount(), 0u);
    EXPECT_FALSE(Game().IsMapAvailable());
    DrawWindows();
    EXPECT_EQ(Frame().At(100, 100), kBackground);
    Click(100, 100);
    Idle(16);
}

}  // namespace
