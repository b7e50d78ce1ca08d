// The Ixtlacoya show room on the scene kit: its words over the Ferrand
// show's key and the hunt, the showcases that take back carried pieces
// (the right one, a wrong one, none, the last one and the photograph, the
// light over a filled case), showcases filled before a saved game, what
// leaving deletes, and the press that passes on.

#include <string>
#include <utility>
#include <vector>

#include "game/scenario/GameScenario.h"
#include "game/scenes/museum/IxtlacoyaShow.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProfileManager.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

class IxtlacoyaShow : public SceneKit {
protected:
    // The showcases "gold_mask" over (20..40, 20..40) and "feather_fan" over
    // (60..80, 20..40); the "play" place lies over the mask's case only.
    static inline const TPoint kMaskCase{30, 30};
    static inline const TPoint kFanCase{70, 30};
    static inline const TPoint kBeside{150, 30};
    static inline const TPoint kHuntItem{104, 104};

    void SetUp() override
    {
        SceneKit::SetUp();
        AddPicture("images/sprites/case.png", 20, 20, 0xFF806040u);
        AddPicture("images/sprites/disc.png", 8, 8, 0xFFC08040u);
    }

    std::vector<std::pair<std::string, std::string>> Labels() const override
    {
        return {{"sc10005_piece_gold_mask", "the mask"}, {"sc10005_piece_feather_fan", "the fan"}, {"list_and", "and"}};
    }

    // The room with its showcases and the hunt items "disc1" .. "discN"
    // at (100, 100).
    CIxtlacoyaShow* Open(int huntItems)
    {
        std::string table =
            "scenarioID = 10005, inventoryuse = 'true', scenario_variables = { " +
            TextBoxVariable("IxtlacoyaOpened", "O") + TextBoxVariable("IxtlacoyaOpenedPiecesInReception", "R") +
            TextBoxVariable("IxtlacoyaAllCollectedFinished", "F") +
            TextBoxVariable("IxtlacoyaAllCollectedCasesEmpty", "E") + TextBoxVariable("comicswindow", "C") +
            TextBoxVariable("comicswindowCasesEmpty", "G") + TextBoxVariable("comicswindowCasesEmptyCaseWaits", "W") +
            TextBoxVariable("comicswindowCasesEmptyStatueWaits", "A") +
            TextBoxVariable("comicswindowStatueWaits", "T") + TextBoxVariable("comicswindowStatueWaitsStone", "K") +
            TextBoxVariable("comicswindowCaseShut", "S") + TextBoxVariable("comicswindowCaseOpen", "P") +
            TextBoxVariable("comicswindowStoneDone", "D") +
            "}, useable_place = { 20, 20, 40, 40, 'glint', 'play', 'scripts/ixtlacoya_minigame.lua', "
            "'', 0 }, ItemList = { 'gold_mask', '', 20, 20, 'case', 0, 10, 0, '', '', '', '', "
            "'feather_fan', '', 60, 20, 'case', 0, 10, 0, '', '', '', '', ";
        for (int i = 1; i <= huntItems; ++i)
            table += "'disc" + std::to_string(i) + "', '', 100, 100, 'disc', 0, 5, 1, '', '', '', '', ";
        return OpenScene<CIxtlacoyaShow>("ixtlacoyawindow", table + "}");
    }

    // The general text boxes of the bodies, as the recorder joins them.
    static std::string Said(const std::vector<std::string>& bodies)
    {
        std::string said;
        for (const std::string& body : bodies)
            said += (said.empty() ? "" : " | ") + TextBoxDialog(body);
        return said;
    }

    static std::string Showcases(const CGameScenario& scenario)
    {
        std::string names;
        for (const CGameItem* box : scenario.mBoxItems)
            names += (names.empty() ? "" : " ") + std::string(box->name.CStr());
        return names;
    }

    void Leave()
    {
        CloseAll();
        Game().ResetScenarios();
        Game().ClearInventory();
        Game().SetSelectedInventoryIndex(-1);
    }
};

