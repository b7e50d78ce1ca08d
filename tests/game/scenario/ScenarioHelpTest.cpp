/*
 * Checks how a scene's help is put together from string table labels and help pictures when the
 * scene loads. The fixture fills the table and adds the pictures first, since loading is what
 * looks them up. The tests then load scenes under different names and look at the help each one
 * got, or at its absence.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/runtime/Platform.h"
#include "core/settings/StringTable.h"
#include "game/scenario/GameScenario.h"
#include "tests/core/support/StringSheet.h"
#include "tests/game/scenario/support/SoftSceneFixture.h"

namespace {

class ScenarioHelp : public SoftSceneFixture {
protected:
    void SetUp() override
    {
        SoftSceneFixture::SetUp();
        // Labels are matched by prefix and scene name. The lower-case "museum_3" tests the case
        // rule, the Hall page must not leak into the museum's help, Yard has a label but no page,
        // and the last entry lacks the help prefix.
        const std::string sheet = StringSheet({
            {"FLASH_HLP_Museum_Label", "The museum"},
            {"FLASH_HLP_Museum_HeadLine", "Find the lost things"},
            {"FLASH_HLP_Museum_1", "Look on the shelves."},
            {"FLASH_HLP_Museum_2", "Then under the stairs."},
            {"FLASH_HLP_museum_3", "And in the cellar."},
            {"FLASH_HLP_Hall_1", "Another scene."},
            {"FLASH_HLP_Yard_Label", "The yard"},
            {"FLASH_Instruction_1", "Not help."},
        });
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // half-filled table.
        ASSERT_TRUE(TPlatform::GetInstance()->GetStringTable()->ReadText(sheet.data(), sheet.size()));
        for (const char* name : {"images/help_imgs/museum1.png", "images/help_imgs/museum2.png",
                                 "images/help_imgs/hall1.png"})
            AddPicture(name, 8, 8, Solid, 0xFF808080u);
    }
};

TEST_F(ScenarioHelp, HelpComesFromTheScenesLabelsAndPictures)
{
    // The two names disagree on purpose: scenario_Name wins, otherwise the one Hall page and
    // picture would turn up here.
    CGameScenario& museum = LoadScene("scene = { name = 'hall', scenario_Name = 'Museum' }");
    ASSERT_TRUE(museum.mHelp);
    EXPECT_EQ(museum.mHelp->label, "The museum");
    EXPECT_EQ(museum.mHelp->headline, "Find the lost things");
    // Labels in the table's order, their prefix compared ignoring case.
    ASSERT_EQ(museum.mHelp->pages.size(), 3u);
    EXPECT_STREQ(museum.mHelp->pages[0].CStr(), "Look on the shelves.");
    EXPECT_STREQ(museum.mHelp->pages[1].CStr(), "Then under the stairs.");
    EXPECT_STREQ(museum.mHelp->pages[2].CStr(), "And in the cellar.");
    // Loading only prepares the help; it does not count as shown yet.
    EXPECT_FALSE(museum.mHelp->shown);
    // The pictures whose names begin with the scene's, lower-cased.
    EXPECT_EQ(museum.mHelp->images.size(), 2u);
}

TEST_F(ScenarioHelp, NoPagesNoHelp)
{
    // Having at least one numbered page decides it: "hall" has one, "Yard" only its label,
    // "cellar" nothing.
    const struct {
        const char* table;
        bool help;
    } cases[] = {
        {"scene = { name = 'hall' }", true},                        // the name stands in for the scenario name
        {"scene = { name = 'hall', scenario_Name = 'Yard' }", false},  // a label alone is no help
        {"scene = { name = 'cellar' }", false},
        {"scene = {}", false},  // nameless: not every scene's help at once
    };
    for (const auto& entry : cases) {
        CGameScenario& scenario = LoadScene(entry.table);
        EXPECT_EQ(bool(scenario.mHelp), entry.help) << entry.table;
    }
}

}  // namespace
