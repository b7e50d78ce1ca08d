#include "game/scenario/ItemListPage.h"

#include <algorithm>

#include "core/graphics/Renderer.h"
#include "core/graphics/TextBlock.h"
#include "core/runtime/Platform.h"
#include "core/script/ScriptValues.h"
#include "core/settings/StringTable.h"
#include "core/windows/WindowStyle.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "game/scenario/ScenarioHost.h"

namespace {

// A found entry's picture starts to fade once its item's list fade passes
// this (the hundredth frame of the flight), by this much a frame.
constexpr float kFadeStart = 100.0f;
constexpr double kFadeStep = 0.009;

TVec2 SlotPosition(int32_t slot)
{
    if (slot < 5)
        return TVec2(75, float(43 + 70 * slot));
    return TVec2(147, float(43 + 70 * (slot - 5)));
}

// The shown name of an item's label: the string table's text of the label
// cut before its first "#".
TString ShownName(const TString& label)
{
    const int32_t hash = label.FindChar('#');
    const TString key = hash >= 0 ? label.Substring(0, hash) : label;
    TPlatform* platform = TPlatform::GetInstance();
    TStringTable* strings = platform ? platform->GetStringTable() : nullptr;
    return strings ? strings->GetString(key) : key;
}

bool UnderPointer(const TSpritePtr& sprite, int32_t x, int32_t y)
{
    if (!sprite)
        return false;
    TRect bounds;
    sprite->GetBoundingRect(bounds, IdentitySpec(), -1);
    return bounds.Contains(TPoint(x, y));
}

}  // namespace

TWindow* CItemListPage::Create() { return new CItemListPage; }

TClassId CItemListPage::ClassId() { return ClassIdOf(&CItemListPage::Create); }

CItemListPage::~CItemListPage() { TTextBlock::Destroy(mTooltip); }

void CItemListPage::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    mTooltipFontHeight = style.GetInt("altfontheight", 20);
    mTooltipFieldHeight = style.GetInt("altfieldheight", 20);
    mTooltipFont = style.GetString("altfont", "images/fonts/insula.mvec");
    TTextBlock::Destroy(mTooltip);
    const TRect screen = GetScreenRect();
    mTooltip = TTextBlock::Create(TString(), screen.right - screen.left - 40, 3 * mTooltipFieldHeight,
                                  TTextBlock::kCenterLines | TTextBlock::kCenterVertically, mTooltipFont.CStr(),
                                  mTooltipFontHeight, TVec4(0, 0, 0, 1));
}

bool CItemListPage::OnMouseMove(const TPoint& point)
{
    mMouseX = point.x;
    mMouseY = point.y;
    return false;
}

void CItemListPage::Draw()
{
    IScenarioHost* game = IScenarioHost::GetInstance();
    if (!game || game->IsMiniGameMode())
        return;
    TBegin2dGuard guard;
    CGameScenario* scenario = game->GetActualScenario();
    if (!scenario)
        return;
    TString tooltip;
    bool tooltipDue = false;
    int32_t slot = 0;
    for (CItemListEntry& entry : scenario->mListEntries) {
        CGameItem* item = entry.item;
        if (!item)
            continue;
        if (!entry.found && item->inScene == 1) {
            if (slot < CGameScenario::kListedEntries) {
                item->DrawInItemList(SlotPosition(slot), 1.0f);
                if (UnderPointer(item->listSprite, mMouseX, mMouseY)) {
                    tooltip = ShownName(entry.name);
                    tooltipDue = true;
                }
            }
            ++slot;
        } else if (entry.found && slot < CGameScenario::kListedEntries && entry.alpha > 0) {
            item->DrawInItemList(SlotPosition(slot), entry.alpha);
            if (item->listFade > kFadeStart)
                entry.alpha = std::max(float(double(entry.alpha) - kFadeStep), 0.0f);
            ++slot;
        }
    }
    if (tooltipDue)
        DrawTooltip(tooltip);
    else if (mTooltip)
        mTooltip->SetText(TString());
}

void CItemListPage::DrawTooltip(const TString& text)
{
    IScenarioHost* game = IScenarioHost::GetInstance();
    if (!mTooltip || !game)
        return;
    mTooltip->SetText(text);
    const TRect bounds = mTooltip->GetTextBounds(1.0f);
    const int32_t w = bounds.right - bounds.left;
    int32_t h = bounds.bottom - bounds.top;
    const int32_t shift = ScriptNumberToInt(-0.5 * game->GetExtraWidth());
    const TRect screen = GetScreenRect();
    const int32_t left = screen.left + 20 + shift, right = screen.right - 20 + shift;
    int32_t x = ScriptNumberToInt(mMouseX + 16 - w * 0.5);
    const int32_t y = mMouseY + 30;
    if (x + w > right)
        x = right - w;
    else if (x < left)
        x = left;
    h = std::max(h, mTooltipFontHeight);
    mTooltip->SetSize(w + 10, h);
    mTooltip->SetColor(TVec4(1, 1, 1, 0.5f));
    mTooltip->Draw(TVec2(float(x + 1), float(y + 1)), h, 1.0f, 0, 1.0f, nullptr);
    mTooltip->SetColor(TVec4(0, 0, 0, 1));
    mTooltip->Draw(TVec2(float(x), float(y)), h, 1.0f, 0, 1.0f, nullptr);
    mTooltip->SetSize(right - left, 3 * mTooltipFieldHeight);
}
