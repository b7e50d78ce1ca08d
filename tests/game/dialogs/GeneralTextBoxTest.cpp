// The text popup: its pages, its end, the relayout of a text that starts
// above its window, a body shorter than one line, the clicks it takes, and
// the count of open boxes.

#include <string>
#include <vector>

#include "core/windows/ModalWindow.h"
#include "core/windows/widgets/Text.h"
#include "game/dialogs/GeneralTextBox.h"
#include "game/overlay/ParticleWindow.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "tests/game/dialogs/support/GameWindowFixture.h"

namespace {

class TextBox : public GameWindowFixture {
protected:
    void SetUp() override
    {
        GameWindowFixture::SetUp();
        StartGame(320, 240, {{"twelve", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12"}, {"three", "one\ntwo\nthree"}});
        Run("Text{ name = 'probe', w = 200, h = 200, label = '#x', font = { '__DEFAULT', 14, { 1, 1, 1, 1 } } }()");
        mLineHeight = Find<TText>("probe")->GetTextBounds().bottom;
        CloseAll();
    }

    // A box of the label, its body of the height (in lines) and flags, and
    // "next_close", which turns the page and counts the ends reached in
    // "gEnds", as the game's popup does.
    CGeneralTextBox* MakeBox(const char* label, float bodyLines, int flags = 0, bool asked = false)
    {
        const std::string body = "x = 10, y = 10, w = 280, h = " + std::to_string(int(bodyLines * mLineHeight)) +
                                 ", flags = " + std::to_string(flags) + ", font = { '__DEFAULT', 14, { 1, 1, 1, 1 } }";
        const std::string kind = asked ? "true" : "false";
        Run("GeneralTextBox{ name = 'box', dialogTxt = '" + std::string(label) + "', asked = " + kind +
            ", x = 0, y = 0, w = 320, h = 240, Text{ name = 'popupbody', " + body + " }, Text{ name = 'popupbodyh', " +
            body +
            " }, Button{ name = 'next_close', x = 110, y = 200, w = 100, h = 30, "
            "command = function() Next() if isEnd() then gEnds = ( gEnds or 0 ) + 1 end end } }()");
        return Find<CGeneralTextBox>("box");
    }

    // The first line after each "Next", and "end" once the box is at its end.
    std::vector<std::string> Pages(int nexts)
    {
        std::vector<std::string> pages;
        for (int i = 0; i < nexts; ++i) {
            Run("Next(); gEnd = isEnd()");
            pages.push_back(Global("gEnd") == "true" ? "end"
                                                     : std::to_string(Find<CGeneralTextBox>("box")->GetFirstLine()));
        }
        return pages;
    }

    int32_t mLineHeight = 0;
};

TEST_F(TextBox, PagesTurnUntilTheLastAndStayThere)
{
    struct TCase {
        const char* label;
        float bodyLines;
        std::vector<std::string> pages;
    };
    const TCase cases[] = {
        {"twelve", 5.5f, {"5", "10", "end", "end"}},
        {"three", 5.5f, {"end"}},
        // Shorter than one line: still a line a page, and an end.
        {"three", 0.5f, {"1", "2", "end"}},
        // No text at all ends at once.
        {"missing", 5.5f, {"end"}},
    };
    ASSERT_GT(mLineHeight, 0);
    for (const TCase& test : cases) {
        CGeneralTextBox* box = MakeBox(test.label, test.bodyLines);
        ASSERT_NE(box, nullptr) << test.label;
        EXPECT_EQ(box->GetFirstLine(), 0) << test.label;
        EXPECT_EQ(Pages(int(test.pages.size())), test.pages) << test.label << " " << test.bodyLines;
        CloseAll();
    }
}

TEST_F(TextBox, ATextAboveItsWindowIsLaidOutAgainBeforeItIsMeasured)
{
    // Centred vertically in a body of two lines, twelve lines start above it.
    CGeneralTextBox* box = MakeBox("twelve", 2.5f, 4);
    ASSERT_NE(box, nullptr);
    EXPECT_GE(Find<TText>("popupbody")->GetTextBounds().top, 0);
    EXPECT_EQ(box->GetLineCount(), 12);
    EXPECT_EQ(box->GetLinesPerPage(), 2);
}

// Words that opened by themselves take a click on their button only; words
// that answer the player's click take a click anywhere on the box as one on
// the button. (What reaches the box at all is its guard's business.)
TEST_F(TextBox, WordsTakeAClickOnTheirButtonOnlyUnlessTheyAnswerThePlayersClick)
{
    const TPoint body(305, 150), button(160, 215);
    const struct {
        const char* name;
        bool asked;
        TPoint point;
        int ends;
    } cases[] = {
        {"by themselves: a click on the body", false, body, 0},
        {"by themselves: a click on the button", false, button, 1},
        {"asked for: a click on the body", true, body, 1},
        {"asked for: a click on the button", true, button, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Run("gEnds = 0 gCommandQueue = {}");
        ASSERT_NE(MakeBox("three", 5.5f, 0, c.asked), nullptr);
        Click(c.point.x, c.point.y);
        // The button's command waits in the window script's queue, which
        // the game runs at once.
        Run("while table.getn( gCommandQueue ) > 0 do table.remove( gCommandQueue, 1 )() end");
        EXPECT_EQ(Global("gEnds"), std::to_string(c.ends));
        CloseAll();
    }
}

// Never passed on, also when a developer key picking the scene's items
// leaves the button alone.
TEST_F(TextBox, WhileADeveloperKeyPicksItemsAClickLeavesTheButtonAlone)
{
    CGeneralTextBox* box = MakeBox("three", 5.5f, 0, true);
    Game().SetAutoPickRunning(true);
    EXPECT_TRUE(box->OnMouseUp(TPoint(305, 150)));
    Run("gQueued = table.getn( gCommandQueue )");
    EXPECT_EQ(Global("gQueued"), "0");
}

TEST_F(TextBox, OpenBoxesAreCountedUntilTheyAreDestroyed)
{
    const int32_t before = CGeneralTextBox::GetOpenCount();
    MakeBox("three", 5.5f);
    MakeBox("twelve", 5.5f);
    EXPECT_EQ(CGeneralTextBox::GetOpenCount(), before + 2);
    CloseAll();
    EXPECT_EQ(CGeneralTextBox::GetOpenCount(), before);
    // The functions of a box that is gone do nothing.
    Run("Next(); gEnd = isEnd()");
    EXPECT_EQ(Global("gEnd"), "false");
}

TEST_F(TextBox, WhileABoxIsOpenTheSceneTheBarAndTheEffectsStepOncePerTick)
{
    // A scene with a frame animation and help not yet shown, its HUD bar, and
    // an effect travelling 5 pixels a tick.
    auto scenario = std::make_unique<CGameScenario>();
    scenario->mId = 10001;
    auto anim = std::make_unique<CSpecialAnim>();
    anim->frameCount = 1000;
    anim->kind = CSpecialAnim::kLoop;
    scenario->mSpecialAnims.push_back(std::move(anim));
    scenario->mHelp = std::make_unique<CHelpBoxData>();
    scenario->mHelp->pages = {"Help"};
    CGameScenario& scene = *scenario;
    Game().AddScenario(std::move(scenario));
    Game().SetActualScreen(10001);
    Game().SetHintAllowed(true);
    Game().SetHintCharge(50.0f);
    AddFile("fx/walk.lua", "pAge = Allocate(1)\nSetNumParticles(10)\npAge:Anim(pAge + fAge())\n"
                           "Anim(fExpire(fGreater(pAge, 40)))\n"
                           "function Update(s) if gActive then CreateParticles(1) end end\n");
    Run("function DisplayDialog( t ) gDialogs = ( gDialogs or '' ) .. t[1] .. ';' end "
        "particleWindow{ name = 'overlay', x = 0, y = 0, w = 320, h = 240, particles = { 'Walk', 'fx/walk.lua', "
        "'true', 1000, 0, 5, 0, 0, '', '',"
        "  1, '', '', 0 } }() "
        "GameMenu{ name = 'GameMenu' }()");
    CParticleWindow* overlay = CParticleWindow::GetInstance();
    ASSERT_NE(overlay, nullptr);
    overlay->SetFxPoint(0, 0);
    overlay->ResetFx("Walk", false, false);
    ASSERT_TRUE(overlay->IsFxRunning(""));
    // An effect takes part once it has been drawn.
    DrawWindows();

    // The dialog on top stops the screen's own timers.
    Manager().PushModal(new TModalWindow);
    MakeBox("three", 5.5f);
    float charge = 50.0f;
    for (int tick = 0; tick < 10; ++tick) {
        Idle(16);
        charge += 0.02f;
    }
    EXPECT_EQ(scene.mSpecialAnims[0]->currentFrame, 10);
    EXPECT_FLOAT_EQ(Game().GetHintCharge(), charge);
    EXPECT_FLOAT_EQ(overlay->GetRunning().front()->position.x, 50.0f);
    // The open box held the scene's help box back.
    EXPECT_EQ(Global("gDialogs"), "nil");
    Manager().PopModal();
    Manager().DeleteDeadWindows();
    scene.Update();
    EXPECT_EQ(Global("gDialogs"), "scripts/help_box.lua;");
}

}  // namespace
