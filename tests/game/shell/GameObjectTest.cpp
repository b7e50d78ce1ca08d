// The game object: the screen table and the switch between screens (refused
// while busy), the screen swaps it runs as script text in the top modal
// window, the scenarios it owns, its run log and its random seed.

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "core/windows/Dialog.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "host/system/CRand.h"
#include "lua/lua.h"
#include "tests/game/shell/support/ShellFixture.h"

namespace {

// Each test gets its own started shell and acts on it through Game(), then reads back the state
// that is left. The screen swaps work through script text, so SetUp puts recorders in place of
// SwapToModal and DisplayDialog; they store their arguments in Lua globals, and the tests read
// those with Global(). PushModal supplies named windows, so a swap that closes a dialog shows up
// as a change of the top modal window.
class GameObject : public ShellFixture {
protected:
    void SetUp() override
    {
        // The shell starts first, so that nothing in its start-up can replace the two recorders
        // defined after it.
        StartShell();
        // The swaps' script functions, recording what they were given.
        Run("function SwapToModal(s) gSwapped = s end "
            "function DisplayDialog(t) gDialog = t[1]; gMovie = t.swfSplashName end");
    }

    // A modal window of the name pushed on the screen.
    void PushModal(const char* name)
    {
        // The test never deletes this window itself. Where the top window must go again, the test
        // pops it by name and lets the manager delete it.
        auto* modal = new TModalWindow;
        modal->SetName(name);
        Manager().PushModal(modal);
    }
};

// Walks through the whole screen table and checks after each switch that the last screen, both id
// and script, is the one of the step before.
TEST_F(GameObject, EachScreenIdGivesItsScript)
{
    // A screen without a script (10020) becomes the actual screen all the
    // same, as does an id of no screen.
    std::vector<std::pair<int32_t, TString>> screens;
    // A null script is stored as an empty string, which is also what SetActualScreen must return
    // for such a row.
    for (const TScreenRow& row : ScreenRows())
        screens.emplace_back(row.id, row.script ? row.script : "");
    screens.emplace_back(12345, "");
    int32_t previous = Game().GetActualScreen();
    // Right after start-up the last script must already read as the main menu's, though no screen
    // has been set by the test. The id before the first switch is read from the game instead.
    TString previousScript = "scripts/mainmenu.lua";
    for (const auto& [id, script] : screens) {
        EXPECT_EQ(Game().SetActualScreen(id), script) << id;
        EXPECT_EQ(Game().GetActualScreen(), id);
        EXPECT_EQ(Game().GetLastScreen(), previous);
        EXPECT_EQ(Game().GetLastScreenStr(), previousScript) << id;
        previous = id;
        previousScript = script;
    }
}

// Busy calls nest. Two begins and one end leave the game busy, so the switch to 10002 is refused:
// it returns an empty string and changes neither the actual nor the last screen.
TEST_F(GameObject, WhileBusyNoScreenSwitchesUntilTheLastEnd)
{
    Game().SetActualScreen(10001);
    Game().BeginBusy();
    Game().BeginBusy();
    Game().EndBusy();
    EXPECT_TRUE(Game().IsBusy());
    EXPECT_EQ(Game().SetActualScreen(10002), TString());
    EXPECT_EQ(Game().GetActualScreen(), 10001);
    // -1 is the screen the game had before 10001, so the refused switch has not moved 10001 into
    // the last screen either.
    EXPECT_EQ(Game().GetLastScreen(), -1);
    Game().EndBusy();
    // This is the third end against two begins. The surplus one must leave the game idle and able
    // to switch, not with a count below zero.
    Game().EndBusy();
    EXPECT_FALSE(Game().IsBusy());
    EXPECT_EQ(Game().SetActualScreen(10002), TString("scripts/museumback.lua"));
}

// After the first step back the actual and the last screen are both 10001. If that step recorded
// 10002 as the last screen, the second call would return there and the two screens would
// alternate.
TEST_F(GameObject, BackToTheLastScreenGoesBackOnce)
{
    Game().SetActualScreen(10001);
    Game().SetActualScreen(10002);
    Game().BackToLastScreen();
    Game().BackToLastScreen();
    EXPECT_EQ(Game().GetActualScreen(), 10001);
    EXPECT_EQ(Game().GetLastScreen(), 10001);
}

TEST_F(GameObject, SwapsCloseTheirDialogOnTopAndRunTheirTextBelow)
{
    enum Swap { Comix, Map, ByComix };
    struct Case {
        const char* top;
        Swap swap;
        const char* script;
        // Each swap closes only the dialogs it knows by name: Mapholder stays open under a comics
        // swap, and ComicsDlg under a map swap. The script runs in either case.
        bool closesTop;
        const char* swapped;
    };
    const Case cases[] = {
        {"ComicsDlg", Comix, "scripts/darkroom.lua", true, "scripts/darkroom.lua"},
        {"GeneralTextBoxDlg", Comix, "scripts/darkroom.lua", true, "scripts/darkroom.lua"},
        {"Mapholder", Comix, "scripts/darkroom.lua", false, "scripts/darkroom.lua"},
        {"Mapholder", Map, "scripts/museummap.lua", true, "scripts/museummap.lua"},
        {"ComicsDlg", Map, "scripts/museummap.lua", false, "scripts/museummap.lua"},
        {"ComicsDlg", ByComix, "scripts/chamber.lua", true, "scripts/chamber.lua"},
        // A name that would end the script text arrives whole.
        {"Other", Comix, "it's');Quit('", false, "it's');Quit('"},
        // No script, no swap: nothing is closed, nothing built.
        {"ComicsDlg", Comix, "", false, "nil"},
        {"Mapholder", Map, "", false, "nil"},
        {"ComicsDlg", ByComix, "", false, "nil"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that "nil" afterwards proves that no swap text ran and not
        // that an earlier value was left over.
        Run("gSwapped = nil");
        PushModal(c.top);
        // Taken before the swap, because the parent is what must be on top once the dialog has
        // closed.
        TModalWindow* below = Manager().GetTopModal()->GetParentModal();
        if (c.swap == Comix)
            Game().SwapComixScreen(c.script);
        else if (c.swap == Map)
            Game().SwapMapScreen(c.script);
        else
            Game().SwapScenarioByComix(c.script, "", "body");
        // The equality holds only if the pushed window is gone and nothing new lies above its
        // parent. For the comics swap with an empty second argument it therefore also shows that
        // no dialog was opened.
        EXPECT_EQ(Manager().GetTopModal() == below, c.closesTop) << c.top << " " << c.script;
        EXPECT_EQ(Global("gSwapped"), c.swapped) << c.top << " " << c.script;
        // Removes the window where the swap left it open, then frees the closed ones, so that each
        // case starts from the same stack.
        Manager().DoPopModal(c.top);
        Manager().DeleteDeadWindows();
    }
}

// Kept in gText: the whole text of the chunk that called it.
int RecordCallingText(lua_State* L)
{
    lua_Debug caller;
    // Level 0 would be this function itself; level 1 is the chunk that called it. The "S" option
    // fills in the source, which is the text itself for a chunk loaded under its own text as name.
    if (lua_getstack(L, 1, &caller) && lua_getinfo(L, "S", &caller)) {
        lua_pushstring(L, "gText");
        lua_pushstring(L, caller.source);
        // Pops the key and the value, so the Lua stack is left as it was found.
        lua_settable(L, LUA_GLOBALSINDEX);
    }
    return 0;
}

TEST_F(GameObject, TheSwapsRunTheirTextsWithTheNameInSingleQuotes)
{
    // Replaces the recorders of SetUp for this test only.
    lua_register(State(), "SwapToModal", RecordCallingText);
    lua_register(State(), "DisplayDialog", RecordCallingText);
    enum Swap { Comix, Map, ByComix, Splash };
    const struct {
        Swap swap;
        const char* name;
        const char* text;
    } cases[] = {
        {Comix, "scripts/darkroom.lua", "SwapToModal('scripts/darkroom.lua');"},
        {Map, "scripts/museummap.lua", "SwapToModal('scripts/museummap.lua');"},
        {ByComix, "scripts/chamber.lua", "SwapToModal('scripts/chamber.lua');"},
        {Splash, "photos&trailers", "DisplayDialog{'scripts/splashwindow.lua', swfSplashName='photos&trailers'};"},
        // A quote or a backslash in the name cannot end the string.
        {Map, "it's\\", "SwapToModal('it\\'s\\\\');"},
        {Splash, "a'b", "DisplayDialog{'scripts/splashwindow.lua', swfSplashName='a\\'b'};"},
    };
    for (const auto& c : cases) {
        Run("gText = nil");
        if (c.swap == Comix)
            Game().SwapComixScreen(c.name);
        else if (c.swap == Map)
            Game().SwapMapScreen(c.name);
        else if (c.swap == ByComix)
            Game().SwapScenarioByComix(c.name, "", "body");
        else
            Game().SwapSplashScreen(c.name);
        EXPECT_EQ(Global("gText"), c.text) << c.name;
    }
}

TEST_F(GameObject, ASwapByComicsOpensTheDialogOfItsSecondArgument)
{
    Game().SwapScenarioByComix("scripts/chamber.lua", "scripts/comics.lua", "the body");
    // DisplayDialog is only a recorder here and opens no window, so a TDialog on top must come
    // from the swap itself. The cast gives null for a modal window of another type.
    auto* dialog = dynamic_cast<TDialog*>(Manager().GetTopModal());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Global("gSwapped"), "scripts/chamber.lua");
}

TEST_F(GameObject, TheSplashScreenIsADialogOfItsMovie)
{
    Game().SwapSplashScreen("photos&trailers");
    EXPECT_EQ(Global("gDialog"), "scripts/splashwindow.lua");
    EXPECT_EQ(Global("gMovie"), "photos&trailers");
}

// The charge of 40 survives the choice of a scenario that allows hints, while the choice of one
// that does not sets it back to 100. The rapid click count is read only after both choices.
TEST_F(GameObject, SelectingAScenarioHandsOverItsFlags)
{
    auto withHints = std::make_unique<CGameScenario>();
    withHints->mId = 10001;
    withHints->mHintAllowed = true;
    withHints->mInventoryUse = true;
    auto withoutHints = std::make_unique<CGameScenario>();
    withoutHints->mId = 10002;
    Game().AddScenario(std::move(withHints));
    Game().AddScenario(std::move(withoutHints));
    Game().SetHintCharge(40.0f);
    Game().SetRapidClickCount(2);

    ASSERT_NE(Game().SelectScenario(10001), nullptr);
    EXPECT_TRUE(Game().AreHintsAllowed());
    EXPECT_TRUE(Game().IsInventoryUsed());
    EXPECT_EQ(Game().GetHintCharge(), 40.0f);
    ASSERT_NE(Game().SelectScenario(10002), nullptr);
    EXPECT_FALSE(Game().AreHintsAllowed());
    EXPECT_EQ(Game().GetHintCharge(), 100.0f);
    EXPECT_EQ(Game().GetRapidClickCount(), 0);
    // An unknown id gives null.
    EXPECT_EQ(Game().SelectScenario(10003), nullptr);

    Game().SetActualScreen(10002);
    EXPECT_EQ(Game().GetActualScenario()->mId, 10002);
    // Deleting the scenario of the actual screen must leave no pointer to it behind, while the
    // other scenario stays owned.
    Game().DeleteScenario(10002);
    EXPECT_EQ(Game().GetActualScenario(), nullptr);
    EXPECT_EQ(Game().GetScenarioCount(), 1u);
}

TEST_F(GameObject, ItemShadowsShowAndHideOnlyStateNinetyNineShadowsUnlessAll)
{
    Game().UpdateItemShadows(nullptr, true, false);  // no actual scenario: nothing
    auto scenario = std::make_unique<CGameScenario>();
    scenario->mId = 10001;
    const struct {
        const char* name;
        // One item fits both conditions, name and state 99; the other two miss one each. The last
        // argument lifts both conditions, so that even the plain vase is shown.
        int32_t state;
    } items[] = {{"vase_shd", 99}, {"vase_shd", 0}, {"vase", 99}};
    for (const auto& row : items) {
        auto item = std::make_unique<CGameItem>();
        item->name = row.name;
        item->state = row.state;
        scenario->mItems.push_back(std::move(item));
    }
    // The reference stays valid after the move below, since only the ownership passes to the game
    // and the scenario keeps its address.
    CGameScenario& scene = *scenario;
    Game().AddScenario(std::move(scenario));
    auto shown = [&] {
        std::vector<int32_t> inScene;
        for (const auto& item : scene.mItems)
            inScene.push_back(item->inScene);
        return inScene;
    };
    Game().SetActualScreen(10001);
    Game().UpdateItemShadows(nullptr, true, false);
    EXPECT_EQ(shown(), (std::vector<int32_t>{1, 0, 0}));
    Game().UpdateItemShadows(&scene, true, true);
    EXPECT_EQ(shown(), (std::vector<int32_t>{1, 1, 1}));
    // Hiding follows the same rule as showing: only the first item goes back to 0, and the two
    // shown by the call for all stay at 1.
    Game().UpdateItemShadows(&scene, false, false);
    EXPECT_EQ(shown(), (std::vector<int32_t>{0, 1, 1}));
}

TEST_F(GameObject, AnItemReachesTheInventoryAsACopyWithTheInventorysEffect)
{
    CGameScenario owner;
    CGameItem source;
    source.name = "key";
    source.text = "a key";
    source.x = 12.5f;
    source.y = 30;
    source.spriteName = "key_70";
    source.layer = 2;
    source.state = 6;
    source.inScene = 1;
    source.bigSpriteName = "key_big";
    source.dialogText = "Rusty.";
    source.inventorySpriteName = "key_inv";
    source.owner = &owner;
    source.notListed = true;
    source.effect = "showComix('map')";
    source.runX = 75;
    source.flying = true;

    Game().AddItemToInventory(source);
    // Adding the same item twice makes two entries; equal names are not merged.
    Game().AddItemToInventory(source);
    EXPECT_EQ(Game().GetInventoryCount(), 2u);
    const CGameItem* copy = Game().FindInventoryItem("key");
    ASSERT_NE(copy, nullptr);
    // The inventory must hold an object of its own, as the source still belongs to the scene.
    EXPECT_NE(copy, &source);
    EXPECT_EQ(copy->text, "a key");
    EXPECT_EQ(copy->x, 12.5f);
    EXPECT_EQ(copy->y, 30);
    EXPECT_EQ(copy->spriteName, "key_70");
    EXPECT_EQ(copy->layer, 2);
    EXPECT_EQ(copy->state, 6);
    EXPECT_EQ(copy->inScene, 1);
    EXPECT_EQ(copy->bigSpriteName, "key_big");
    EXPECT_EQ(copy->dialogText, "Rusty.");
    EXPECT_EQ(copy->inventorySpriteName, "key_inv");
    EXPECT_EQ(copy->owner, &owner);
    EXPECT_TRUE(copy->notListed);
    // What the pick made of the source stays behind.
    EXPECT_EQ(copy->effect, "inventoryEffect");
    EXPECT_EQ(copy->flightStep, 1.0f);
    EXPECT_EQ(copy->runX, 0);
    EXPECT_FALSE(copy->flying);
    EXPECT_EQ(Game().FindInventoryItem("lock"), nullptr);
}

TEST_F(GameObject, TheRunLogIsTouchedOnlyWithTheDebugLogOn)
{
    const std::filesystem::path log = host.Process().GetCurrentDirectory() + "/Run.log";
    // A file left by an earlier run would spoil the first check. Removing a missing file is no
    // error.
    std::filesystem::remove(log);
    Game().WriteRunLog("a line", 1);
    EXPECT_FALSE(std::filesystem::exists(log));
    Game().SetDebugLog(true);
    Game().WriteRunLog("a line", 1);
    EXPECT_TRUE(std::filesystem::exists(log));
    // With the log on, the call creates the file but leaves it empty.
    EXPECT_EQ(std::filesystem::file_size(log), 0u);
    std::filesystem::remove(log);
}

// The seed cannot be read back, so it is found by comparison: the four draws after CreateGameMain
// must equal those of a generator seeded with some second between before and after.
TEST_F(GameObject, TheGameSeedsTheFifteenBitGeneratorWithTheTime)
{
    auto draws = [] {
        std::vector<int> values;
        for (int i = 0; i < 4; ++i)
            values.push_back(CRand());
        return values;
    };
    CSrand(1);
    const std::vector<int> fromOne = draws();
    // Back to the known seed: if CreateGameMain did not seed, the draws after it would repeat
    // fromOne.
    CSrand(1);
    const auto before = static_cast<uint32_t>(std::time(nullptr));
    CreateGameMain();
    const std::vector<int> afterGame = draws();
    const auto after = static_cast<uint32_t>(std::time(nullptr));
    EXPECT_NE(afterGame, fromOne);
    bool fromTheTime = false;
    // The clock may tick over during the call, so every second of the span is tried.
    for (uint32_t t = before; t <= after; ++t) {
        // Seeded anew each time, because the draws move the generator on.
        CSrand(t);
        fromTheTime |= draws() == afterGame;
    }
    EXPECT_TRUE(fromTheTime);
}

}  // namespace
