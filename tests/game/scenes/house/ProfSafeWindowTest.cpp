// The professor's safe on the scene kit: dials turned by clicks on their
// pictures, the solve on the frame after the last lock, the opening that
// takes the note and opens the door, the open safe as a hunt (also when
// come back to), its comic once and the way out, the skip, the dials kept
// in the saved game, and dial pictures missing from a short list.

#include <memory>
#include <string>
#include <vector>

#include "core/windows/WindowFlags.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/house/ProfSafeWindow.h"
#include "game/shell/GameMain.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

// Dial d's pictures lie at (20 + 80·d, 20), 16 px square, picture k in
// colour 0xFF0000k0.
constexpr uint32_t DialColour(int k) { return 0xFF000000u | uint32_t(k) << 4; }

class ProfSafe : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        for (int k = 0; k < 30; ++k)
            AddPicture("images/dial/d" + std::to_string(k) + ".png", 16, 16, DialColour(k));
        AddPicture("images/spark_000.png", 4, 4, 0xFFFFFFFFu);
        AddPicture("images/sprites/disc.png", 8, 8, 0xFFC08040u);
        Game().AddInventoryItem("note", "profsafecetli", "", "note", nullptr);
    }

    // The safe with the first dialCount dial pictures and the items to find.
    CProfSafeWindow* Open(int dialCount = 30, int items = 0)
    {
        std::string table = "scenarioID = 20001, prev_Scenario = 10001, specialSprites = { ";
        for (int k = 0; k < dialCount; ++k)
            table += "'" + std::string(k % 10 == 0 ? "t" : "d") + std::to_string(k) + "', 'images/dial/d" +
                     std::to_string(k) + "', " + std::to_string(20 + 80 * (k / 10)) + ", 20, 0, 0, ";
        table += "}, specialanims = { 'e01', 'images/spark_', 0, 0, 1, 0, 0, 0, 0, 0 },"
                 "scenario_variables = { 'comicswindow', 'str', \"'scripts/comics.lua', name='safe'\" },"
                 "useable_place = { 200, 150, 256, 192, 'door', 'open', 'scripts/notes.lua', '', 0 },"
                 "ItemList = { ";
        for (int i = 0; i < items; ++i)
            table += "'disc" + std::to_string(i) + "', '', " + std::to_string(20 + 20 * i) +
                     ", 100, 'disc', 0, 5, 1, '', 'big', '', '', ";
        table += "}, Window{ name = 'SkipProfSafe', x = 150, y = 140, w = 100, h = 40 },"
                 "Window{ name = 'SkipProfSafeDisabled', x = 150, y = 140, w = 100, h = 40 },"
                 "Window{ name = 'SkipProfSafeLock', x = 150, y = 140, w = 20, h = 20 },"
                 "Window{ name = 'CloseSafeWindow', x = 0, y = 150, w = 40, h = 40 },";
        return OpenScene<CProfSafeWindow>("ProfsafeWindow", table);
    }

    // The house it opens from, loaded with hints barred and the inventory in
    // use.
    void LoadHouse()
    {
        auto house = std::make_unique<CGameScenario>();
        house->mId = 10001;
        house->mHintAllowed = false;
        house->mInventoryUse = true;
        Game().AddScenario(std::move(house));
    }

    // Clicks dial d's picture n times.
    void ClickDial(int dial, int times)
    {
        for (int i = 0; i < times; ++i)
            Click(28 + 80 * dial, 28);
    }

    bool Visible(CProfSafeWindow* safe, const char* name)
    {
        TWindow* child = safe->FindChild(name);
        return child && (child->GetFlags() & kWindowVisible);
    }
};

TEST_F(ProfSafe, ClicksTurnTheDialsAndTheFrameAfterTheLastLockSolvesTheSafe)
{
    CProfSafeWindow* safe = Open();
    ASSERT_NE(safe, nullptr);
    DrawWindows();
    EXPECT_EQ(Frame().At(28, 28), DialColour(1));
    EXPECT_EQ(Frame().At(108, 28), DialColour(14));
    EXPECT_EQ(Frame().At(188, 28), DialColour(20));
    // The item list keeps what lies inside to itself while the door is shut.
    EXPECT_TRUE(Game().IsMiniGameMode());

    ClickDial(0, 2);
    CGameScenario* scenario = safe->GetScenario();
    EXPECT_EQ(safe->Dials().Value(0), 3);
    // The lock-in sparkle plays over the dial that came to its number.
    ASSERT_EQ(scenario->mSpecialAnims.size(), 1u);
    EXPECT_TRUE(scenario->mSpecialAnims[0]->playing);
    EXPECT_EQ(scenario->mSpecialAnims[0]->x, 495);
    EXPECT_EQ(scenario->mSpecialAnims[0]->y, 140);
    // A third click on the locked dial leaves it.
    ClickDial(0, 1);
    EXPECT_EQ(safe->Dials().Value(0), 3);

    ClickDial(1, 8);
    ClickDial(2, 1);
    DrawWindows();
    EXPECT_EQ(Frame().At(28, 28), DialColour(3));
    EXPECT_EQ(Frame().At(108, 28), DialColour(12));
    EXPECT_EQ(Frame().At(188, 28), DialColour(21));
    EXPECT_FALSE(safe->Dials().IsSolved());

    // The last lock: solved on the frame after it, not in the click.
    ClickDial(2, 1);
    EXPECT_EQ(scenario->mSpecialAnims[0]->x, 690);
    EXPECT_EQ(scenario->mSpecialAnims[0]->y, 500);
    EXPECT_FALSE(safe->Dials().IsSolved());
    DrawWindows();
    EXPECT_EQ(Frame().At(188, 28), DialColour(22));
    EXPECT_TRUE(safe->Dials().IsSolved());
}

