// The village's landing stage on the scene kit: the hunt with its two
// dialogs and the reminder, the places that still hold parts named by the
// reminder and the building stage (saying which part goes on first while a
// later one is carried), the parts used on the boat (the right one in
// order, one out of order or beside the boat, before the lodging is done,
// nothing in hand) and the words for those sent back, the boat
// built to its dialog and the research area, the skip by its function and
// by the scene's hook before and after the professor's house and with a
// part still to find, the skip plates hidden through the hunt and the
// button on the building stage's 193rd tick, its greyed twin naming the
// places left while a part is, the water strips, a game resumed with parts
// placed, nothing drawn once finished, what leaving deletes, and the skip
// retired with the window.

#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "game/scenario/GameScenario.h"
#include "game/scenes/SkipButton.h"
#include "game/scenes/village/VillageLandingStage.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProfileManager.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

// The parts' places on the boat, 20 x 20 each from x = 20, 60, 100, 140 at
// y = 100, in the order they are built; a hunt item at (200..208, 20..28).
const TPoint kBodyPlace(30, 110);
const TPoint kBonePlace(70, 110);
const TPoint kChairsPlace(110, 110);
const TPoint kEnginePlace(150, 110);
const TPoint kBesideBoat(30, 160);
const TPoint kHuntItem(204, 24);
constexpr const char* kParts = "ship_body ship_bone ship_chairs ship_engine";

class VillageLandingStage : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        AddPicture("images/sprites/part.png", 20, 20, 0xFF806040u);
        AddPicture("images/sprites/disc.png", 8, 8, 0xFFC08040u);
        AddAnimation("water", 1, [](int) { return 0xFF2050A0u; });
        AddSounds(std::array{"water", "bgeff", "putsitem"});
        Run("function SwapToModal(s) gSwaps = (gSwaps or 0) + 1; gSwapped = s end");
        SetOverlay(true);
        ResetKeys();
    }

    void ResetKeys()
    {
        for (const char* key :
             {"VillageLSFirstDialog", "VillageLSSecondDialog", "VillagePHFinished",
              "VillageLandingStagePushBackFinished", "VillageLandingStageLastDialog", "VillageLandingStageFinished"})
            SetState(key, "0");
    }

    // The building stage open, both hunt dialogs had.
    void OpenBuilding()
    {
        SetState("VillageLSFirstDialog", "1");
        SetState("VillageLSSecondDialog", "1");
        SetState("VillagePHFinished", "1");
    }

    // The stage with its sounds, its four dialogs (bodies "S", "T", "L",
    // "B") and any more variables given, the four parts, the hunt item, the
    // two water strips and the skip buttons.
    CVillageLandingStage* Open(const std::string& moreVariables = "")
    {
        return OpenScene<CVillageLandingStage>(
            "landing_stagewindow",
            "scenarioID = 10011, scenario_BgEffect_List = { 'water', 'audio/water.ogg', 'bgeff', 'audio/bgeff.ogg', "
            "'putsitem', 'audio/putsitem.ogg' }, scenario_variables = { " +
                TextBoxVariable("village_LS_start_dlg", "S") + TextBoxVariable("village_LS_second_dlg", "T") +
                TextBoxVariable("village_LS_go_lookround", "L") +
                TextBoxVariable("village_LS_boat_finished_dlg_no_more_item", "B") + moreVariables +
                "}, ItemList = { 'ship_body', '', 20, 100, 'part', 0, 10, 0, '', '', '', 'part', "
                "                'ship_bone', '', 60, 100, 'part', 0, 10, 0, '', '', '', 'part', "
                "                'ship_chairs', '', 100, 100, 'part', 0, 10, 0, '', '', '', 'part', "
                "                'ship_engine', '', 140, 100, 'part', 0, 10, 0, '', '', '', 'part', "
                "                'disc1', '', 200, 20, 'disc', 0, 5, 1, '', '', '', '' },"
                "specialSpritesAnim = { 'water1', 'anims/water', 0, 0, 0, 'water2', 'anims/water', 0, 0, 0 },"
                "Window{ name = 'SkipLSBoat', x = 150, y = 140, w = 100, h = 40 },"
                "Window{ name = 'SkipLSBoatDisabled', x = 150, y = 140, w = 100, h = 40 },");
    }

    // The parts still to be placed on the boat, in the scene's order.
    static std::string PartsLeft(const CVillageLandingStage* stage)
    {
        std::string names;
        for (const CGameItem* part : stage->GetScenario()->mBoxItems)
            names += (names.empty() ? "" : " ") + std::string(part->name.CStr());
        return names;
    }

    // Which part pulses as the next one.
    static std::string Pulsing(const CVillageLandingStage* stage)
    {
        std::string names;
        for (const CGameItem* part : stage->GetScenario()->mBoxItems)
            if (part->hovered)
                names += (names.empty() ? "" : " ") + std::string(part->name.CStr());
        return names.empty() ? "none" : names;
    }

    std::vector<std::string> Flashes()
    {
        std::vector<std::string> flashes;
        for (const std::string& call : Overlay()->calls)
            if (call.starts_with("flash"))
                flashes.push_back(call);
        return flashes;
    }

    void Leave()
    {
        SceneKit::Leave();
        Game().ClearInventory();
        Game().SetSelectedInventoryIndex(-1);
        ResetKeys();
    }
};

