/*
 * Turns the state of a running scene into points to click, without sending any click itself.
 * NextClick walks the listed names and their items, and PointOn finds for an item a solid point
 * that CoveredAbove does not reject. The other queries locate places, boxes, bar slots and dialog
 * buttons, or count the found items. Answers are read from the scenario at each call, so a point
 * is good only until the scene changes, and the caller should ask again after a click.
 */
#include "tests/assets/solver/SceneSolver.h"

#include <algorithm>

#include "core/script/ScriptValues.h"
#include "core/windows/Window.h"
#include "core/windows/WindowFlags.h"
#include "core/windows/widgets/Button.h"
#include "game/overlay/InventoryWindow.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "game/scenario/UseablePlace.h"

namespace {

// Where the scene takes clicks: right of the left-hand panel of the item
// list and the bars, within the 1024 x 768 screen.
const TRect kSceneArea(192, 0, 1024, 768);

// The alpha the game picks items at: an item over another takes the click
// wherever its picture passes it.
constexpr int32_t kGamePickAlpha = 20;
// Points tried across a picture, this many pixels apart.
constexpr int32_t kProbeStep = 2;

// Good for ordering only, so no root is taken. Each difference is cut towards zero: from 10 to
// 12.5 it is -2, which adds 4.
int64_t SquaredDistance(const TPoint& a, float x, float y)
{
    const int64_t dx = int64_t(float(a.x) - x), dy = int64_t(float(a.y) - y);
    return dx * dx + dy * dy;
}

}  // namespace

std::vector<TString> TSceneSolver::ListedNames() const
{
    std::vector<TString> names;
    int32_t shown = 0;
    for (const CItemListEntry& entry : mScenario.mListEntries) {
        if (entry.purged)
            continue;
        // A found entry still takes up a line of the page, while a purged one does not. On a page
        // of 3 whose first entry is purged and second found, the names returned are those of the
        // third and fourth.
        if (shown++ >= CGameScenario::kListedEntries)
            break;
        if (!entry.found)
            names.push_back(entry.name);
    }
    return names;
}

std::optional<TSolverClick> TSceneSolver::NextClick() const
{
    for (const TString& name : ListedNames()) {
        for (const std::unique_ptr<CGameItem>& item : mScenario.mItems) {
            // Several items may share a name. When one of them has no clickable point the next of
            // that name is tried, and only then the next name on the list.
            if (item->name != name || !Findable(*item) || item->picked || item->inScene <= 0)
                continue;
            if (const std::optional<TPoint> point = PointOn(*item))
                return TSolverClick{*point, name};
        }
    }
    return std::nullopt;
}

std::optional<TPoint> TSceneSolver::PointOn(CGameItem& item) const
{
    if (!item.sceneSprite)
        return std::nullopt;
    // The picture drawn once tells the points worth a hit test, which draws
    // it again for each point: the probes were a fifth of a whole game's
    // play. The game's own hit test still has the last word.
    TRect drawn;
    item.sceneSprite->GetBoundingRect(drawn, IdentitySpec(), -1);
    const std::vector<uint8_t> alphas = item.sceneSprite->DrawnAlphas(drawn, IdentitySpec(), -1);
    const int32_t drawnWidth = drawn.right - drawn.left;
    const auto mayBeSolid = [&](const TPoint& point) {
        // Without alphas nothing can be ruled out, so each point goes on to the hit test.
        // Otherwise the bounds are checked before the index is formed: with the picture drawn from
        // 100, 50 and 40 wide, point 103, 52 reads entry 2 * 40 + 3 = 83.
        return alphas.empty() ||
               (drawn.Contains(point) &&
                alphas[size_t((point.y - drawn.top) * drawnWidth + (point.x - drawn.left))] >= kSolidAlpha);
    };
    std::vector<TPoint> candidates;
    for (int32_t y = int32_t(item.y); float(y) < item.y + item.height; y += kProbeStep) {
        for (int32_t x = int32_t(item.x); float(x) < item.x + item.width; x += kProbeStep) {
            const TPoint point(x, y);
            if (kSceneArea.Contains(point) && mayBeSolid(point))
                candidates.push_back(point);
        }
    }
    // With the nearest points first, the loop below can stop at the first one that passes, and the
    // costly hit tests stay few.
    std::sort(candidates.begin(), candidates.end(), [&item](const TPoint& a, const TPoint& b) {
        return SquaredDistance(a, item.centerX, item.centerY) < SquaredDistance(b, item.centerX, item.centerY);
    });
    for (const TPoint& point : candidates) {
        // The item must be solid here by the strict alpha, while an item above it covers the point
        // at the game's lower one, so both tests lean towards a sure click.
        if (item.HitTest(point.x, point.y, kSolidAlpha) && !CoveredAbove(item, point))
            return point;
    }
    return std::nullopt;
}

