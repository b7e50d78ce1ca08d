// The statue's arm on the scene kit: the tools used on the shut glass (the
// cutter first, the cup on its picture, elsewhere on the glass or beside it,
// the cutter on a place or beside one, nothing in hand), the opening with its effects and words,
// the glass kept open as the cutter goes, the hunt behind the glass that
// ends in one swap to the dark room, the way back and the skip button, the
// skip by its function and by the scene's hook, a game resumed from each key
// (and one that lost the cutter with the glass shut), what leaving deletes,
// and the skip retired with the window.

#include <memory>
#include <string>
#include <vector>

#include "core/windows/WindowFlags.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/museum/FerrandArm.h"
#include "game/shell/GameMain.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

// The glass, a "glow" place, over (60..120, 60..120); the cup's picture on
// it over (70..90, 70..90); the hunt item behind it at (200..208, 20..28).
const TPoint kOnCup(80, 80);
const TPoint kOnGlass(110, 110);
const TPoint kAside(200, 150);
const TPoint kHuntItem(204, 24);
constexpr const char* kCup = "tapadokorong";
constexpr const char* kCutter = "uvegvago";

class FerrandArm : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        AddPicture("images/sprites/disc.png", 8, 8, 0xFFC08040u);
        AddPicture("images/sprites/cup.png", 20, 20, 0xFF8080FFu);
        AddPicture("images/room.png", 256, 192, 0xFF302010u);
        AddPicture("images/glass.png", 60, 60, 0xFF6080A0u);
        Run("function SwapToModal(s) gSwaps = (gSwaps or 0) + 1; gSwapped = s end");
        SetOverlay(true);
        ResetKeys();
    }

    void ResetKeys()
    {
        for (const char* key : {"FerrandArmStartDlg", "GlassSuckerPut", "FerrandArmGlassOpened", "FerrandArmFinished"})
            SetState(key, "0");
        SetState("UnreadWords", "");
    }

    // The arm with its four words (bodies "S", "G", "W", "C"), its three
    // layers (the room, the shut and the open glass), the tools' labels, the
    // glass, the cup's picture, the hunt item and the buttons.
    CFerrandArm* Open()
    {
        return OpenScene<CFerrandArm>(
            "ferrandarmwindow",
            "scenarioID = 20004, BGlayers = { 0, 'images/room', 0, 0, 1, 'images/glass', 60, 60, "
            "                                 2, 'images/glass', 60, 60 },"
            "scenario_variables = { " +
                TextBoxVariable("ferrandarm_start", "S") + TextBoxVariable("ferrandarm_glass_opened", "G") +
                TextBoxVariable("no_correct_item_to_use", "W") + TextBoxVariable("no_item_found_comics", "C") +
                TextBoxVariable("no_correct_item_to_use_cup_on", "V") +
                "'inventory_item_sucker', 'str', 'tapadokorong', 'inventory_item_uvegvago', 'str', 'uvegvago' },"
                "useable_place = { 60, 60, 120, 120, 'glass', 'glow', '', '', 0 },"
                "ItemList = { 'tapadokorong', '', 70, 70, 'cup', 0, 10, 0, '', '', '', 'cup', "
                "             'disc1', '', 200, 20, 'disc', 0, 5, 1, '', '', '', '' },"
                "Window{ name = 'CloseArmWindow', x = 0, y = 150, w = 40, h = 40 },"
                "Window{ name = 'SkipFerrandArm', x = 150, y = 140, w = 100, h = 40 },"
                "Window{ name = 'SkipFerrandArmDisabled', x = 150, y = 140, w = 100, h = 40 },");
    }

    void Carry(const char* name) { Game().AddInventoryItem(name, name, "", name, nullptr); }

    void Hold(const char* name)
    {
        for (size_t i = 0; const CGameItem* item = Game().GetInventoryItem(i); ++i)
            if (item->name == name)
                Game().SetSelectedInventoryIndex(int32_t(i));
    }

    std::string Inventory()
    {
        std::string names;
        for (size_t i = 0; const CGameItem* item = Game().GetInventoryItem(i); ++i)
            names += (names.empty() ? "" : " ") + std::string(item->name.CStr());
        return names;
    }

    // "shut", "cup on" or "open", and which glass layer shows.
    static std::string Glass(CFerrandArm* arm)
    {
        CGameScenario& scenario = *arm->GetScenario();
        const bool shutShown = scenario.GetBgLayer(1)->sprite->IsVisible();
        const bool openShown = scenario.GetBgLayer(2)->sprite->IsVisible();
        return std::string(arm->IsGlassOpened() ? "open"
                           : arm->IsCupPlaced() ? "cup on"
                                                : "shut") +
               (shutShown == openShown ? ", both layers alike"
                : shutShown            ? ", shut layer"
                                       : ", open layer");
    }

    std::string Buttons(CFerrandArm* arm)
    {
        std::string shown;
        for (const char* name : {"CloseArmWindow", "SkipFerrandArm", "SkipFerrandArmDisabled"})
            if (arm->FindChild(name)->GetFlags() & kWindowVisible)
                shown += (shown.empty() ? "" : " ") + std::string(name);
        return shown.empty() ? "none" : shown;
    }

    std::vector<std::string> GlassEffects()
    {
        std::vector<std::string> effects;
        for (const std::string& call : Overlay()->calls)
            if (call == "point 649,368" || call.find("Glass") != std::string::npos)
                effects.push_back(call);
        return effects;
    }

    // Between the cases of a table: no window, scene or carried item, and
    // the keys as a new game has them.
    void Leave()
    {
        SceneKit::Leave();
        Game().ClearInventory();
        Game().SetSelectedInventoryIndex(-1);
        ResetKeys();
    }
};

