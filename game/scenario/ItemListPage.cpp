/*
 * Draws the scene's list entries into ten slots and the name of the one under the pointer. Mouse
 * moves only store a point; Draw tests it against the pictures it has just placed. Drawing also
 * changes state, since it lowers the alpha of found entries in the scenario itself. The slots are
 * counted afresh in each Draw, so an entry's place follows from the entries before it.
 */
#include "game/scenario/ItemListPage.h"

#include <algorithm>

#include "core/graphics/Renderer.h"
#include "core/runtime/Platform.h"
#include "core/settings/StringTable.h"
#include "core/windows/WindowStyle.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "game/scenario/ScenarioHost.h"

namespace {

// A found entry's picture starts to fade once its item's list fade passes
// this (the hundredth frame of the flight), by this much a frame.
constexpr float kFadeStart = 100.0f;
// From alpha 1 the picture is gone after about 112 draws.
constexpr double kFadeStep = 0.009;

// Slots 0 to 4 fill the left column and later ones the right: slot 6 lies at (147, 113).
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
    // A label "key#2" is looked up as "key"; without a string table the key itself is shown.
    const int32_t hash = label.FindChar('#');
    const TString key = hash >= 0 ? label.Substring(0, hash) : label;
    TPlatform* platform = TPlatform::GetInstance();
    TStringTable* strings = platform ? platform->GetStringTable() : nullptr;
    return strings ? strings->GetString(key) : key;
}

// The rectangle comes from the sprite's last drawing, so the picture must be drawn in its slot
// before this test.
bool UnderPointer(const TSpritePtr& sprite, const std::optional<TPoint>& pointer)
{
    if (!sprite || !pointer)
        return false;
    TRect bounds;
    sprite->GetBoundingRect(bounds, IdentitySpec(), -1);
    return bounds.Contains(*pointer);
}

}  // namespace

TWindow* CItemListPage::Create() { return new CItemListPage; }

TClassId CItemListPage::ClassId() { return ClassIdOf(&CItemListPage::Create); }

void CItemListPage::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    mTooltip.Init(style, GetScreenRect());
}

bool CItemListPage::OnMouseMove(const TPoint& point)
{
    mPointer = point;
    return false;
}

void CItemListPage::OnMouseLeave() { mPointer.reset(); }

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
                if (UnderPointer(item->listSprite, mPointer)) {
                    tooltip = ShownName(entry.name);
                    tooltipDue = true;
                }
            }
            // Counted even when the page is full, so that later entries stay hidden until a slot
            // frees up.
            ++slot;
        } else if (entry.found && slot < CGameScenario::kListedEntries && entry.alpha > 0) {
            // At alpha 0 this branch is no longer taken and no slot is counted, which moves the
            // following entries up. A found entry beyond the last slot is not drawn and keeps its
            // alpha.
            item->DrawInItemList(SlotPosition(slot), entry.alpha);
            if (item->listFade > kFadeStart)
                entry.alpha = std::max(float(double(entry.alpha) - kFadeStep), 0.0f);
            ++slot;
        }
    }
    // Drawn after the loop so that the tooltip lies over all the pictures. tooltipDue is set only
    // when mPointer holds a point, which makes the dereference valid.
    if (tooltipDue)
        mTooltip.Draw(tooltip, *mPointer, GetScreenRect());
    else
        mTooltip.Clear();
}