TEST_F(ProfSafe, TheHouseItOpensFromLendsTheGameItsSettings)
{
    LoadHouse();
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(Game().AreHintsAllowed());
    EXPECT_TRUE(Game().IsInventoryUsed());
    Leave();

    // Open, the safe allows hints all the same.
    LoadHouse();
    SetState("ProfSafeOpened", "1");
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Game().AreHintsAllowed());
    EXPECT_TRUE(Game().IsInventoryUsed());
}

TEST_F(ProfSafe, TheSkipButtonShows192TicksAfterTheFirstTurnWithItsFlash)
{
    SetOverlay(true);
    CProfSafeWindow* safe = Open();
    ASSERT_NE(safe, nullptr);
    ClickDial(1, 1);
    Ticks(safe, 191);
    EXPECT_FALSE(Visible(safe, "SkipProfSafe"));
    safe->OnTimer();
    EXPECT_TRUE(Visible(safe, "SkipProfSafe"));
    // The button's screen rectangle is (150, 140, 250, 180).
    EXPECT_EQ(Overlay()->calls, std::vector<std::string>{"flash 215,157"});
}

TEST_F(ProfSafe, AClickOnADialPictureTouchesTheDialsAClickBesideDoesNot)
{
    CProfSafeWindow* safe = Open();
    ASSERT_NE(safe, nullptr);
    Click(60, 100);
    EXPECT_FALSE(safe->IsSkipArmed());
    ClickDial(1, 1);
    EXPECT_TRUE(safe->IsSkipArmed());
    EXPECT_EQ(safe->Dials().Value(1), 15);
}

// The note goes as the safe is kept open; the door's swing only shows it.
TEST_F(ProfSafe, TheOpeningTakesTheNoteThenOpensTheDoorAfter101Ticks)
{
    CProfSafeWindow* safe = Open(30, 1);
    ASSERT_NE(safe, nullptr);
    EXPECT_FALSE(Visible(safe, "CloseSafeWindow"));
    Run("SkipProfSafe()");
    DrawWindows();
    safe->OnTimer();
    EXPECT_EQ(Game().FindInventoryItem("profsafecetli"), nullptr);
    EXPECT_EQ(Key("ProfSafeOpened"), "1");
    EXPECT_FALSE(Visible(safe, "SkipProfSafeLock"));
    for (int tick = 1; tick < 101; ++tick)
        safe->OnTimer();
    EXPECT_FALSE(safe->IsOpened());
    EXPECT_FALSE(Visible(safe, "CloseSafeWindow"));
    safe->OnTimer();
    EXPECT_TRUE(safe->IsOpened());
    EXPECT_TRUE(Visible(safe, "CloseSafeWindow"));
    EXPECT_TRUE(safe->GetScenario()->mItemHuntActive);
    EXPECT_TRUE(Game().AreHintsAllowed());
    // The hunt inside is not done yet: no comic.
    safe->OnTimer();
    EXPECT_TRUE(texts.texts.empty());
    EXPECT_EQ(Key("ProfSafeFinished"), "0");
}

TEST_F(ProfSafe, ComingBackAfterItOpenedFindsTheOpenHuntWithHints)
{
    SetState("ProfSafeOpened", "1");
    CProfSafeWindow* safe = Open(30, 1);
    ASSERT_NE(safe, nullptr);
    EXPECT_TRUE(safe->IsOpened());
    EXPECT_TRUE(Game().AreHintsAllowed());
    EXPECT_TRUE(safe->GetScenario()->mItemHuntActive);
    EXPECT_TRUE(Visible(safe, "CloseSafeWindow"));
    safe->OnTimer();
    EXPECT_FALSE(Visible(safe, "SkipProfSafe"));
    EXPECT_FALSE(Visible(safe, "SkipProfSafeDisabled"));
    // The open safe draws its items, not the dials; a click picks.
    DrawWindows();
    EXPECT_FALSE(Game().IsMiniGameMode());
    EXPECT_EQ(Frame().At(22, 102), 0xFFC08040u);
    EXPECT_NE(Frame().At(28, 28), DialColour(1));
    Click(22, 102);
    EXPECT_EQ(safe->GetScenario()->mPickedCount, 1);
    // The door's place runs its dialog.
    Click(220, 170);
    EXPECT_EQ(texts.texts.back(), "DisplayDialog{'scripts/notes.lua'}");
}