TEST_F(IxtlacoyaShow, ItsWordsFollowTheFerrandShowOnceNothingIsLeftToFind)
{
    const struct {
        const char* name;
        const char* ferrandDone;
        const char* firstDialogSaid;
        const char* opened;
        int huntItems;
        std::vector<std::string> firstTick, secondTick;
        const char* firstDialogSaidAfter;
        const char* openedAfter;
    } cases[] = {
        {"items left, first visit", "0", "0", "0", 1, {"O"}, {}, "0", "1"},
        {"items left, opened before", "0", "0", "1", 1, {}, {}, "0", "1"},
        {"items left, the opening key unset", "0", "0", "", 1, {}, {}, "0", ""},
        {"all found, the Ferrand show waits", "0", "0", "1", 0, {"F"}, {"F"}, "0", "1"},
        {"all found, the Ferrand show done", "1", "0", "1", 0, {"C"}, {}, "1", "1"},
        {"all found, its words said before", "1", "1", "1", 0, {}, {}, "1", "1"},
        {"all found, the first words' key unset", "1", "", "1", 0, {}, {}, "", "1"},
        {"all found, the Ferrand key unset", "", "0", "0", 0, {}, {}, "0", "0"},
    };
    SetState("IxtlacoyaPushBackFinished", "1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both pieces brought in through the reception's double door.
        Carry("gold_mask feather_fan");
        // Mr Ferrand's room done: its list, and its statue's arm freed.
        SetState("FerrandAllItemCollected", c.ferrandDone);
        SetState("FerrandArmFinished", c.ferrandDone);
        SetState("IxtlacoyaFirstDialogSaid", c.firstDialogSaid);
        SetState("IxtlacoyaOpened", c.opened);
        CIxtlacoyaShow* show = Open(c.huntItems);
        ASSERT_NE(show, nullptr);
        show->OnTimer();
        EXPECT_EQ(texts.Take(), Said(c.firstTick));
        show->OnTimer();
        EXPECT_EQ(texts.Take(), Said(c.secondTick));
        EXPECT_EQ(Key("IxtlacoyaFirstDialogSaid"), c.firstDialogSaidAfter);
        EXPECT_EQ(Key("IxtlacoyaOpened"), c.openedAfter);
        Leave();
    }
}

// The first words speak of the show's pieces as they are: carried in
// through the reception's double door, or, in a game of the time when the
// travel map led here first, named where the reception still keeps them.
TEST_F(IxtlacoyaShow, ItsFirstWordsNameThePiecesTheReceptionStillKeeps)
{
    const struct {
        const char* carried;
        const char* said;
    } cases[] = {
        {"gold_mask feather_fan", "body='O'"},
        {"gold_mask", "body='R', arg1=\"the fan\""},
        {"feather_fan", "body='R', arg1=\"the mask\""},
        {"", "body='R', arg1=\"the mask and the fan\""},
    };
    SetState("IxtlacoyaPushBackFinished", "0");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.carried);
        SetState("IxtlacoyaOpened", "0");
        Carry(c.carried);
        CIxtlacoyaShow* show = Open(1);
        ASSERT_NE(show, nullptr);
        show->OnTimer();
        const std::string said = texts.Take();
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        Leave();
    }
}

