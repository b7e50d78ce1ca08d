// The water temple's small altar on the scene kit: dials turned by clicks on
// their pictures and by the script's "Down" and "Up" (numbers that are no
// dial refused before anything is armed), the fade and the finish that
// swaps back to the altar once, the skip, the dials drawn dimmed and turned
// between the background and the foreground, and the record saved when the
// window goes and read back.

#include <string>
#include <vector>

#include "core/anim/AnimationHost.h"
#include "core/runtime/Platform.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/temple/WaterTempleOltarMini.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

const char* const kWaterAltarSounds[] = {"Move", "Select", "OnPlace2", "bgeff"};
constexpr uint32_t kBackground = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kForegroundWhite = 0xFFFFFFFFu;
constexpr const char* kSwapToTheWaterTemple = "SwapToModal('scripts/water_temple.lua')";

// Every dial starts the same number of fifths from home.
class TFifthsDraws : public IAnimationHost {
public:
    explicit TFifthsDraws(int fifths) : mDraw(uint32_t(fifths) * 0x33333334u) { Install(this); }
    ~TFifthsDraws() override { Install(nullptr); }
    void AdoptTask(TTask* task) override { TPlatform::GetInstance()->AdoptTask(task); }
    bool RemoveTask(TTask* task) override { return TPlatform::GetInstance()->GetTaskList().Remove(task); }
    uint32_t Rand() override { return mDraw; }

private:
    uint32_t mDraw;
};

// Dial k's picture, 20 px square, red on the left and blue on the right,
// from (20 + 35k, 40); a seventh picture of value 6 from (20, 100); the
// foreground's white square over the right half of dial 5.
TPoint DialCentre(int dial) { return TPoint(30 + 35 * dial, 50); }

class WaterTempleOltarMini : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        AddPicture("images/bg.png", 256, 192, kBackground);
        AddPicture("images/fg.png", 20, 20, kForegroundWhite);
        AddPicture("images/dial.png", 20, 20, [](int x, int) { return x < 10 ? kRed : kBlue; });
        AddSounds(kWaterAltarSounds);
        SetState("WaterTempleMiniFinished", "0");
    }

    CWaterTempleOltarMini* Open(int fifths)
    {
        TFifthsDraws draws(fifths);
        std::string table = "scenarioID = 20023, bgimage = 'images/bg', BGw = 256, BGh = 192,"
                            "fg2 = 'images/fg', fg2W = 20, fg2H = 20, fg2x = 205, fg2y = 40, specialSprites = { ";
        for (int dial = 0; dial < 6; ++dial)
            table += "'d" + std::to_string(dial) + "', 'images/dial', " + std::to_string(20 + 35 * dial) + ", 40, 0, " +
                     std::to_string(dial) + ", ";
        table += "'stone', 'images/dial', 20, 100, 0, 6 }, " + SoundList(kWaterAltarSounds) +
                 ", Window{ name = 'SkipWaterTempleDoor', x = 150, y = 140, w = 100, h = 40 },"
                 "Window{ name = 'SkipWaterTempleDoorDisabled', x = 150, y = 140, w = 100, h = 40 }";
        CWaterTempleOltarMini* altar = OpenScene<CWaterTempleOltarMini>("water_templewindow_mini", table);
        if (altar)
            Played(altar);
        return altar;
    }

    static std::vector<int32_t> Angles(const CWaterTempleOltarMini* altar)
    {
        std::vector<int32_t> angles;
        for (int32_t dial = 0; dial < DialSet::kDials; ++dial)
            angles.push_back(altar->Dials().Angle(dial));
        return angles;
    }
};

}  // namespace

TEST_F(WaterTempleOltarMini, AClickOnADialTurnsItAndArmsTheSkip)
{
    CWaterTempleOltarMini* altar = Open(1);
    ASSERT_NE(altar, nullptr);
    EXPECT_EQ(Angles(altar), (std::vector<int32_t>{72, 72, 72, 72, 72, 72}));

    // Beside the dials, and on a picture that is no dial: nothing.
    for (const TPoint& miss : {TPoint(30, 150), TPoint(30, 110)})
        Click(miss.x, miss.y);
    EXPECT_FALSE(altar->IsSkipArmed());
    EXPECT_EQ(Played(altar), "");

    Click(DialCentre(2).x, DialCentre(2).y);
    EXPECT_EQ(Angles(altar), (std::vector<int32_t>{72, 72, 0, 72, 72, 72}));
    EXPECT_TRUE(altar->IsSkipArmed());
    EXPECT_EQ(Played(altar), "Move");
}