TEST_F(ProfSafe, TheHuntDoneShowsTheComicOnceThenLeavesForTheHouse)
{
    SetState("ProfSafeOpened", "1");
    CProfSafeWindow* safe = Open(30, 0);
    ASSERT_NE(safe, nullptr);
    safe->OnTimer();
    EXPECT_EQ(Key("ProfSafeFinished"), "1");
    EXPECT_EQ(texts.texts, (std::vector<std::string>{"DisplayDialog{'scripts/comics.lua', name='safe'};"}));
    safe->OnTimer();
    EXPECT_EQ(texts.texts.size(), 2u);
    EXPECT_EQ(texts.texts.back(), "GoToScreen(10001)");
    // Finished, leaving deletes the scene.
    CloseAll();
    EXPECT_EQ(Game().FindLoadedScenario(20001), nullptr);
}

TEST_F(ProfSafe, LeftUnfinishedTheSafeKeepsItsSceneAndItsDialsInTheSavedGame)
{
    CProfSafeWindow* safe = Open();
    ASSERT_NE(safe, nullptr);
    ClickDial(0, 2);
    ClickDial(1, 1);
    CloseAll();
    EXPECT_NE(Game().FindLoadedScenario(20001), nullptr);
    EXPECT_EQ(Key("Prof_safe_save"), "1");
    EXPECT_EQ(Key("Prof_safe_dials"), "3,15,20;");
    // As a resumed game finds them, the scene loaded afresh.
    Leave();
    SetState("Prof_safe_save", "1");
    SetState("Prof_safe_dials", "3,15,20;");
    safe = Open();
    ASSERT_NE(safe, nullptr);
    EXPECT_EQ(safe->Dials().Value(0), 3);
    EXPECT_EQ(safe->Dials().Value(1), 15);
    EXPECT_EQ(safe->Dials().Value(2), 20);
    DrawWindows();
    EXPECT_EQ(Frame().At(28, 28), DialColour(3));
    EXPECT_EQ(Frame().At(108, 28), DialColour(15));
}

// Dials that are not the safe's start at 1, 14, 20, and the log says so; an
// open safe forgets its dials.
TEST_F(ProfSafe, KeptDialsThatFitNoDialStartAfreshAndAnOpenSafeForgetsThem)
{
    size_t told = 0;
    for (const char* damaged : {"3,15;", "3,15,20,1;", "13,15,20;", "3,25,20;", "3,15,30;", "3,15,20;3,15,20;"}) {
        SCOPED_TRACE(damaged);
        SetState("Prof_safe_save", "1");
        SetState("Prof_safe_dials", damaged);
        CProfSafeWindow* safe = Open();
        ASSERT_NE(safe, nullptr);
        EXPECT_EQ(safe->Dials().Value(0), 1);
        EXPECT_EQ(safe->Dials().Value(1), 14);
        EXPECT_EQ(safe->Dials().Value(2), 20);
        EXPECT_EQ(LogCount("Prof_safe_dials does not fit the puzzle"), ++told);
        CloseAll();
    }
    SetState("ProfSafeOpened", "1");
    ASSERT_NE(Open(), nullptr);
    CloseAll();
    EXPECT_EQ(Key("Prof_safe_save"), "0");
    EXPECT_EQ(Key("Prof_safe_dials"), "");
}

TEST_F(ProfSafe, TheSkipOfAClosedSafeReachesNoWindow)
{
    ASSERT_NE(Open(), nullptr);
    CloseAll();
    CGameScenario* scenario = Game().FindLoadedScenario(20001);
    ASSERT_NE(scenario, nullptr);
    EXPECT_EQ(scenario->mSkipCallback, nullptr);
    // The name outlives the window; calling it reaches nothing.
    Run("SkipProfSafe()");
    EXPECT_FALSE(Game().FindLoadedScenario(20001)->mItemHuntActive);
}

TEST_F(ProfSafe, DialsMissingFromAShortListAreNotDrawnAndLoggedOnce)
{
    // 15 pictures: dial 2's (20 to 29) are missing.
    CProfSafeWindow* safe = Open(15);
    ASSERT_NE(safe, nullptr);
    for (int frame = 0; frame < 3; ++frame)
        DrawWindows();
    EXPECT_EQ(Frame().At(28, 28), DialColour(1));
    EXPECT_EQ(Frame().At(108, 28), DialColour(14));
    EXPECT_NE(Frame().At(188, 28), DialColour(20));
    EXPECT_EQ(LogCount("CProfSafeWindow: no sprite 20 for dial 2"), 1u);
    // Its clicks find no picture; the list of 29 turns dial 2 to its number.
    ClickDial(2, 2);
    EXPECT_EQ(safe->Dials().Value(2), 20);
    CloseAll();
    Game().ResetScenarios();
    safe = Open(29);
    ASSERT_NE(safe, nullptr);
    ClickDial(2, 2);
    DrawWindows();
    EXPECT_EQ(safe->Dials().Value(2), 22);
    EXPECT_EQ(Frame().At(188, 28), DialColour(22));
}

}  // namespace