TEST_F(VillageLandingStage, TheHuntHasTwoDialogsThenTheReminderOnEveryTickUntilTheHouseIsFinished)
{
    SetState("ChapterID", "1");
    // The lodging is all that is left.
    SetState("VillageStoreFinished", "1");
    SetState("VillageMHFinishDlg", "1");
    Carry("ship_engine");
    CVillageLandingStage* stage = Open();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(Key("ChapterID"), "2");
    EXPECT_EQ(Played(stage), "water bgeff");
    std::string bodies;
    for (int tick = 0; tick < 3; ++tick) {
        stage->OnTimer();
        bodies += TakeBodies();
    }
    EXPECT_EQ(bodies, "ST-");
    EXPECT_EQ(Key("VillageLSFirstDialog"), "1");
    EXPECT_EQ(Key("VillageLSSecondDialog"), "1");

    DrawWindows();
    stage->OnMouseUp(kHuntItem);
    EXPECT_TRUE(stage->GetScenario()->FindItem("disc1", -1)->picked);
    stage->GetScenario()->mFoundCount = stage->GetScenario()->mHuntTotal;
    for (int tick = 0; tick < 2; ++tick) {
        stage->OnTimer();
        EXPECT_EQ(TakeBodies(), "L");
    }
    SetState("VillagePHFinished", "1");
    stage->OnTimer();
    EXPECT_EQ(TakeBodies(), "-");
    EXPECT_FALSE(stage->GetScenario()->mItemHuntActive);
}

