// The mini-game bar: its row of the mini-game's items laid out by their
// pictures' widths, the hover and the click that puts an item in hand, and
// "SkipMiniGame".

#include <memory>
#include <string>

#include "core/script/LuaTable.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowStyle.h"
#include "game/overlay/MiniGameMenu.h"
#include "game/overlay/OverlayRegistration.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "tests/core/support/RecordingRenderer.h"
#include "tests/game/scenario/support/ScenarioFixture.h"
#include "tests/game/shell/support/ShellFixture.h"

namespace {

// Tests the mini-game bar in two settings: built from a style table against a recording renderer,
// and created by script in a full window tree. In both, the bar works with the single CGameMain.
// Drawing places this puzzle's items and measures the row, and the next draw centres the row by
// that measure. Hover and click rely on where the last draw put the pictures, so the tests draw
// before they point.
constexpr int32_t kPuzzle = 20005;

// The constructor selects the puzzle's screen before a test makes a bar, which then reports that
// id as its scenario. Bars are locals of the test bodies, so they are gone before the destructor
// ends the game.
class MiniGameBar : public ScenarioFixture {
protected:
    MiniGameBar()
    {
        CreateGameMain();
        auto scenario = std::make_unique<CGameScenario>();
        scenario->mId = kPuzzle;
        Game().AddScenario(std::move(scenario));
        Game().SetActualScreen(kPuzzle);
    }

    ~MiniGameBar() override { DestroyGameMain(); }

    static CGameMain& Game() { return *CGameMain::GetInstance(); }

    // An item of the mini-game inventory with an inventory picture of that
    // width, for the puzzle's screen.
    CGameItem& AddItem(const std::string& name, int32_t width, int32_t slot = kPuzzle)
    {
        auto item = std::make_unique<CGameItem>();
        item->name = name.c_str();
        item->miniSlot = slot;
        item->inventorySprite = TSprite::Create(0, AddPicture("images/inventorysiluet/" + name + ".png", width, 30));
        // Taken before the move: ownership passes to the game but the item keeps its address, so
        // tests can read the slots that drawing writes.
        CGameItem& added = *item;
        Game().AppendMiniInventoryItem(std::move(item));
        return added;
    }

    std::unique_ptr<CMiniGameMenu> MakeBar(const std::string& style)
    {
        script.DoLuaString(("style = { " + style + " }").c_str());
        std::unique_ptr<TLuaTable> globals(TLuaTable::Globals(script.GetState()));
        std::unique_ptr<TLuaTable> table(globals->GetTable("style"));
        auto bar = std::make_unique<CMiniGameMenu>();
        TWindowStyle windowStyle(table.get());
        bar->Init(windowStyle);
        return bar;
    }

