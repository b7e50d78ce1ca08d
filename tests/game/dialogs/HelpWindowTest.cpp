// The scene's help box: its pictures in their slots, the texts of the help
// content, the help toggle from the player's setting, and the scene that
// keeps moving behind it.

#include <memory>
#include <string>

#include "core/windows/widgets/Button.h"
#include "core/windows/widgets/Text.h"
#include "game/dialogs/HelpWindow.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "tests/game/dialogs/support/GameWindowFixture.h"

namespace {

class HelpBox : public GameWindowFixture {
protected:
    void SetUp() override
    {
        GameWindowFixture::SetUp();
        StartGame(320, 240,
                  {{"help_box_begin", "Begin"},
                   {"help_box_close", "Start searching"},
                   {"help_box_back", "Back to the game"}});
        AddPicture("images/help/wide.png", 100, 40, 0xFF3070C0);
        AddPicture("images/help/small.png", 40, 40, 0xFFC07030);
    }

    // The current scene, with help of the paragraphs and pictures and a
    // frame animation that steps with the scene.
    CHelpBoxData& LoadScene(std::vector<TString> pages, std::vector<const char*> pictures)
    {
        auto scenario = std::make_unique<CGameScenario>();
        scenario->mId = 10001;
        auto anim = std::make_unique<CSpecialAnim>();
        anim->frameCount = 100;
        anim->kind = CSpecialAnim::kLoop;
        scenario->mSpecialAnims.push_back(std::move(anim));
        scenario->mHelp = std::make_unique<CHelpBoxData>();
        // The box shows it: the scene does not open it again.
        scenario->mHelp->shown = true;
        scenario->mHelp->label = "Title";
        scenario->mHelp->headline = "Headline";
        scenario->mHelp->pages = std::move(pages);
        for (const char* picture : pictures)
            scenario->mHelp->images.push_back(TSprite::Create(0, TTexture::Get(picture, 0)));
        CHelpBoxData& help = *scenario->mHelp;
        Game().AddScenario(std::move(scenario));
        Game().SetActualScreen(10001);
        return help;
    }

    // The box as the help's script makes it: opened by the scene, or at the
    // player's asking.
    void MakeBox(bool asked = false)
    {
        const char* font = "font = { '__DEFAULT', 12, { 1, 1, 1, 1 } }";
        Run(std::string("HelpBoxBoxWindow{ x = 0, y = 0, w = 320, h = 240, asked = ") + (asked ? "true" : "false") +
            ",  Button{ name = 'ShowHelp', type = 1, on = false, x = 250, y = 10, w = 60, h = 20 },"
            "  Text{ name = 'HelpBodyTxtTitle', x = 150, y = 10, w = 160, h = 20, " +
            font + " }, Text{ name = 'HelpBodyTxtHeadLine', x = 150, y = 40, w = 160, h = 20, " + font +
            " }, Text{ name = 'HelpBodyTxt1', x = 150, y = 150, w = 160, h = 20, " + font +
            " }, Text{ name = 'HelpBodyTxt2', x = 150, y = 200, w = 160, h = 20, label = '#as made', " + font +
            " }, Button{ name = 'HelpBoxClose', x = 250, y = 210, w = 60, h = 20,"
            "    Text{ name = 'label', x = 0, y = 0, w = 60, h = 20, label = '#Start searching', " +
            font + " } } }()");
    }

    std::string TextOf(const char* name) { return Find<TText>(name)->GetText().CStr(); }
    float PictureCentreX(const CHelpBoxData& help, size_t picture) const
    {
        return help.images[picture]->spec.transform.m[2][0];
    }
    bool Pressed()
    {
        bool on = false;
        Find<TButton>("ShowHelp")->GetToggleState(on);
        return on;
    }
};

TEST_F(HelpBox, PicturesLieInTheirSlotsAndTheTextsFillAtTheFirstTick)
{
    CHelpBoxData& help = LoadScene({"First paragraph"}, {"images/help/wide.png", "images/help/small.png"});
    MakeBox();
    EXPECT_EQ(help.images[0]->spec.transform.m[2][0], 70.0f);
    EXPECT_EQ(help.images[0]->spec.transform.m[2][1], 240.0f);
    EXPECT_EQ(help.images[1]->spec.transform.m[2][0], 40.0f);
    EXPECT_EQ(help.images[1]->spec.transform.m[2][1], 440.0f);
    EXPECT_EQ(TextOf("HelpBodyTxtTitle"), "");
    Idle(16);
    EXPECT_EQ(TextOf("HelpBodyTxtTitle"), "Title");
    EXPECT_EQ(TextOf("HelpBodyTxtHeadLine"), "Headline");
    EXPECT_EQ(TextOf("HelpBodyTxt1"), "First paragraph");
    EXPECT_EQ(TextOf("HelpBodyTxt2"), "as made");
    // The scene behind the box keeps moving, a step a tick.
    const int32_t frame = Game().GetActualScenario()->mSpecialAnims[0]->currentFrame;
    Idle(16);
    EXPECT_EQ(Game().GetActualScenario()->mSpecialAnims[0]->currentFrame, frame + 1);
}

TEST_F(HelpBox, ALonePictureStandsInTheMiddleOfTheBox)
{
    CHelpBoxData& help = LoadScene({"One", "Two"}, {"images/help/small.png"});
    MakeBox();
    // 40 wide in a box 320 wide: its left edge at 140, its centre at 160.
    EXPECT_EQ(PictureCentreX(help, 0), 160.0f);
}

// The button says what closing the box leads to: a search only where the
// scene's hunt runs and its list names things still to find (a strongbox
// still shut lists its things all the same), a beginning on a first visit
// anywhere else (a puzzle, a door, a boat), and, for the help the player
// asked for where no hunt runs, the way back to what they were doing.
TEST_F(HelpBox, TheButtonSaysWhatClosingTheBoxLeadsTo)
{
    const struct {
        const char* name;
        size_t thingsToFind;
        bool huntActive;
        bool asked;
        const char* label;
    } cases[] = {
        {"a hunt begun", 1, true, false, "Start searching"},
        {"a list done", 0, true, false, "Begin"},
        {"a strongbox still shut", 1, false, false, "Begin"},
        {"the Hint at a strongbox still shut", 1, false, true, "Back to the game"},
        {"the Hint at a puzzle", 0, false, true, "Back to the game"},
    };
    CGameScenario* scenario = nullptr;
    LoadScene({"One"}, {});
    scenario = Game().GetActualScenario();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scenario->mListEntries.assign(c.thingsToFind, CItemListEntry());
        scenario->mItemHuntActive = c.huntActive;
        MakeBox(c.asked);
        Idle(16);
        EXPECT_EQ(TextOf("label"), c.label);
        CloseAll();
    }
}

TEST_F(HelpBox, TheToggleShowsTheHelpSetting)
{
    LoadScene({"One"}, {});
    for (bool off : {false, true}) {
        Game().SetHelpOff(off);
        MakeBox();
        Idle(16);
        EXPECT_EQ(Pressed(), !off) << off;
        CloseAll();
    }
}

TEST_F(HelpBox, WithoutAHelpRecordNothingIsFilled)
{
    Game().SetActualScreen(10001);
    MakeBox();
    Idle(16);
    EXPECT_EQ(TextOf("HelpBodyTxt2"), "as made");
    EXPECT_TRUE(Pressed());
}

}  // namespace