TEST_F(VillageLandingStage, TheReminderAndTheBuildingStageNameThePlacesThatStillHoldParts)
{
    // Bodies by the places' ending: "" for none, then the storehouse's
    // search, its engine, the merchant, and both with the merchant.
    const char* const endings[] = {"_storehouse", "_engine", "_merchant", "_storehouse_merchant", "_engine_merchant"};
    std::string variables;
    for (size_t i = 0; i < std::size(endings); ++i) {
        variables +=
            TextBoxVariable(std::string("village_LS_go_lookround") + endings[i], std::string(1, char('a' + i)));
        variables += TextBoxVariable(std::string("village_LS_parts_left") + endings[i], std::string(1, char('A' + i)));
    }
    // While a later part is carried, the words say the next goes first.
    variables += TextBoxVariable("village_LS_ship_body_first_storehouse", "F") +
                 TextBoxVariable("village_LS_ship_chairs_first_merchant", "G");
    const struct {
        const char* searched;
        const char* carried;
        const char* chairs;
        const char* reminder;
        const char* building;
    } cases[] = {
        {"1", "ship_engine", "1", "L", "-"}, {"0", "", "1", "a", "A"}, {"1", "", "1", "b", "B"},
        {"1", "ship_engine", "0", "c", "C"}, {"0", "", "0", "d", "D"}, {"1", "", "0", "e", "E"},
        {"0", "ship_bone", "1", "a", "F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reminder);
        SetState("VillageStoreFinished", c.searched);
        SetState("VillageMHFinishDlg", c.chairs);
        Carry(c.carried);
        // The hunt done, the lodging not: the reminder on every tick.
        OpenBuilding();
        SetState("VillagePHFinished", "0");
        CVillageLandingStage* stage = Open(variables);
        ASSERT_NE(stage, nullptr);
        stage->GetScenario()->mFoundCount = stage->GetScenario()->mHuntTotal;
        stage->OnTimer();
        EXPECT_EQ(TakeBodies(), c.reminder);
        Leave();

        // The building stage: once a visit, while the next part is not
        // carried.
        SetState("VillageStoreFinished", c.searched);
        SetState("VillageMHFinishDlg", c.chairs);
        Carry(c.carried);
        OpenBuilding();
        stage = Open(variables);
        ASSERT_NE(stage, nullptr);
        stage->OnTimer();
        EXPECT_EQ(TakeBodies(), c.building);
        stage->OnTimer();
        EXPECT_EQ(TakeBodies(), "-");
        Leave();
    }

    // The next part in hand's reach: no words until a part is missing.
    SetState("VillageStoreFinished", "1");
    SetState("VillageMHFinishDlg", "0");
    Carry("ship_body ship_bone");
    OpenBuilding();
    CVillageLandingStage* stage = Open(variables);
    ASSERT_NE(stage, nullptr);
    stage->OnTimer();
    EXPECT_EQ(TakeBodies(), "-");
    Hold("ship_body");
    stage->OnMouseUp(kBodyPlace);
    stage->OnTimer();
    EXPECT_EQ(TakeBodies(), "-");
    Hold("ship_bone");
    stage->OnMouseUp(kBonePlace);
    stage->OnTimer();
    EXPECT_EQ(TakeBodies(), "E");
    Leave();

    // The same with the engine carried: the chairs go on before it.
    SetState("VillageStoreFinished", "1");
    SetState("VillageMHFinishDlg", "0");
    Carry("ship_body ship_bone ship_engine");
    OpenBuilding();
    stage = Open(variables);
    ASSERT_NE(stage, nullptr);
    stage->OnTimer();
    Hold("ship_body");
    stage->OnMouseUp(kBodyPlace);
    stage->OnTimer();
    Hold("ship_bone");
    stage->OnMouseUp(kBonePlace);
    stage->OnTimer();
    EXPECT_EQ(TakeBodies(), "G");
}

TEST_F(VillageLandingStage, ACarriedPartGoesOnTheBoatOnlyAsTheNextPartOnItsPlace)
{
    // What became of the item in hand: "placed" (out of the inventory),
    // "back" (flown back to its slot) or "in hand"; and the words said: the
    // next part to take ("P"), the lodging to search first ("W").
    const struct {
        const char* name;
        const char* building;
        const char* held;
        TPoint point;
        const char* outcome;
        const char* partsLeft;
        const char* words;
    } cases[] = {
        {"the body on its place", "1", "ship_body", kBodyPlace, "placed", "ship_bone ship_chairs ship_engine", "-"},
        {"the bone while the body is next", "1", "ship_bone", kBonePlace, "back", kParts, "P"},
        {"the body on the bone's place", "1", "ship_body", kBonePlace, "back", kParts, "P"},
        {"the body beside the boat", "1", "ship_body", kBesideBoat, "back", kParts, "-"},
        {"the body before the professor's house is finished", "0", "ship_body", kBodyPlace, "back", kParts, "W"},
        {"the body beside the boat before the house is finished", "0", "ship_body", kBesideBoat, "back", kParts, "-"},
        {"nothing in hand on a part", "1", nullptr, kBodyPlace, "-", kParts, "P"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenBuilding();
        SetState("VillagePHFinished", c.building);
        Carry(kParts);
        CVillageLandingStage* stage =
            Open(TextBoxVariable("village_LS_take_part", "P") + TextBoxVariable("village_LS_parts_wait_lodging", "W"));
        ASSERT_NE(stage, nullptr);
        stage->OnTimer();
        TakeBodies();
        Game().SetSelectedInventoryIndex(-1);
        if (c.held)
            Hold(c.held);
        Played(stage);
        stage->OnMouseUp(c.point);
        const bool carried = c.held && Inventory().find(c.held) != std::string::npos;
        const std::string outcome = !c.held                                    ? "-"
                                    : !carried                                 ? "placed"
                                    : Game().GetSelectedInventoryIndex() == -1 ? "back"
                                                                               : "in hand";
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(PartsLeft(stage), c.partsLeft);
        EXPECT_EQ(Played(stage), outcome == "placed" ? "putsitem" : "");
        EXPECT_EQ(stage->PartIndex(), outcome == "placed" ? 1 : 0);
        EXPECT_EQ(TakeBodies(), c.words);
        Leave();
    }
}

TEST_F(VillageLandingStage, WithNothingInHandAClickPicksAHuntItemInTheBuildingStage)
{
    OpenBuilding();
    CVillageLandingStage* stage = Open();
    ASSERT_NE(stage, nullptr);
    stage->OnTimer();
    DrawWindows();
    stage->OnMouseUp(kHuntItem);
    EXPECT_TRUE(stage->GetScenario()->FindItem("disc1", -1)->picked);
    EXPECT_EQ(PartsLeft(stage), kParts);
}

TEST_F(VillageLandingStage, TheFourPartsInOrderBuildTheBoatShownAWhileThenItsDialogAndOnTheTickAfterTheResearchArea)
{
    OpenBuilding();
    Carry(kParts);
    CVillageLandingStage* stage = Open();
    ASSERT_NE(stage, nullptr);
    const struct {
        const char* part;
        TPoint place;
    } order[] = {{"ship_body", kBodyPlace},
                 {"ship_bone", kBonePlace},
                 {"ship_chairs", kChairsPlace},
                 {"ship_engine", kEnginePlace}};
    for (const auto& step : order) {
        stage->OnTimer();
        EXPECT_EQ(Pulsing(stage), step.part);
        EXPECT_EQ(TakeBodies(), "-");
        Hold(step.part);
        stage->OnMouseUp(step.place);
        CGameItem* placed = stage->GetScenario()->FindItem(step.part, -1);
        EXPECT_EQ(placed->state, 1);
        EXPECT_EQ(placed->inScene, 1);
    }
    EXPECT_EQ(Inventory(), "");
    EXPECT_EQ(Key("VillageLandingStagePushBackFinished"), "1");
    Ticks(stage, CVillageLandingStage::kFinishedBoatTicks);
    EXPECT_EQ(TakeBodies(), "-");
    stage->OnTimer();
    EXPECT_EQ(TakeBodies(), "B");
    EXPECT_EQ(Key("VillageLandingStageLastDialog"), "1");
    EXPECT_EQ(Global("gSwaps"), "nil");
    stage->OnTimer();
    EXPECT_EQ(Key("VillageLandingStageFinished"), "1");
    EXPECT_EQ(Global("gSwapped"), "scripts/research_area.lua");
}

// A player who leaves while the finished boat stands in view is not left
// without its words and the way on.
TEST_F(VillageLandingStage, EnteredWithTheBoatBuiltButNotItsWordsItShowsTheBoatThenTheWords)
{
    OpenBuilding();
    SetState("VillageLandingStagePushBackFinished", "1");
    CVillageLandingStage* stage = Open();
    ASSERT_NE(stage, nullptr);
    Ticks(stage, CVillageLandingStage::kFinishedBoatTicks);
    EXPECT_EQ(TakeBodies(), "-");
    stage->OnTimer();
    EXPECT_EQ(TakeBodies(), "B");
    EXPECT_EQ(Key("VillageLandingStageLastDialog"), "1");
}

TEST_F(VillageLandingStage, TheSkipLaysThePartsOnlyOnceTheLodgingIsDoneAndEveryPartLeftIsCarried)
{
    const struct {
        const char* building;
        const char* carried;
        bool byHook;
        const char* partsLeft;
        const char* inventory;
        const char* afterTheBoatsWhile;
    } cases[] = {
        {"0", "ship_body ship_bone ship_chairs ship_engine lamp", false, kParts,
         "ship_body ship_bone ship_chairs ship_engine lamp", "-"},
        {"0", "ship_body ship_bone ship_chairs ship_engine lamp", true, kParts,
         "ship_body ship_bone ship_chairs ship_engine lamp", "-"},
        {"1", "ship_bone ship_chairs lamp", false, kParts, "ship_bone ship_chairs lamp", "-"},
        {"1", "ship_bone ship_chairs lamp", true, kParts, "ship_bone ship_chairs lamp", "-"},
        {"1", "ship_body ship_bone ship_chairs ship_engine lamp", false, "", "lamp", "B"},
        {"1", "ship_body ship_bone ship_chairs ship_engine lamp", true, "", "lamp", "B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.building) + " carrying " + c.carried +
                     (c.byHook ? " by the scene's hook" : " by the script function"));
        OpenBuilding();
        SetState("VillagePHFinished", c.building);
        Carry(c.carried);
        CVillageLandingStage* stage = Open();
        ASSERT_NE(stage, nullptr);
        CGameScenario& scenario = *stage->GetScenario();
        if (c.byHook)
            scenario.mSkipCallback(scenario.mSkipContext);
        else
            Run("SkipBoatAssemble()");
        EXPECT_EQ(PartsLeft(stage), c.partsLeft);
        EXPECT_EQ(Inventory(), c.inventory);
        const bool built = *c.partsLeft == '\0';
        EXPECT_EQ(Key("VillageLandingStagePushBackFinished"), built ? "1" : "0");
        EXPECT_EQ(scenario.FindItem("ship_engine", -1)->state, built ? 1 : 10);
        Ticks(stage, CVillageLandingStage::kFinishedBoatTicks);
        EXPECT_EQ(TakeBodies(), "-");
        stage->OnTimer();
        EXPECT_EQ(TakeBodies(), c.afterTheBoatsWhile);
        Leave();
    }
}

TEST_F(VillageLandingStage, TheSkipPlatesHideThroughTheHuntAndTheButtonComesOnTheBuildingStagesTick193WithOneFlash)
{
    SetState("VillageLSFirstDialog", "1");
    SetState("VillageLSSecondDialog", "1");
    Carry(kParts);
    CVillageLandingStage* stage = Open();
    ASSERT_NE(stage, nullptr);
    const auto plates = [&] {
        return std::string(Visible(stage, "SkipLSBoat") ? "button" : "-") +
               (Visible(stage, "SkipLSBoatDisabled") ? " greyed" : " -");
    };
    EXPECT_EQ(plates(), "- -");
    // The hunt's ticks do not count.
    Ticks(stage, 50);
    EXPECT_EQ(plates(), "- -");
    SetState("VillagePHFinished", "1");
    stage->OnTimer();
    EXPECT_FALSE(Visible(stage, "SkipLSBoat"));
    EXPECT_TRUE(Visible(stage, "SkipLSBoatDisabled"));
    Ticks(stage, 191);
    EXPECT_FALSE(Visible(stage, "SkipLSBoat"));
    EXPECT_TRUE(Flashes().empty());
    stage->OnTimer();
    EXPECT_TRUE(Visible(stage, "SkipLSBoat"));
    EXPECT_FALSE(Visible(stage, "SkipLSBoatDisabled"));
    Ticks(stage, 10);
    EXPECT_EQ(Flashes(), std::vector<std::string>{"flash 215,157"});
}

// The storehouse unsearched and the merchant's chairs not handed over: the
// skip stays greyed, and a click on it names both, as the building stage's
// words of each visit do.
TEST_F(VillageLandingStage, WithAPartStillToFindTheSkipStaysGreyAndNamesThePlacesLeft)
{
    SetState("VillageStoreFinished", "0");
    SetState("VillageMHFinishDlg", "0");
    OpenBuilding();
    Carry("ship_body ship_bone");
    CVillageLandingStage* stage = Open(TextBoxVariable("village_LS_parts_left_storehouse_merchant", "P"));
    ASSERT_NE(stage, nullptr);
    Ticks(stage, 2 * TSkipButton::kDelayTicks);
    EXPECT_FALSE(Visible(stage, "SkipLSBoat"));
    EXPECT_TRUE(Visible(stage, "SkipLSBoatDisabled"));
    TakeBodies();
    Hold("ship_body");
    stage->OnMouseUp(TPoint(200, 160));
    EXPECT_EQ(TakeBodies(), "P");
    EXPECT_EQ(Game().GetSelectedInventoryIndex(), -1);
    EXPECT_EQ(PartsLeft(stage), kParts);
}

TEST_F(VillageLandingStage, TheWaterStripsWrapFromMinus1024To1010AndStay1010Apart)
{
    CVillageLandingStage* stage = Open();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->WaterOffset(0), 0.0f);
    EXPECT_EQ(stage->WaterOffset(1), 1010.0f);
    Ticks(stage, 1024);
    EXPECT_EQ(stage->WaterOffset(0), -1024.0f);
    stage->OnTimer();
    EXPECT_EQ(stage->WaterOffset(0), 1010.0f);
    for (int tick = 0; tick < 2 * 2035; ++tick) {
        stage->OnTimer();
        const float a = stage->WaterOffset(0), b = stage->WaterOffset(1);
        ASSERT_TRUE(a >= -1024.0f && a <= 1010.0f && b >= -1024.0f && b <= 1010.0f) << a << " " << b;
        ASSERT_EQ((int(b - a) + 2035) % 2035, 1010) << a << " " << b;
    }

    // Each strip is drawn by its top-left corner at its offset and y = 528.
    DrawWindows();
    std::vector<CSpecialSprite*> strips;
    for (const auto& record : stage->GetScenario()->mSpecialSprites)
        strips.push_back(record.get());
    ASSERT_EQ(strips.size(), 2u);
    for (int strip = 0; strip < 2; ++strip) {
        const TAnimatedSprite& sprite = *strips[strip]->animSprite;
        const TTexturePtr texture = sprite.GetTexture();
        EXPECT_EQ(sprite.GetPosition().x, stage->WaterOffset(strip) + 0.5f * float(texture->GetWidth()));
        EXPECT_EQ(sprite.GetPosition().y, 528.0f + 0.5f * float(texture->GetHeight()));
    }
}

TEST_F(VillageLandingStage, AResumedGameBuildsOnFromTheFirstPartNotYetPlaced)
{
    const struct {
        std::vector<const char*> placedBefore;
        const char* current;
        int index;
    } cases[] = {
        {{}, "ship_body", 0},
        {{"ship_body"}, "ship_bone", 1},
        {{"ship_body", "ship_bone", "ship_chairs"}, "ship_engine", 3},
        {{"ship_body", "ship_bone", "ship_chairs", "ship_engine"}, "none", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        OpenBuilding();
        CVillageLandingStage* stage = Open();
        ASSERT_NE(stage, nullptr);
        for (const char* part : c.placedBefore)
            stage->GetScenario()->FindItem(part, -1)->state = 1;
        CProfileManager::GetInstance()->GatherScenarioStates();
        CloseAll();
        Game().ResetScenarios();

        stage = Open();
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->PartIndex(), c.index);
        EXPECT_EQ(std::string(stage->CurrentPart() ? stage->CurrentPart()->name.CStr() : "none"), c.current);
        EXPECT_EQ(int(stage->GetScenario()->mBoxItems.size()), 4 - int(c.placedBefore.size()));
        Leave();
    }
}

TEST_F(VillageLandingStage, FinishedItShowsNothingAndLeavingLetsItsSceneGo)
{
    SetState("VillageLandingStageFinished", "1");
    CVillageLandingStage* stage = Open();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->GetScenario(), nullptr);
    Ticks(stage, 3);
    EXPECT_EQ(TakeBodies(), "-");
    EXPECT_EQ(stage->WaterOffset(0), -3.0f);
    Leave();

    // Finished while the stage is up: the next frame lets the scene go.
    OpenBuilding();
    stage = Open();
    ASSERT_NE(stage, nullptr);
    DrawWindows();
    ASSERT_NE(stage->GetScenario(), nullptr);
    SetState("VillageLandingStageFinished", "1");
    DrawWindows();
    EXPECT_EQ(stage->GetScenario(), nullptr);
    Leave();

    ExpectScenarioGoesOnceFinished(
        10011, [this](const char* finished) { SetState("VillageLandingStageFinished", finished); },
        [this] { return Open() != nullptr; });
}

TEST_F(VillageLandingStage, TheSkipIsRetiredWithTheWindow)
{
    OpenBuilding();
    Carry(kParts);
    ASSERT_NE(Open(), nullptr);
    CloseAll();
    CGameScenario* scenario = Game().FindLoadedScenario(10011);
    ASSERT_NE(scenario, nullptr);
    EXPECT_EQ(scenario->mSkipCallback, nullptr);
    Run("SkipBoatAssemble()");
    EXPECT_EQ(Key("VillageLandingStagePushBackFinished"), "0");
    EXPECT_EQ(Inventory(), kParts);
}

}  // namespace
