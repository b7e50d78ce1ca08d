// The library's restorer on the scene kit: the blade scrapes the stain just
// above its point (a faint pixel or a click without the blade scrapes
// nothing; the hand is the one the last tick saw), the last stain finishes
// the picture on the tick after, the stains left kept by name between
// visits, a stain that can never be scraped holding nothing back, the skip
// with its button, the skip retired with the window, and the mean alpha of
// a picture without pixels.

#include <memory>
#include <string>
#include <vector>

#include "core/graphics/Texture.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SpecialSprite.h"
#include "game/scenes/library/ElbibRestaurator.h"
#include "game/shell/GameMain.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

constexpr const char* kBladeItem = "restorer_blade";
// Three stains 20 px square with their top-left corners at (40, 40),
// (100, 40) and (160, 40); the blade's edge is 20 px above its point.
const TPoint kUnderA(50, 70);
const TPoint kUnderB(110, 70);
const TPoint kUnderC(170, 70);

class ElbibRestaurator : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        AddPicture("images/stain.png", 20, 20, 0xFF604020u);
        AddPicture("images/faint.png", 20, 20, 0x10604020u);
        AddAnimation("drip", 2, [](int) { return 0xFF604020u; });
        ResetKeys();
    }

    void ResetKeys()
    {
        SetState("EBRestauratorFinished", "0");
        SetState("Restaurator_minigame_save", "0");
        SetState("Restaurator_minigame_insert_items", "");
    }

    // The restorer with its two words (bodies "N" and "F"), the stains of
    // the table text (the three stains by default) and the skip button.
    CElbibRestaurator* Open(const std::string& stains = "")
    {
        return OpenScene<CElbibRestaurator>(
            "restauratorwindow",
            "scenarioID = 20008, scenario_variables = { " + TextBoxVariable("dlg_elbibrest_no_blade_cought", "N") +
                TextBoxVariable("dlg_elbibrest_restore_finished", "F") + "}, " +
                (stains.empty() ? "specialSprites = { 'a', 'images/stain', 40, 40, 0, 0, "
                                  "'b', 'images/stain', 100, 40, 0, 0, 'c', 'images/stain', 160, 40, 0, 0 },"
                                : stains) +
                "Window{ name = 'SkipRest', x = 150, y = 140, w = 100, h = 40 },"
                "Window{ name = 'SkipRestauratorDisabled', x = 150, y = 140, w = 100, h = 40 },");
    }

    // The blade, and a lamp, carried; the blade in hand when asked.
    void CarryBlade(bool inHand)
    {
        Carry(std::string(kBladeItem) + " lamp");
        Hold(inHand ? kBladeItem : "lamp");
    }

    static std::string Stains(CElbibRestaurator* restorer)
    {
        std::string names;
        for (const auto& stain : restorer->GetScenario()->mSpecialSprites)
            names += (names.empty() ? "" : " ") + std::string(stain->name.CStr());
        return names;
    }

    // As between games: nothing carried, nothing saved.
    void Leave()
    {
        SceneKit::Leave();
        Game().ClearInventory();
        Game().SetSelectedInventoryIndex(-1);
        ResetKeys();
    }
};

