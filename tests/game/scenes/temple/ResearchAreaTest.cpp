// The research area on the scene kit: its dialogs and keys tick by tick
// (also without the particle overlay), the scene kept when it is left, and
// the press that stops there.

#include <string>
#include <vector>

#include "game/scenes/temple/ResearchArea.h"
#include "game/shell/GameMain.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

class ResearchArea : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        AddPicture("images/sprites/disc.png", 20, 20, 0xFFC08040u);
    }

    // With one item "disc" to find, or none; its dialogs' bodies "S" and "F".
    CResearchArea* Open(bool itemToFind)
    {
        return OpenScene<CResearchArea>(
            "research_areawindow",
            "scenarioID = 10015, scenario_variables = { " + TextBoxVariable("research_area_start_dlg", "S") +
                TextBoxVariable("research_area_final_dlg", "F") + "}," +
                (itemToFind ? "ItemList = { 'disc', '', 20, 20, 'disc', 0, 5, 1, '', '', '', '' }" : ""));
    }
};

TEST_F(ResearchArea, EachTickRunsItsDialogAndWritesItsKeys)
{
    // Each tick: the bodies of the dialogs run ("-" for none), then
    // "ResearchAreaFinished" and "ResearchAreaFinishDlg".
    const struct {
        const char* name;
        const char* startKey;
        const char* finalKey;
        bool itemLeft;
        bool overlay;
        bool flight;
        std::vector<std::string> ticks;
    } cases[] = {
        {"first visit, hunting", "0", "0", true, true, false, {"S 0 0", "- 0 0", "- 0 0"}},
        {"nothing to find at the first visit", "0", "0", false, true, false, {"S 1 0", "F 1 1", "- 1 1"}},
        {"back with the hunt done", "1", "0", false, true, false, {"F 1 1", "- 1 1"}},
        {"the last flight still runs", "1", "0", false, true, true, {"- 1 0", "- 1 0"}},
        {"no overlay: the count alone", "1", "0", false, false, false, {"F 1 1", "- 1 1"}},
        {"no overlay, hunting", "1", "0", true, false, false, {"- 0 0", "- 0 0"}},
        {"back after the final dialog", "1", "1", false, true, false, {"- 1 1", "- 1 1"}},
        {"unset keys count as shown", "", "", false, true, false, {"- 1 ", "- 1 "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetState("ResearchAreaStartDlg", c.startKey);
        SetState("ResearchAreaFinishDlg", c.finalKey);
        SetState("ResearchAreaFinished", "0");
        SetState("ChapterID", "2");
        SetOverlay(c.overlay);
        SetFlight(c.flight);
        CResearchArea* area = Open(c.itemLeft);
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(Key("ChapterID"), "3");
        for (const std::string& expected : c.ticks) {
            area->OnTimer();
            EXPECT_EQ(TakeBodies() + " " + Key("ResearchAreaFinished") + " " + Key("ResearchAreaFinishDlg"), expected);
        }
        Leave();
    }
}

TEST_F(ResearchArea, LeavingKeepsTheSceneAndAPressStopsThere)
{
    SetState("ResearchAreaFinishDlg", "1");
    EXPECT_FALSE(ScenarioGoesWithTheWindow(10015, false, [&] { return Open(true) != nullptr; }));

    TPressCounter* below = AddPressCounter();
    ASSERT_NE(Open(true), nullptr);
    DrawWindows();
    Click(100, 100);
    EXPECT_EQ(below->presses, 0);
}

}  // namespace