const std::vector<std::string> kOpeningEffects = {"point 649,368", "reset GlassScretchParticle 0 0", "point 649,368",
                                                  "reset OpenGlassParticle 0 0"};

TEST_F(FerrandArm, TheToolsWorkOnlyInTheirOrderAndPlace)
{
    struct TUse {
        const char* tool;
        TPoint point;
    };
    // The words: those of the clicks | of a tick while the tool flies back |
    // of a tick once it has landed.
    const struct {
        const char* name;
        std::vector<TUse> uses;
        const char* inventory;
        const char* glass;
        const char* words;
    } cases[] = {
        {"the cutter first", {{kCutter, kOnGlass}}, "tapadokorong uvegvago", "shut, shut layer", "-|-|W"},
        {"the cup on the glass beside its picture", {{kCup, kOnGlass}}, "uvegvago", "cup on, shut layer", "-|-|-"},
        {"the cup beside the glass", {{kCup, kAside}}, "tapadokorong uvegvago", "shut, shut layer", "-|-|-"},
        {"the cup on its picture", {{kCup, kOnCup}}, "uvegvago", "cup on, shut layer", "-|-|-"},
        {"the cup, then the cutter on the glass",
         {{kCup, kOnCup}, {kCutter, kOnGlass}},
         "",
         "open, open layer",
         "-|-|-"},
        {"the cup, then the cutter beside the glass",
         {{kCup, kOnCup}, {kCutter, kAside}},
         "uvegvago",
         "cup on, shut layer",
         "-|-|-"},
        {"nothing in hand on the glass", {{nullptr, kOnGlass}}, "tapadokorong uvegvago", "shut, shut layer", "C|-|-"},
        {"nothing in hand beside it", {{nullptr, kAside}}, "tapadokorong uvegvago", "shut, shut layer", "-|-|-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetState("FerrandArmStartDlg", "1");
        Carry(kCup);
        Carry(kCutter);
        CFerrandArm* arm = Open();
        ASSERT_NE(arm, nullptr);
        for (const TUse& use : c.uses) {
            Game().SetSelectedInventoryIndex(-1);
            if (use.tool)
                Hold(use.tool);
            arm->OnMouseUp(use.point);
        }
        std::string words = TakeBodies();
        arm->OnTimer();
        words += "|" + TakeBodies();
        SetFlight(false);
        arm->OnTimer();
        words += "|" + TakeBodies();
        EXPECT_EQ(Inventory(), c.inventory);
        EXPECT_EQ(Glass(arm), c.glass);
        EXPECT_EQ(words, c.words);
        EXPECT_EQ(Key("GlassSuckerPut"), std::string(c.glass).starts_with("cup on") ? "1" : "0");
        EXPECT_EQ(Key("FerrandArmGlassOpened"), std::string(c.glass).starts_with("open") ? "1" : "0");
        Leave();
    }
}

// With the cup on the pane, the words for a wrong thing ask for the cutter
// alone.
TEST_F(FerrandArm, AWrongThingWithTheCupOnAsksForTheCutter)
{
    SetState("FerrandArmStartDlg", "1");
    Carry(kCup);
    Carry(kCutter);
    Carry("coin");
    CFerrandArm* arm = Open();
    ASSERT_NE(arm, nullptr);
    Hold(kCup);
    arm->OnMouseUp(kOnCup);
    Game().SetSelectedInventoryIndex(-1);
    Hold("coin");
    arm->OnMouseUp(kOnGlass);
    arm->OnTimer();
    SetFlight(false);
    arm->OnTimer();
    EXPECT_EQ(TakeBodies(), "V");
    Leave();
}

TEST_F(FerrandArm, TheGlassOpensWithItsEffectsThenTheHuntEndsInOneSwapToTheDarkRoom)
{
    Carry(kCup);
    Carry(kCutter);
    CFerrandArm* arm = Open();
    ASSERT_NE(arm, nullptr);
    arm->OnTimer();
    EXPECT_EQ(TakeBodies(), "S");
    EXPECT_EQ(Key("FerrandArmStartDlg"), "1");
    Hold(kCup);
    arm->OnMouseUp(kOnCup);
    CGameItem* cupOnGlass = arm->GetScenario()->FindItem(kCup, -1);
    EXPECT_EQ(cupOnGlass->inScene, 1);
    Hold(kCutter);
    arm->OnMouseUp(kOnGlass);
    EXPECT_EQ(GlassEffects(), kOpeningEffects);
    // The cup goes with the pane.
    EXPECT_EQ(cupOnGlass->inScene, 0);
    EXPECT_EQ(cupOnGlass->state, 99);

    // The glass is kept open as the cutter goes, its words kept unread.
    EXPECT_EQ(Inventory(), "");
    EXPECT_EQ(Key("FerrandArmGlassOpened"), "1");
    EXPECT_EQ(Key("GlassSuckerPut"), "0");
    EXPECT_EQ(Key("UnreadWords"), "20004 ferrandarm_glass_opened");

    // The opening's words wait for its effect; no pick before them.
    DrawWindows();
    arm->OnMouseUp(kHuntItem);
    arm->OnTimer();
    EXPECT_EQ(TakeBodies(), "-");
    EXPECT_FALSE(arm->GetScenario()->FindItem("disc1", -1)->picked);
    Overlay()->running.erase("OpenGlassParticle");
    arm->OnTimer();
    EXPECT_EQ(TakeBodies(), "G");
    EXPECT_TRUE(arm->IsOpeningDone());

    arm->OnMouseUp(kHuntItem);
    CGameScenario& scenario = *arm->GetScenario();
    EXPECT_TRUE(scenario.FindItem("disc1", -1)->picked);
    scenario.mFoundCount = scenario.mHuntTotal;
    Overlay()->running.insert("PickParticle");
    arm->OnTimer();
    EXPECT_EQ(Global("gSwaps"), "nil");
    Overlay()->running.clear();
    arm->OnTimer();
    EXPECT_EQ(Key("FerrandArmFinished"), "1");
    EXPECT_EQ(Global("gSwapped"), "scripts/darkroom.lua");
    arm->OnTimer();
    EXPECT_EQ(Global("gSwaps"), "1");
}

TEST_F(FerrandArm, TheWayBackShowsWhileAToolIsMissingAndTheSkip192TicksAfterBothAreSeen)
{
    SetState("FerrandArmStartDlg", "1");
    Carry(kCup);
    CFerrandArm* arm = Open();
    ASSERT_NE(arm, nullptr);
    arm->OnTimer();
    EXPECT_EQ(Buttons(arm), "CloseArmWindow");
    Carry(kCutter);
    arm->OnTimer();
    EXPECT_EQ(Buttons(arm), "SkipFerrandArmDisabled");
    for (int tick = 2; tick <= 192; ++tick)
        arm->OnTimer();
    EXPECT_EQ(Buttons(arm), "SkipFerrandArmDisabled");
    Overlay()->calls.clear();
    arm->OnTimer();
    EXPECT_EQ(Buttons(arm), "SkipFerrandArm");
    EXPECT_EQ(Overlay()->calls, std::vector<std::string>{"flash 215,157"});
    // The cup on the glass: a tool is missing again.
    Hold(kCup);
    arm->OnMouseUp(kOnCup);
    arm->OnTimer();
    EXPECT_EQ(Buttons(arm), "CloseArmWindow");
    arm->SkipGame();
    arm->OnTimer();
    EXPECT_EQ(Buttons(arm), "none");
    EXPECT_TRUE(arm->GetScenario()->mItemHuntActive);
}

TEST_F(FerrandArm, TheSkipDoesBothToolStepsAndTheOpenedWordsFollowTheEffect)
{
    for (const bool byHook : {false, true}) {
        SCOPED_TRACE(byHook ? "the scene's skip hook" : "the script function");
        SetState("FerrandArmStartDlg", "1");
        Carry(kCup);
        Carry(kCutter);
        Carry("lamp");
        CFerrandArm* arm = Open();
        ASSERT_NE(arm, nullptr);
        Hold(kCutter);
        Overlay()->calls.clear();
        CGameScenario& scenario = *arm->GetScenario();
        if (byHook)
            scenario.mSkipCallback(scenario.mSkipContext);
        else
            Run("SkipFerrandArm()");
        EXPECT_EQ(Inventory(), "lamp");
        EXPECT_EQ(Game().GetSelectedInventoryIndex(), -1);
        EXPECT_EQ(Glass(arm), "open, open layer");
        EXPECT_EQ(GlassEffects(), kOpeningEffects);
        EXPECT_EQ(scenario.FindItem(kCup, -1)->state, 99);
        EXPECT_EQ(Key("FerrandArmGlassOpened"), "1");
        EXPECT_EQ(Key("GlassSuckerPut"), "0");
        arm->OnTimer();
        EXPECT_EQ(TakeBodies(), "-");
        Overlay()->running.clear();
        arm->OnTimer();
        EXPECT_EQ(TakeBodies(), "G");
        Leave();
    }
}

// The glass stays open whether its words are read or not: left open, the
// words are kept unread, and the next window says them on its first tick
// until the player closes them.
TEST_F(FerrandArm, TheOpenedGlassWordsComeBackUntilRead)
{
    SetState("FerrandArmStartDlg", "1");
    Carry(kCup);
    Carry(kCutter);
    CFerrandArm* arm = Open();
    ASSERT_NE(arm, nullptr);
    texts.leaveBoxesUnread = true;
    Run("SkipFerrandArm()");
    Overlay()->running.clear();
    arm->OnTimer();
    EXPECT_EQ(TakeBodies(), "G");
    EXPECT_EQ(Key("FerrandArmGlassOpened"), "1");
    std::string bodies;
    for (const bool read : {false, true, true}) {
        SceneKit::Leave();
        texts.leaveBoxesUnread = !read;
        arm = Open();
        ASSERT_NE(arm, nullptr);
        arm->OnTimer();
        bodies += TakeBodies();
        arm->OnTimer();
        bodies += TakeBodies() + " ";
    }
    EXPECT_EQ(bodies, "G- G- -- ");
    EXPECT_EQ(Glass(arm), "open, open layer");
    Leave();
}

TEST_F(FerrandArm, AGameResumesAtTheStepItsKeysRecord)
{
    // A game saved before the cutter's going and the glass's opening were
    // kept together may hold the cup on the pane and the cutter gone: the
    // glass its cutter opened is given back.
    const struct {
        const char* cupPut;
        const char* glassOpened;
        const char* started;
        bool cutterCarried;
        const char* glass;
        const char* firstTick;
    } cases[] = {
        {"0", "0", "0", true, "shut, shut layer", "S"},
        {"1", "0", "1", true, "cup on, shut layer", "-"},
        // The opening's effects and words are not played again.
        {"0", "1", "1", false, "open, open layer", "-"},
        {"1", "1", "0", false, "open, open layer", "S"},
        {"1", "0", "1", false, "open, open layer", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cupPut) + c.glassOpened + c.started + (c.cutterCarried ? " cutter" : ""));
        SetState("GlassSuckerPut", c.cupPut);
        SetState("FerrandArmGlassOpened", c.glassOpened);
        SetState("FerrandArmStartDlg", c.started);
        if (c.cutterCarried)
            Carry(kCutter);
        CFerrandArm* arm = Open();
        ASSERT_NE(arm, nullptr);
        EXPECT_EQ(Glass(arm), c.glass);
        const bool givenBack = arm->IsGlassOpened() && std::string(c.glassOpened) == "0";
        EXPECT_EQ(Key("FerrandArmGlassOpened"), arm->IsGlassOpened() ? "1" : "0");
        EXPECT_EQ(Key("GlassSuckerPut"), givenBack ? "0" : c.cupPut);
        EXPECT_EQ(arm->GetScenario()->FindItem(kCup, -1)->inScene == 1, std::string(c.glass) == "cup on, shut layer");
        Overlay()->calls.clear();
        arm->OnTimer();
        EXPECT_EQ(TakeBodies(), c.firstTick);
        EXPECT_TRUE(GlassEffects().empty());
        EXPECT_EQ(arm->IsOpeningDone(), arm->IsGlassOpened());
        Leave();
    }
}