TEST_F(WaterTempleOltarMini, TheScriptTurnsOnlyDialsAndOnlyADialArmsTheSkip)
{
    CWaterTempleOltarMini* altar = Open(0);
    ASSERT_NE(altar, nullptr);
    for (const char* call : {"Down(6)", "Down(-1)", "Up(0/0)", "Up(1e30)", "Down(-1/0)"})
        Run(call);
    EXPECT_EQ(Angles(altar), (std::vector<int32_t>{0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(altar->IsSkipArmed());
    EXPECT_EQ(Played(altar), "");

    Run("Down(1) Up(4) Up(4.9)");
    EXPECT_EQ(Angles(altar), (std::vector<int32_t>{0, -72, 0, 0, 10, 0}));
    EXPECT_TRUE(altar->IsSkipArmed());
    EXPECT_EQ(Played(altar), "Move");
}

TEST_F(WaterTempleOltarMini, AllHomeTheDialsFadeAndTheAltarIsLeftOnce)
{
    CWaterTempleOltarMini* altar = Open(0);
    ASSERT_NE(altar, nullptr);
    // The first tick's check finds them home; thirty ticks of fading.
    Ticks(altar, 31);
    EXPECT_EQ(altar->Dials().FadeIndex(), 6);
    EXPECT_EQ(Played(altar), "Select");
    EXPECT_EQ(texts.Take(), "");
    EXPECT_EQ(Key("WaterTempleMiniFinished"), "0");

    altar->OnTimer();
    EXPECT_EQ(Key("WaterTempleMiniFinished"), "1");
    EXPECT_EQ(texts.Take(), kSwapToTheWaterTemple);
    Ticks(altar, 3);
    EXPECT_EQ(texts.Take(), "");
}

TEST_F(WaterTempleOltarMini, FinishedBeforeTheSolvedAltarGoesNowhere)
{
    SetState("WaterTempleMiniFinished", "1");
    CWaterTempleOltarMini* altar = Open(0);
    ASSERT_NE(altar, nullptr);
    Ticks(altar, 40);
    EXPECT_TRUE(altar->Dials().IsSolved());
    EXPECT_EQ(texts.Take(), "");
}

TEST_F(WaterTempleOltarMini, TheSkipTurnsTheDialsHomeAndTheFinishFollows)
{
    CWaterTempleOltarMini* altar = Open(2);
    ASSERT_NE(altar, nullptr);
    Run("SkipWaterTempleDoorGame()");
    // Two steps and a tick at home a dial; the fade begins after the last.
    Ticks(altar, 6 * 3);
    EXPECT_EQ(Angles(altar), (std::vector<int32_t>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Played(altar), "OnPlace2");
    Ticks(altar, 30);
    EXPECT_EQ(texts.Take(), "");
    altar->OnTimer();
    EXPECT_EQ(texts.Take(), kSwapToTheWaterTemple);
}

// The skip's button goes grey as the skip begins: its countdown stops
// while the dials turn home, and nothing flashes.
TEST_F(WaterTempleOltarMini, TheSkipGreysItsButtonWhileItTurnsTheDialsHome)
{
    SetOverlay(true);
    CWaterTempleOltarMini* altar = Open(1);
    ASSERT_NE(altar, nullptr);
    Click(DialCentre(0).x, DialCentre(0).y);
    Ticks(altar, 3);
    Run("SkipWaterTempleDoorGame()");
    const int32_t countdown = altar->GetSkipCountdown();
    EXPECT_LT(countdown, 192);
    Ticks(altar, 11);
    EXPECT_EQ(Angles(altar), (std::vector<int32_t>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(altar->GetSkipCountdown(), countdown);
    EXPECT_TRUE(Overlay()->calls.empty());
}

TEST_F(WaterTempleOltarMini, TheDialsAreDrawnDimmedAndTurnedUnderTheForeground)
{
    CWaterTempleOltarMini* altar = Open(0);
    ASSERT_NE(altar, nullptr);
    Run("for i = 1, 36 do Up(1) end");
    altar->OnTimer();
    DrawWindows();
    // Dial 0 at home, dimmed over the black background.
    const uint32_t dimmed = Frame().At(DialCentre(0).x - 6, 50);
    EXPECT_GT(dimmed & 0xFF0000u, 0x300000u);
    EXPECT_LT(dimmed & 0xFF0000u, 0x600000u);
    EXPECT_EQ(dimmed & 0xFFFFu, 0u);
    // Dial 1 half a turn round, at full opacity.
    EXPECT_EQ(Frame().At(DialCentre(1).x - 6, 50), kBlue);
    EXPECT_EQ(Frame().At(DialCentre(1).x + 6, 50), kRed);
    // The foreground covers dial 5's right half.
    EXPECT_EQ(Frame().At(DialCentre(5).x + 6, 50), kForegroundWhite);
}

TEST_F(WaterTempleOltarMini, TheDialsAreSavedWhenTheWindowGoesAndReadBack)
{
    CWaterTempleOltarMini* altar = Open(3);
    ASSERT_NE(altar, nullptr);
    const int clicks[] = {3, 3, 5, 2, 3, 0};
    for (int dial = 0; dial < 6; ++dial)
        for (int click = 0; click < clicks[dial]; ++click)
            Click(DialCentre(dial).x, DialCentre(dial).y);
    altar->OnTimer();
    Leave();
    EXPECT_EQ(Key("Water_temple_oltar_mini_items"),
              "0|0.300000;0|0.300000;-144|1.000000;72|1.000000;0|0.300000;216|1.000000;");
    EXPECT_EQ(Key("Water_temple_oltar_mini_save"), "1");

    // Read back and left before a tick (a resume closed at once), the board
    // is kept as it was left, the dials at home dimmed.
    altar = Open(4);
    ASSERT_NE(altar, nullptr);
    EXPECT_EQ(Angles(altar), (std::vector<int32_t>{0, 0, -144, 72, 0, 216}));
    Leave();
    EXPECT_EQ(Key("Water_temple_oltar_mini_items"),
              "0|0.300000;0|0.300000;-144|1.000000;72|1.000000;0|0.300000;216|1.000000;");

    // A record the dials cannot take leaves the new start.
    SetState("Water_temple_oltar_mini_items", "0|1;0|1;-145|1;72|1;0|1;216|1;");
    altar = Open(4);
    ASSERT_NE(altar, nullptr);
    EXPECT_EQ(Angles(altar), (std::vector<int32_t>{288, 288, 288, 288, 288, 288}));
}