// Once the list is done, the words say what the room and Mr Ferrand's still
// ask: show cases not all filled are named before anything else, with the
// statue's case when it still holds work, the statue's case shut or with
// its pane out, or, before the player knows where its arm lies, the statue
// still waiting for it, and the calendar stone while it is still to play;
// and the list's end is kept for the museum's end and its plan.
TEST_F(IxtlacoyaShow, ItsWordsOnceTheListIsDoneSayWhatIsLeftInEveryState)
{
    const struct {
        const char* name;
        const char* ferrandDone;
        const char* casesFilled;
        const char* armEnabled;
        const char* armFreed;
        const char* paneOut;
        const char* stonePlayed;
        const char* said;
    } cases[] = {
        {"the Ferrand show waits, the cases filled", "0", "1", "0", "0", "0", "0", "F"},
        {"the Ferrand show waits, the cases empty", "0", "0", "0", "0", "0", "0", "E"},
        {"both lists done, the cases empty, the statue's case shut", "1", "0", "1", "0", "0", "1", "W"},
        {"both lists done, the cases empty, the statue's pane out", "1", "0", "1", "0", "1", "0", "W"},
        {"both lists done, the cases empty, the arm freed", "1", "0", "1", "1", "1", "1", "G"},
        {"both lists done, the cases empty, the arm not known", "1", "0", "0", "0", "0", "0", "A"},
        {"both lists done, the arm not known, the stone left", "1", "1", "0", "0", "0", "0", "K"},
        {"both lists done, the arm not known, the stone played", "1", "1", "0", "0", "0", "1", "T"},
        {"both lists done, the statue's case shut", "1", "1", "1", "0", "0", "0", "S"},
        {"both lists done, the statue's pane out, the arm not taken", "1", "1", "1", "0", "1", "0", "P"},
        {"both lists done, the arm freed, the stone left", "1", "1", "1", "1", "1", "0", "C"},
        {"both lists done, the stone played", "1", "1", "1", "1", "1", "1", "D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetState("IxtlacoyaOpened", "1");
        SetState("IxtlacoyaFirstDialogSaid", "0");
        SetState("IxtlacoyaAllItemCollected", "0");
        SetState("FerrandAllItemCollected", c.ferrandDone);
        SetState("IxtlacoyaPushBackFinished", c.casesFilled);
        SetState("EnableFerrandArm", c.armEnabled);
        SetState("FerrandArmFinished", c.armFreed);
        SetState("FerrandArmGlassOpened", c.paneOut);
        SetState("Ixtlacoya_minigame_finish", c.stonePlayed);
        CIxtlacoyaShow* show = Open(0);
        ASSERT_NE(show, nullptr);
        show->OnTimer();
        EXPECT_EQ(TakeBodies(), c.said);
        EXPECT_EQ(Key("IxtlacoyaAllItemCollected"), "1");
        Leave();
    }
    // A thing left to find keeps the list's end unwritten.
    SetState("IxtlacoyaAllItemCollected", "0");
    CIxtlacoyaShow* show = Open(1);
    ASSERT_NE(show, nullptr);
    show->OnTimer();
    EXPECT_EQ(Key("IxtlacoyaAllItemCollected"), "0");
}

TEST_F(IxtlacoyaShow, AShowcaseTakesOnlyTheCarriedPieceOfItsNameAndTheLastTakesThePhoto)
{
    // After the click: the open cases / the inventory / "IxtlacoyaPushBackFinished"
    // / whether the "play" place over the mask's case still answers.
    const struct {
        const char* name;
        const char* carried;
        const char* held;
        TPoint click;
        bool fanFilledBefore;
        const char* after;
    } cases[] = {
        {"the right case", "gold_mask feather_fan ixtlacoya:photo", "gold_mask", kMaskCase, false,
         "feather_fan / feather_fan ixtlacoya:photo / 0 / off"},
        {"the last case", "gold_mask ixtlacoya:photo lamp", "gold_mask", kMaskCase, true, " / lamp / 1 / off"},
        {"the last case, no photo carried", "lamp gold_mask", "gold_mask", kMaskCase, true, " / lamp / 1 / off"},
        {"a wrong case", "gold_mask feather_fan", "feather_fan", kMaskCase, false,
         "gold_mask feather_fan / gold_mask feather_fan / 0 / on"},
        {"beside the cases", "gold_mask", "gold_mask", kBeside, false, "gold_mask feather_fan / gold_mask / 0 / on"},
        {"a carried piece over a hunt item", "gold_mask", "gold_mask", kHuntItem, false,
         "gold_mask feather_fan / gold_mask / 0 / on"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetState("IxtlacoyaPushBackFinished", "0");
        Carry(c.carried);
        CIxtlacoyaShow* show = Open(1);
        ASSERT_NE(show, nullptr);
        CGameScenario& scenario = *show->GetScenario();
        if (c.fanFilledBefore)
            scenario.ResetItem(scenario.FindItem("feather_fan", -1));
        Hold(c.held);
        // Items are hit where they were last drawn.
        DrawWindows();
        show->OnMouseUp(c.click);
        EXPECT_EQ(Showcases(scenario) + " / " + Inventory() + " / " + Key("IxtlacoyaPushBackFinished") + " / " +
                      (scenario.mPlaces.at(0)->enabled ? "on" : "off"),
                  c.after);
        EXPECT_EQ(Game().GetSelectedInventoryIndex(), -1);
        EXPECT_FALSE(scenario.FindItem("disc1", -1)->picked);
        Leave();
    }
}

TEST_F(IxtlacoyaShow, WithNothingInHandAClickPicksButFillsNoCase)
{
    Carry("gold_mask");
    CIxtlacoyaShow* show = Open(1);
    ASSERT_NE(show, nullptr);
    DrawWindows();
    show->OnMouseUp(kMaskCase);
    show->OnMouseUp(kHuntItem);
    EXPECT_EQ(Showcases(*show->GetScenario()), "gold_mask feather_fan");
    EXPECT_TRUE(show->GetScenario()->FindItem("disc1", -1)->picked);
}

TEST_F(IxtlacoyaShow, ShowcasesFilledBeforeASavedGameStayFilled)
{
    Carry("gold_mask");
    CIxtlacoyaShow* show = Open(1);
    ASSERT_NE(show, nullptr);
    Hold("gold_mask");
    show->OnMouseUp(kMaskCase);
    CProfileManager::GetInstance()->GatherScenarioStates();
    CloseAll();
    Game().ResetScenarios();

    show = Open(1);
    ASSERT_NE(show, nullptr);
    CGameScenario& scenario = *show->GetScenario();
    EXPECT_EQ(Showcases(scenario), "feather_fan");
    EXPECT_EQ(scenario.FindItem("gold_mask", -1)->inScene, 1);
    Carry("feather_fan");
    Hold("feather_fan");
    show->OnMouseUp(kFanCase);
    EXPECT_EQ(Key("IxtlacoyaPushBackFinished"), "1");
}

TEST_F(IxtlacoyaShow, LeavingDeletesItsScenarioOnlyOnceTheMiniGameAndItsLastWordsAreDone)
{
    const struct {
        const char* miniGameDone;
        const char* lastDialogSaid;
        bool deleted;
    } cases[] = {{"1", "1", true}, {"1", "0", false}, {"0", "1", false}, {"", "1", false}, {"1", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.miniGameDone) + "/" + c.lastDialogSaid);
        ASSERT_NE(Open(1), nullptr);
        SetState("Ixtlacoya_minigame_finish", c.miniGameDone);
        SetState("IxtlacoyaLastDialogSaid", c.lastDialogSaid);
        CloseAll();
        EXPECT_EQ(Game().FindLoadedScenario(10005) == nullptr, c.deleted);
        Game().ResetScenarios();
    }
}

TEST_F(IxtlacoyaShow, APressPassesTheRoomAndItsReleaseFillsTheCase)
{
    auto* below = new TPressCounter;
    Manager().GetRootWindow()->AddChild(below, false);
    below->SetSize(256, 192);
    Carry("gold_mask");
    CIxtlacoyaShow* show = Open(1);
    ASSERT_NE(show, nullptr);
    Hold("gold_mask");
    Click(kMaskCase.x, kMaskCase.y);
    EXPECT_EQ(below->presses, 1);
    EXPECT_EQ(Showcases(*show->GetScenario()), "feather_fan");
}

}  // namespace