TEST_F(FerrandArm, LeavingFinishedDropsItsSceneAndTheShowcasesUnlessBuiltInAPreload)
{
    const struct {
        const char* finished;
        bool preload;
        bool dropped;
    } cases[] = {{"1", false, true}, {"0", false, false}, {"1", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.finished) + (c.preload ? " preload" : ""));
        auto showcase = std::make_unique<CGameScenario>();
        showcase->mId = 10004;
        Game().AddScenario(std::move(showcase));
        if (c.preload)
            Game().BeginBusy();
        ASSERT_NE(Open(), nullptr);
        if (c.preload)
            Game().EndBusy();
        SetState("FerrandArmFinished", c.finished);
        CloseAll();
        EXPECT_EQ(Game().FindLoadedScenario(20004) == nullptr, c.dropped);
        EXPECT_EQ(Game().FindLoadedScenario(10004) == nullptr, c.dropped);
        Leave();
    }
}

TEST_F(FerrandArm, TheSkipIsRetiredWithTheWindow)
{
    Carry(kCup);
    Carry(kCutter);
    ASSERT_NE(Open(), nullptr);
    CloseAll();
    CGameScenario* scenario = Game().FindLoadedScenario(20004);
    ASSERT_NE(scenario, nullptr);
    EXPECT_EQ(scenario->mSkipCallback, nullptr);
    Run("SkipFerrandArm()");
    EXPECT_EQ(Key("GlassSuckerPut"), "0");
    EXPECT_EQ(Inventory(), "tapadokorong uvegvago");
}

}  // namespace