    RecordingRenderer renderer;
};

TEST_F(MiniGameBar, TheRowTakesEachPicturesWidthAndCentresFromTheSecondFrame)
{
    CGameItem& first = AddItem("key", 60);
    CGameItem& other = AddItem("gear", 70, kPuzzle + 1);
    CGameItem& second = AddItem("lamp", 80);
    CGameItem& third = AddItem("coin", 40);
    auto bar = MakeBar("invX = 100, invY = 600, invW = 600, invH = 100");
    EXPECT_EQ(bar->GetScenarioId(), kPuzzle);
    EXPECT_EQ(Game().GetMiniGameBar(), bar.get());
    EXPECT_EQ(bar->GetRow(), TRect(100, 600, 700, 700));

    bar->Draw();
    // The first frame starts at the row's left edge with 10 after each picture: 100 + 60 / 2 =
    // 130, then 100 + 60 + 10 + 80 / 2 = 210, then 100 + 60 + 10 + 80 + 10 + 40 / 2 = 280.
    EXPECT_EQ(first.slotX, 130.0f);
    EXPECT_EQ(second.slotX, 210.0f);
    EXPECT_EQ(third.slotX, 280.0f);
    EXPECT_EQ(first.slotY, 650.0f);
    // An item of another screen is neither placed nor given room in the row.
    EXPECT_EQ(other.slotX, 0.0f);
    // 60 + 80 + 40 and three gaps of 10, as the gap after the last picture counts too.
    EXPECT_EQ(bar->GetRowWidth(), 210);
    // 100 + 600 / 2 - 210 / 2.
    EXPECT_EQ(bar->GetRowStartX(), 295);
    // This frame uses the start found by the one before, so the row moves right by 195: 130
    // becomes 325 and 280 becomes 475.
    bar->Draw();
    EXPECT_EQ(first.slotX, 325.0f);
    EXPECT_EQ(third.slotX, 475.0f);
}

TEST_F(MiniGameBar, AClickPutsTheHoveredItemInHand)
{
    AddItem("key", 60);
    CGameItem& other = AddItem("gear", 70, kPuzzle + 1);
    CGameItem& lamp = AddItem("lamp", 80);
    CGameItem& coin = AddItem("coin", 40);
    auto bar = MakeBar("");
    bar->Draw();
    bar->Draw();
    // The other mini-game's item lies where its picture was never drawn.
    other.inventorySprite->spec = lamp.inventorySprite->spec;

    // Nothing under the point: not handled.
    EXPECT_FALSE(bar->OnMouseMove(TPoint(690, 700)));
    EXPECT_FALSE(bar->OnMouseUp(TPoint(690, 700)));
    // Items of other mini-games count for the index.
    EXPECT_TRUE(bar->OnMouseMove(TPoint(int32_t(lamp.slotX), int32_t(lamp.slotY))));
    // The gear at index 1 now shares the lamp's drawn place but has another miniSlot, so 2 shows
    // that the search passes it over.
    EXPECT_EQ(bar->GetHoveredIndex(), 2);
    EXPECT_TRUE(bar->OnMouseUp(TPoint(int32_t(lamp.slotX), int32_t(lamp.slotY))));
    EXPECT_EQ(Game().GetSelectedMiniInventoryItem(), &lamp);

    // In hand it leaves the row, which closes up, and follows the pointer.
    bar->OnMouseMove(TPoint(500, 300));
    const float coinBefore = coin.slotX;
    bar->Draw();
    // The lamp's 80 and its gap of 10. The row is not centred anew in this frame, because its
    // start still comes from the width measured before.
    EXPECT_EQ(coin.slotX, coinBefore - 90.0f);
    EXPECT_TRUE(lamp.HitTestInventorySprite(500, 300, -1));
    // Outside the row nothing is hovered.
    EXPECT_FALSE(bar->OnMouseMove(TPoint(10, 10)));
    EXPECT_EQ(bar->GetHoveredIndex(), -1);
}

class MiniGameBarScript : public ShellFixture {};

TEST_F(MiniGameBarScript, SkipMiniGameAsksTheActualScenarioWhileTheBarLives)
{
    StartShell();
    RegisterWindowTypes(Manager(), OverlayWindowTypes());
    int skips = 0;
    auto scenario = std::make_unique<CGameScenario>();
    scenario->mId = kPuzzle;
    // The lambda captures nothing; the counter reaches it through the context pointer.
    scenario->mSkipCallback = [](void* context) { ++*static_cast<int*>(context); };
    scenario->mSkipContext = &skips;
    Game().AddScenario(std::move(scenario));
    Run("MiniGameMenu{ name = 'MiniGameMenu', Window{ name = 'MainMenu', x = 764, y = 26, w = 180, h = 42 } }()");
    TWindow* bar = Manager().GetRootWindow()->FindChild("MiniGameMenu");
    ASSERT_TRUE(bar && bar->IsKindOf(CMiniGameMenu::ClassId()));
    // No actual scenario yet.
    Run("SkipMiniGame()");
    EXPECT_EQ(skips, 0);
    Game().SetActualScreen(kPuzzle);
    Run("SkipMiniGame()");
    EXPECT_EQ(skips, 1);
    // The child named MainMenu supplies the rectangle, as edges: 764 + 180 = 944 and 26 + 42 = 68.
    EXPECT_EQ(Game().GetHudButtons().mainMenu, TRect(764, 26, 944, 68));

    // Removed before the delete, so that the root keeps no pointer to a destroyed child.
    Manager().GetRootWindow()->RemoveChild(bar);
    delete bar;
    EXPECT_EQ(Game().GetMiniGameBar(), nullptr);
    Run("SkipMiniGame()");
    EXPECT_EQ(skips, 1);
}

}  // namespace
