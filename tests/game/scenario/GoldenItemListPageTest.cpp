// The item list page on the soft device: ten of eleven entries in two
// columns, a found entry fading in its slot before the others move up, and
// nothing at all in mini-game mode.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/runtime/Platform.h"
#include "core/script/LuaTable.h"
#include "core/script/Script.h"
#include "core/settings/StringTable.h"
#include "core/windows/WindowStyle.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/ItemListPage.h"
#include "game/shell/GameMain.h"
#include "tests/core/support/StringSheet.h"
#include "tests/game/scenario/support/SoftSceneFixture.h"

namespace {

// A disc with a darker ring, on a clear ground.
uint32_t Badge(int x, int y, int w, int h, uint32_t colour)
{
    const float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
    const float r = dx * dx + dy * dy;
    if (r > 1)
        return 0;
    return r > 0.6f ? (colour & 0xFF000000u) | ((colour >> 1) & 0x7F7F7F) : colour;
}

constexpr uint32_t kColours[] = {0xFFE04040u, 0xFFE0A040u, 0xFFE0E040u, 0xFF60D060u, 0xFF40C0C0u, 0xFF4080E0u,
                                 0xFF8060E0u, 0xFFD060C0u, 0xFFA0A0A0u, 0xFF806040u, 0xFFFFFFFFu};

class GoldenItemListPage : public SoftSceneFixture {
protected:
    void SetUp() override
    {
        SoftRenderFixture::SetUp();
        StartRenderer(240, 420);
        CreateGameMain();
        auto scenario = std::make_unique<CGameScenario>();
        scenario->mId = 10001;
        // The list runs from the last item up: item 10 takes slot 0.
        for (int i = 0; i < 11; ++i) {
            const std::string name = "item" + std::to_string(i);
            AddPicture("images/sprites/" + name + ".png", 40, 40, Badge, kColours[i]);
            auto item = std::make_unique<CGameItem>();
            item->name = name.c_str();
            item->spriteName = name.c_str();
            item->state = 5;
            item->inScene = 1;
            item->LoadSprites();
            scenario->mItems.push_back(std::move(item));
        }
        scenario->ProcessClick();
        this->scenario = scenario.get();
        CGameMain::GetInstance()->AddScenario(std::move(scenario));
        CGameMain::GetInstance()->SetActualScreen(10001);
    }
    void TearDown() override
    {
        DestroyGameMain();
        SoftSceneFixture::TearDown();
    }

    // The page over a plain paper ground, as a scene draws it.
    void DrawPage()
    {
        ASSERT_TRUE(DrawFrame([&] {
            Renderer().SetBlendMode(TRenderer::kBlendOpaque);
            DrawFan(Quad(0, 0, 240, 420, 0xFFD8C8A0u));
            Renderer().SetBlendMode(TRenderer::kBlendNormal);
            page.Draw();
        }));
    }

    // The item's pick and flight, frames of it.
    void Pick(CGameItem& item, int frames)
    {
        item.picked = true;
        item.inScene = 0;
        item.flying = true;
        item.followUpOff = true;
        scenario->ProcessClick();
        for (int i = 0; i < frames; ++i)
            item.UpdatePickFlight();
    }

    CGameScenario* scenario = nullptr;
    CItemListPage page;
};

TEST_F(GoldenItemListPage, TenOfElevenEntriesInTwoColumns)
{
    DrawPage();
    ExpectFrameGolden("item_list_page_ten");
}

TEST_F(GoldenItemListPage, AFoundEntryFadesInItsSlotThenTheOthersMoveUp)
{
    // item8 takes slot 2.
    CGameItem& found = *scenario->mItems[8];
    Pick(found, 100);
    const CItemListEntry* entry = nullptr;
    for (const CItemListEntry& e : scenario->mListEntries)
        if (e.item == &found)
            entry = &e;
    ASSERT_NE(entry, nullptr);
    // Not yet: the hundredth frame of the flight has passed only now.
    DrawPage();
    EXPECT_EQ(entry->alpha, 1.0f);
    int frames = 0;
    for (; entry->alpha > 0 && frames < 400; ++frames) {
        found.UpdatePickFlight();
        DrawPage();
        if (frames == 50)
            ExpectFrameGolden("item_list_page_fading");
    }
    EXPECT_EQ(frames, 112);
    // Faded out, it gives its slot up: the eleventh comes on the page.
    DrawPage();
    ExpectFrameGolden("item_list_page_moved_up");
}

TEST_F(GoldenItemListPage, MiniGameModeDrawsNothingAndFadesNothing)
{
    CGameItem& found = *scenario->mItems[10];
    Pick(found, 269);
    CGameMain::GetInstance()->SetMiniGameMode(true);
    for (int i = 0; i < 5; ++i)
        DrawPage();
    ExpectFrameGolden("item_list_page_hidden");
    EXPECT_EQ(scenario->mListEntries.back().alpha, 1.0f);
}

TEST_F(GoldenItemListPage, TheTooltipNamesTheEntryUnderThePointer)
{
    const std::string sheet = StringSheet({{"bell", "Brass bell"}, {"lamp", "An old brass oil lamp"}});
    ASSERT_TRUE(TPlatform::GetInstance()->GetStringTable()->ReadText(sheet.data(), sheet.size()));
    // The entry of slot 0 has a label with a "#" suffix.
    scenario->mItems[10]->name = "bell#2";
    scenario->mItems[1]->name = "lamp";
    scenario->ProcessClick();
    TScript script;
    script.DoLuaString("page = { altfont = '', altfontheight = 18 }");
    std::unique_ptr<TLuaTable> globals(TLuaTable::Globals(script.GetState()));
    std::unique_ptr<TLuaTable> table(globals->GetTable("page"));
    TWindowStyle style(table.get());
    page.SetSize(240, 420);
    page.Init(style);
    page.OnMouseMove(TPoint(80, 45));
    DrawPage();
    ExpectFrameGolden("item_list_page_tooltip");
    // By the right edge the tooltip moves left, never up.
    page.OnMouseMove(TPoint(165, 325));
    DrawPage();
    ExpectFrameGolden("item_list_page_tooltip_right");
}

}  // namespace