TEST_F(ElbibRestaurator, TheBladeScrapesTheStainJustAboveItsPoint)
{
    const struct {
        const char* name;
        bool blade;
        TPoint click;
        const char* left;
        const char* words;
    } cases[] = {
        {"the edge on the stain's top row", true, TPoint(50, 60), "b c", "-"},
        {"the edge on its bottom row", true, TPoint(59, 79), "b c", "-"},
        {"the point on the stain, the edge above it", true, TPoint(50, 50), "a b c", "-"},
        {"the edge just below it", true, TPoint(50, 80), "a b c", "-"},
        {"without the blade", false, kUnderA, "a b c", "N"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CarryBlade(c.blade);
        CElbibRestaurator* restorer = Open();
        ASSERT_NE(restorer, nullptr);
        restorer->OnTimer();
        restorer->OnMouseUp(c.click);
        EXPECT_EQ(Stains(restorer), c.left);
        EXPECT_EQ(TakeBodies(), c.words);
        EXPECT_EQ(restorer->IsSkipArmed(), c.blade);
        Leave();
    }
    // Pixels too faint for the blade.
    CarryBlade(true);
    CElbibRestaurator* restorer = Open("specialSprites = { 'faint', 'images/faint', 40, 40, 0, 0 },");
    ASSERT_NE(restorer, nullptr);
    restorer->OnTimer();
    restorer->OnMouseUp(kUnderA);
    EXPECT_EQ(Stains(restorer), "faint");
}

// A click the scene's bars pass on (the blade put back on its slot) is not
// on the painting: no words over the screen, which would hold back the
// next click on the bars' menu button.
TEST_F(ElbibRestaurator, AClickOnTheScenesBarsIsNotOnThePainting)
{
    for (bool blade : {false, true}) {
        SCOPED_TRACE(blade ? "with the blade" : "without it");
        CarryBlade(blade);
        CElbibRestaurator* restorer = Open("specialSprites = { 'a', 'images/stain', 40, 40, 0, 0 },"
                                           "GameMenu{ name = 'GameMenu', x = 0, y = 0, w = 45, h = 768 },");
        ASSERT_NE(restorer, nullptr);
        restorer->OnTimer();  // the tick that sees the hand
        EXPECT_FALSE(restorer->OnMouseUp(TPoint(44, 70)));
        EXPECT_EQ(Stains(restorer), "a");
        EXPECT_EQ(TakeBodies(), "-");
        restorer->OnMouseUp(TPoint(50, 70));
        EXPECT_EQ(Stains(restorer), blade ? "" : "a");
        EXPECT_EQ(TakeBodies(), blade ? "-" : "N");
        Leave();
    }
}

TEST_F(ElbibRestaurator, TheLastStainFinishesThePictureOnTheTickAfter)
{
    CarryBlade(true);
    CElbibRestaurator* restorer = Open();
    ASSERT_NE(restorer, nullptr);
    restorer->OnTimer();
    for (const TPoint& stain : {kUnderB, kUnderA, kUnderC}) {
        restorer->OnMouseUp(stain);
        restorer->OnTimer();
    }
    EXPECT_EQ(Stains(restorer), "");
    EXPECT_EQ(TakeBodies(), "F");
    EXPECT_TRUE(restorer->IsFinished());
    EXPECT_EQ(Key("EBRestauratorFinished"), "1");
    EXPECT_EQ(Inventory(), "lamp");

    // Not in the click itself.
    Leave();
    CarryBlade(true);
    restorer = Open("specialSprites = { 'a', 'images/stain', 40, 40, 0, 0 },");
    ASSERT_NE(restorer, nullptr);
    restorer->OnTimer();
    restorer->OnMouseUp(kUnderA);
    EXPECT_EQ(Key("EBRestauratorFinished"), "0");
    EXPECT_EQ(TakeBodies(), "-");
    restorer->OnTimer();
    EXPECT_EQ(Key("EBRestauratorFinished"), "1");
}

TEST_F(ElbibRestaurator, CleanedBeforeItsLastWordsComeAgainOnTheFirstTickOnly)
{
    SetState("EBRestauratorFinished", "1");
    SetState("Restaurator_minigame_save", "1");
    CElbibRestaurator* restorer = Open();
    ASSERT_NE(restorer, nullptr);
    EXPECT_EQ(Stains(restorer), "");
    restorer->OnTimer();
    EXPECT_EQ(TakeBodies(), "F");
    restorer->OnTimer();
    EXPECT_EQ(TakeBodies(), "-");
}

TEST_F(ElbibRestaurator, AStainThatCanNeverBeScrapedHoldsNothingBack)
{
    const struct {
        const char* name;
        const char* table;
    } cases[] = {
        {"an animation", "specialSprites = { 'a', 'images/stain', 40, 40, 0, 0 }, "
                         "specialSpritesAnim = { 'drip', 'anims/drip', 100, 40, 0 },"},
        {"a missing picture", "specialSprites = { 'a', 'images/stain', 40, 40, 0, 0, "
                              "'lost', 'images/lost', 100, 40, 0, 0 },"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CarryBlade(true);
        CElbibRestaurator* restorer = Open(c.table);
        ASSERT_NE(restorer, nullptr);
        ASSERT_EQ(restorer->GetScenario()->mSpecialSprites.size(), 2u);
        restorer->OnTimer();
        restorer->OnMouseUp(kUnderA);
        restorer->OnTimer();
        EXPECT_TRUE(restorer->IsFinished());
        EXPECT_EQ(Key("EBRestauratorFinished"), "1");
        Leave();
    }
}

TEST_F(ElbibRestaurator, TheStainsLeftAreKeptByNameBetweenVisits)
{
    CarryBlade(true);
    CElbibRestaurator* restorer = Open();
    ASSERT_NE(restorer, nullptr);
    restorer->OnTimer();
    restorer->OnMouseUp(kUnderB);
    CloseAll();
    // The scene goes with the window: the next visit loads it afresh.
    EXPECT_EQ(Game().FindLoadedScenario(20008), nullptr);
    EXPECT_EQ(Key("Restaurator_minigame_insert_items"), "a|c");
    EXPECT_EQ(Key("Restaurator_minigame_save"), "1");

    const struct {
        const char* name;
        const char* save;
        const char* names;
        const char* stains;
        bool finishedOnFirstTick;
    } cases[] = {
        {"two left", "1", "a|c", "a c", false},
        {"all three left", "1", "a|b|c", "a b c", false},
        {"none left", "1", "", "", true},
        {"nothing saved yet", "0", "", "a b c", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetState("Restaurator_minigame_save", c.save);
        SetState("Restaurator_minigame_insert_items", c.names);
        restorer = Open();
        ASSERT_NE(restorer, nullptr);
        EXPECT_EQ(Stains(restorer), c.stains);
        restorer->OnTimer();
        EXPECT_EQ(restorer->IsFinished(), c.finishedOnFirstTick);
        EXPECT_EQ(TakeBodies(), c.finishedOnFirstTick ? "F" : "-");
        Leave();
    }
}

TEST_F(ElbibRestaurator, TheClicksGoByTheHandAsTheLastTickSawIt)
{
    const struct {
        const char* name;
        bool bladeAtTick;
        bool bladeAtClick;
        const char* left;
        const char* words;
    } cases[] = {
        {"taken in hand since", false, true, "a b c", "N"},
        {"put away since", true, false, "b c", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CarryBlade(c.bladeAtTick);
        CElbibRestaurator* restorer = Open();
        ASSERT_NE(restorer, nullptr);
        restorer->OnTimer();
        Hold(c.bladeAtClick ? kBladeItem : "lamp");
        restorer->OnMouseUp(kUnderA);
        EXPECT_EQ(Stains(restorer), c.left);
        EXPECT_EQ(TakeBodies(), c.words);
        Leave();
    }
}

TEST_F(ElbibRestaurator, TheSkipScrapesEveryStainAndItsButtonFlashesTwiceAndShowsOnThe194thTickAfterTheFirstScrape)
{
    SetOverlay(true);
    CarryBlade(true);
    CElbibRestaurator* restorer = Open();
    ASSERT_NE(restorer, nullptr);
    restorer->OnTimer();
    EXPECT_TRUE(Visible(restorer, "SkipRestauratorDisabled"));
    restorer->OnMouseUp(kUnderA);
    Overlay()->calls.clear();
    Ticks(restorer, 191);
    EXPECT_TRUE(Overlay()->calls.empty());
    Ticks(restorer, 2);
    EXPECT_FALSE(Visible(restorer, "SkipRest"));
    // The button's screen rectangle is (150, 140, 250, 180).
    EXPECT_EQ(Overlay()->calls, (std::vector<std::string>{"flash 215,157", "flash 215,157"}));
    restorer->OnTimer();
    EXPECT_TRUE(Visible(restorer, "SkipRest"));
    EXPECT_FALSE(Visible(restorer, "SkipRestauratorDisabled"));
    Leave();

    // By the script function or the scene's hook, with the blade carried
    // but not in hand: the blade still goes.
    for (const bool byHook : {false, true}) {
        SCOPED_TRACE(byHook ? "the scene's skip hook" : "the script function");
        CarryBlade(false);
        restorer = Open();
        ASSERT_NE(restorer, nullptr);
        CGameScenario& scenario = *restorer->GetScenario();
        if (byHook)
            scenario.mSkipCallback(scenario.mSkipContext);
        else
            Run("SkipRestaurator()");
        EXPECT_EQ(Stains(restorer), "");
        EXPECT_FALSE(restorer->IsFinished());
        restorer->OnTimer();
        EXPECT_TRUE(restorer->IsFinished());
        EXPECT_EQ(Inventory(), "lamp");
        Leave();
    }
}

TEST_F(ElbibRestaurator, TheSkipIsRetiredWithTheWindow)
{
    // A window a preload built leaves its scene loaded.
    Game().BeginBusy();
    ASSERT_NE(Open(), nullptr);
    Game().EndBusy();
    CloseAll();
    CGameScenario* scenario = Game().FindLoadedScenario(20008);
    ASSERT_NE(scenario, nullptr);
    EXPECT_EQ(scenario->mSkipCallback, nullptr);
    Run("SkipRestaurator()");
    EXPECT_EQ(scenario->mSpecialSprites.size(), 3u);
}

TEST_F(ElbibRestaurator, TheMeanAlphaOfAPictureWithoutPixelsIsOpaque)
{
    AddPicture("images/half.png", 4, 2, [](int x, int) { return uint32_t(x < 2 ? 0x40 : 0xC0) << 24; });
    EXPECT_FLOAT_EQ(CElbibRestaurator::MeanAlpha(TTexture::Get("images/half.png")), 128.0f);
    EXPECT_FLOAT_EQ(CElbibRestaurator::MeanAlpha(nullptr), 255.0f);
    const TTexturePtr empty = TTexture::CreateRenderTarget(4, 4, true);
    ASSERT_NE(empty, nullptr);
    empty->SetSize(0, 0);
    EXPECT_FLOAT_EQ(CElbibRestaurator::MeanAlpha(empty), 255.0f);
}

}  // namespace
