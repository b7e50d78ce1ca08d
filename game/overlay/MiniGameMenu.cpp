/*
 * Lays out a row of items, finds the one under the pointer and selects it on a click. Each draw
 * places the shown items and measures the row, which gives the next draw its starting point. A
 * pointer move stores the item it hits, and a click acts on that stored item. The bar enters
 * itself in the game object on Init and on each tick, and its destructor takes the entry back.
 */
#include "game/overlay/MiniGameMenu.h"

#include <algorithm>

#include "core/graphics/Renderer.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowStyle.h"
#include "game/overlay/MapButton.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"

CMiniGameMenu::CMiniGameMenu() { BindScriptFunctions(); }

CMiniGameMenu::~CMiniGameMenu()
{
    // The entry is cleared only while it still names this bar, so another bar that has entered
    // itself since keeps its place.
    StopTimer();
    if (CGameMain* game = CGameMain::GetInstance(); game && game->GetMiniGameBar() == this)
        game->SetMiniGameBar(nullptr);
}

TWindow* CMiniGameMenu::Create() { return new CMiniGameMenu; }

TClassId CMiniGameMenu::ClassId() { return ClassIdOf(&CMiniGameMenu::Create); }

void CMiniGameMenu::Init(TWindowStyle& style)
{
    StartTimer(16, true, true, true);
    CGameMain* game = CGameMain::GetInstance();
    if (game)
        game->SetMiniGameBar(this);
    // The style gives sizes, not edges: the defaults end the row at 38 + 688 = 726 and 665 + 98 =
    // 763.
    const int32_t x = style.GetInt("invX", 38), y = style.GetInt("invY", 665);
    mRow = TRect(x, y, x + style.GetInt("invW", 688), y + style.GetInt("invH", 98));
    mRowStartX = x;
    mRowWidth = mRow.right - mRow.left;
    mGap = style.GetInt("invItemGapX", 10);
    mItemWidth = style.GetInt("invItemW", 100);
    mItemHeight = style.GetInt("invItemH", 100);
    // Without a scenario a new bar keeps the id -1, and Shows then refuses every item.
    if (CGameScenario* scenario = game ? game->GetActualScenario() : nullptr)
        mScenarioId = scenario->mId;
    mHoveredIndex = -1;
    mHoveredItem = nullptr;
}

void CMiniGameMenu::PostCreate(TWindowStyle& style)
{
    TWindow::PostCreate(style);
    CGameMain* game = CGameMain::GetInstance();
    if (!game)
        return;
    if (TWindow* menu = FindChild("MainMenu"))
        game->GetHudButtons().mainMenu = menu->GetScreenRect();
    if (TWindow* map = FindChild("OpenMap"))
        game->GetHudButtons().openMap = map->GetScreenRect();
}

bool CMiniGameMenu::OnTimer()
{
    // Entering again on each tick restores this bar after another one's Init or destructor has
    // changed the entry.
    if (CGameMain* game = CGameMain::GetInstance())
        game->SetMiniGameBar(this);
    return true;
}

bool CMiniGameMenu::Shows(const CGameItem* item, const CGameItem* selected) const
{
    // The test against -1 keeps items whose miniSlot is -1 from matching a bar that has no
    // scenario.
    return item && mScenarioId != -1 && item->miniSlot == mScenarioId && item != selected;
}

bool CMiniGameMenu::OnMouseMove(const TPoint& point)
{
    mMouseX = point.x;
    mMouseY = point.y;
    CGameMain* game = CGameMain::GetInstance();
    if (game && mRow.Contains(point)) {
        const CGameItem* selected = game->GetSelectedMiniInventoryItem();
        // Items of other mini-games keep their places in the count.
        for (size_t index = 0; index < game->GetMiniInventoryCount(); ++index) {
            CGameItem* item = game->GetMiniInventoryItem(index);
            if (Shows(item, selected) && item->HitTestInventorySprite(point.x, point.y, -1)) {
                mHoveredItem = item;
                // The index counts the whole mini-game inventory, hidden items included, as the
                // selection in OnMouseUp needs it.
                mHoveredIndex = int32_t(index);
                return true;
            }
        }
    }
    mHoveredItem = nullptr;
    mHoveredIndex = -1;
    return false;
}

bool CMiniGameMenu::OnMouseUp(const TPoint&)
{
    CGameMain* game = CGameMain::GetInstance();
    // The click's own point is not looked at; what counts is the item the last pointer move found.
    if (!game || !mHoveredItem || mHoveredIndex < 0)
        return false;
    game->SetSelectedMiniInventoryIndex(mHoveredIndex);
    return true;
}

void CMiniGameMenu::Draw()
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game)
        return;
    ShowMapButtonOf(*this);
    TRenderer* renderer = TRenderer::GetInstance();
    // The 2D mode is ended below only if it was begun here, so a caller already in it stays in it.
    const bool entered = renderer && !renderer->IsIn2d() && renderer->Begin2d();
    CGameItem* selected = game->GetSelectedMiniInventoryItem();
    int32_t x = mRowStartX;
    const int32_t centreY = int32_t(float(mRow.top) + float(mRow.bottom - mRow.top) * 0.5f);
    for (size_t index = 0; index < game->GetMiniInventoryCount(); ++index) {
        CGameItem* item = game->GetMiniInventoryItem(index);
        if (!Shows(item, selected))
            continue;
        const TTexturePtr texture = item->inventorySprite ? item->inventorySprite->GetTexture() : nullptr;
        const int32_t width = texture ? texture->GetWidth() : 0;
        // The width only grows, so the places do not close up when the widest item leaves the row.
        mPlaceWidth = std::max(mPlaceWidth, width);
        // With 4 places, a widest item of 100 and a gap of 10, state 2 stands 220 pixels from the
        // row's start; a state of 7 is clamped to 3, the last place.
        const int32_t left =
            mPlaces > 0 ? mRowStartX + std::clamp(item->state, 0, mPlaces - 1) * (mPlaceWidth + mGap) : x;
        item->slotX = float(left) + float(width) * 0.5f;
        item->slotY = float(centreY);
        x = x + mGap + width;
        item->DrawInInventory(item == mHoveredItem, true);
    }
    // The row is centred from the next frame on, when its width is known.
    mRowWidth = mPlaces > 0 ? mPlaces * (mPlaceWidth + mGap) : x - mRowStartX;
    // Two items 100 wide with gaps of 10 measure 220, the gap after the last one included; in the
    // default row, whose middle is 382, they start at 272.
    mRowStartX = int32_t(float(mRow.left) + float(mRow.right - mRow.left) * 0.5f - float(mRowWidth) * 0.5f);
    if (selected) {
        if (selected->heldSprite)
            selected->DrawHeldSpriteAt(mMouseX, mMouseY);
        else
            selected->DrawInventorySpriteAt(mMouseX, mMouseY);
    }
    if (entered)
        renderer->End2d();
    // The board above the bar moves by the clock.
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->InvalidateAnimation();
}

void CMiniGameMenu::SkipMiniGame()
{
    CGameMain* game = CGameMain::GetInstance();
    CGameScenario* scenario = game ? game->GetActualScenario() : nullptr;
    // The callback is handed the context stored beside it; a scenario without a callback makes the
    // call do nothing.
    if (scenario && scenario->mSkipCallback)
        scenario->mSkipCallback(scenario->mSkipContext);
}