std::optional<TPoint> TSceneSolver::PlacePoint(const TString& name) const
{
    for (const std::unique_ptr<CUseablePlace>& place : mScenario.mPlaces)
        if (place->name == name)
            return TPoint((place->rect.left + place->rect.right) / 2, (place->rect.top + place->rect.bottom) / 2);
    return std::nullopt;
}

std::optional<TPoint> TSceneSolver::BoxPoint(const TString& name) const
{
    for (const CGameItem* box : mScenario.mBoxItems)
        if (box->name == name)
            return TPoint(ScriptNumberToInt(box->x) + ScriptNumberToInt(box->width) / 2,
                          ScriptNumberToInt(box->y) + ScriptNumberToInt(box->height) / 2);
    return std::nullopt;
}

// The area comes from the place's rectangle first, then from an item of the name that is not shown
// at present, and last from the open box, whose middle is returned without a test for cover.
std::optional<TPoint> TSceneSolver::PointOnThePlace(const TString& name) const
{
    std::optional<TRect> area;
    // There is no early exit, so of several places with the same name the last one counts.
    for (const std::unique_ptr<CUseablePlace>& place : mScenario.mPlaces)
        if (place->name == name)
            area = place->rect;
    for (const std::unique_ptr<CGameItem>& item : mScenario.mItems)
        if (!area && item->name == name && item->inScene != 1)
            area = TRect(int32_t(item->x), int32_t(item->y), int32_t(item->x + item->width),
                         int32_t(item->y + item->height));
    if (!area)
        return BoxPoint(name);
    // The scan starts 4 pixels inside the edge and moves by 6: an area from 100 to 120 is tried at
    // 104, 110 and 116. An area no more than 4 pixels wide or high gives no point.
    for (int32_t y = area->top + 4; y < area->bottom; y += 6)
        for (int32_t x = area->left + 4; x < area->right; x += 6) {
            // Alpha 1 is enough to cover here, so even a faint edge of an item rules the point
            // out.
            const bool covered = std::any_of(mScenario.mItems.begin(), mScenario.mItems.end(), [&](const auto& item) {
                return item->inScene == 1 && !item->picked && item->HitTest(x, y, 1);
            });
            if (!covered)
                return TPoint(x, y);
        }
    return std::nullopt;
}

std::optional<TString> TSceneSolver::ItemTheDoorTakes() const
{
    // A missing label and one without text give the same answer, none.
    const CScenarioLabel* wanted = mScenario.FindLabel("inventory_item_name");
    if (!wanted || wanted->textValue.Length() == 0)
        return std::nullopt;
    return wanted->textValue;
}

std::vector<TString> TSceneSolver::OpenBoxNames() const
{
    std::vector<TString> names;
    for (const CGameItem* box : mScenario.mBoxItems)
        names.push_back(box->name);
    return names;
}

// Only items later in the list than this one can cover it, so the walk stops on reaching it. An
// item already picked, or one whose name is not on the item list, does not block the click.
bool TSceneSolver::CoveredAbove(const CGameItem& item, const TPoint& point) const
{
    // The game tries the items from the last one back.
    for (auto other = mScenario.mItems.rbegin(); other != mScenario.mItems.rend() && other->get() != &item; ++other) {
        CGameItem& above = **other;
        if (!above.picked && above.HitTest(point.x, point.y, kGamePickAlpha) && mScenario.IsOnItemList(above.name))
            return true;
    }
    return false;
}

// NextClick and both counts share this rule. If they differed, the solver could run out of clicks
// while AllFound still waited for an item it never looks for.
bool TSceneSolver::Findable(const CGameItem& item)
{
    return !item.notListed && item.state != CGameItem::kStateBox && item.state != CGameItem::kStateUnlisted &&
           item.name.Find("_shd") < 0;
}

int32_t TSceneSolver::FindableCount() const
{
    return int32_t(std::count_if(mScenario.mItems.begin(), mScenario.mItems.end(),
                                 [](const std::unique_ptr<CGameItem>& item) { return Findable(*item); }));
}

// Picked items count only when they are findable too, so this never exceeds FindableCount and
// AllFound can compare the two for equality.
int32_t TSceneSolver::FoundCount() const
{
    return int32_t(std::count_if(mScenario.mItems.begin(), mScenario.mItems.end(),
                                 [](const std::unique_ptr<CGameItem>& item) { return Findable(*item) && item->picked; }));
}

std::optional<TPoint> TSceneSolver::DialogClosePoint(TWindow& dialog)
{
    // A hidden window ends the search for its whole subtree, so a button shown inside a hidden
    // panel is not offered.
    if (!(dialog.GetFlags() & kWindowVisible))
        return std::nullopt;
    const TButton* button = TButton::CastFromWindow(&dialog);
    if (button && button->GetType() == TButton::kPush) {
        const TRect rect = dialog.GetScreenRect();
        return TPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }
    // The search goes depth first in the order of the children, so a button nested in the first
    // child comes before one in the second.
    for (TWindow* child : dialog.GetChildren()) {
        if (const std::optional<TPoint> point = DialogClosePoint(*child))
            return point;
    }
    return std::nullopt;
}

// Slots count from 0 along the rows. With the bar's origin at 0, 0, slot 4 lies in column 1 of row
// 1, and its centre is at 15 + 57 + 25 = 97 across and 30 + 57 + 25 = 112 down.
TPoint TSceneSolver::BarSlotPoint(const TPoint& barOrigin, int32_t slot)
{
    using Bar = CInventoryWindow;
    constexpr int32_t kHalfBox = 25;
    return TPoint(barOrigin.x + Bar::kSlotLeft + Bar::kSlotPitch * (slot % Bar::kColumns) + kHalfBox,
                  barOrigin.y + Bar::kSlotTop + Bar::kSlotPitch * (slot / Bar::kColumns) + kHalfBox);
}

// The step must be above zero, or the loops never advance. The condition is called for each grid
// point of the screen, so a small step with a costly test is slow.
std::optional<TPoint> MiddleOfPointsWhere(int32_t step, const std::function<bool(const TPoint&)>& holds)
{
    int64_t sumX = 0, sumY = 0, hits = 0;
    for (int32_t y = 0; y < 768; y += step)
        for (int32_t x = 0; x < 1024; x += step)
            if (holds(TPoint(x, y))) {
                sumX += x;
                sumY += y;
                ++hits;
            }
    if (hits == 0)
        return std::nullopt;
    // This is the average of the hits, cut to whole pixels. Hits at 100, 40 and 104, 40 give 102,
    // 40, which is not on a grid of step 4 and was never tested, so a caller that needs the
    // condition to hold there must test it again.
    return TPoint(int32_t(sumX / hits), int32_t(sumY / hits));
}
