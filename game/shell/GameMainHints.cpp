// The hint and the pointer spin of the game object.

#include <cmath>
#include <numbers>

#include "core/graphics/Sprite.h"
#include "core/runtime/Platform.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/ParticleOverlay.h"
#include "game/shell/GameMain.h"
#include "host/system/CRand.h"

namespace {

constexpr int32_t kTargetAttempts = 15;
// The hint's sparks lie over the middle of the list's picture, this share
// of its size from its centre each way (and so over an item whose solid
// pixels cannot be read).
constexpr float kSpread = 0.4f;
constexpr uint32_t kSpinLength = 2000;
constexpr int32_t kSpinRight = 992;
constexpr int32_t kSpinBottom = 736;

// Outside the bounds the pointer stays just inside the top or left edge.
int32_t KeepWithin(int32_t value, int32_t limit)
{
    if (value < 0)
        return 1;
    return value > limit ? limit : value;
}

}  // namespace

bool CGameMain::FindHintTarget()
{
    WriteRunLog(TString::Format("(GameMain) GetHint hint%%: %.2f", double(mHintCharge)), 2);
    CGameScenario* scenario = GetActualScenario();
    if (!scenario || mHintCharge != kFullHintCharge)
        return false;
    // A scene without a hunt (a puzzle, a safe still shut) has nothing to
    // point at, whatever its list holds: it shows its help again instead,
    // for free, even to a player who keeps help boxes off, and without a
    // help the charge waits for a hunt.
    if (!scenario->mItemHuntActive) {
        if (!scenario->mHelp)
            return false;
        scenario->AskForHelp();
        return true;
    }
    CItemListEntry* target = nullptr;
    for (int32_t attempt = 0; attempt < kTargetAttempts && !target; ++attempt)
        target = scenario->GetItemFromVisibleItemList();
    if (!target)
        return false;
    // The entry lives only until the list's next rebuild.
    TPoint point(target->x, target->y);
    CGameItem* item = target->item;
    WriteRunLog(TString::Format("(GameMain) GetHint ptCenter( %d, %d )", point.x, point.y), 2);
    if (point.x <= -1 || point.y <= -1)
        return false;
    IParticleOverlay* overlay = IParticleOverlay::GetInstance();
    if (!overlay) {
        mHintCharge = 0.0f;
        return false;
    }
    // One effect around the item's entry on the list page, one around the
    // item in the scene, and a line from the first to the second.
    TPoint lineStart(0, 0);
    if (item && item->listSprite) {
        TRect bounds;
        item->listSprite->GetBoundingRect(bounds, TDrawSpec(TVec2(0, 0), 1.0f, 1.0f, 0), -1);
        const float width = float(bounds.right - bounds.left), height = float(bounds.bottom - bounds.top);
        overlay->SetFxTarget("HintParticle", kSpread * width, kSpread * height);
        lineStart = TPoint(int32_t(float(bounds.left) + 0.5f * width), int32_t(float(bounds.top) + 0.5f * height));
        overlay->SetFxPoint(lineStart.x, lineStart.y);
        overlay->ResetFx("HintParticle", false, false);
    }
    // In the scene the sparks gather where a click takes the item: on a thin
    // or bent item (a mallet) the middle of its box may be bare.
    TSolidSpot spot;
    if (item && scenario->FindHintSpot(*item, spot)) {
        point = spot.middle;
        overlay->SetFxTarget("HintParticle", float(spot.reachX), float(spot.reachY));
    } else if (item) {
        overlay->SetFxTarget("HintParticle", kSpread * item->width, kSpread * item->height);
    }
    overlay->SetFxPoint(point.x, point.y);
    overlay->ResetFx("HintParticle", false, false);
    overlay->SetFxSource(point.x, point.y, "HintLineParticle");
    overlay->SetFxPoint(lineStart.x, lineStart.y);
    overlay->ResetFx("HintLineParticle", false, false);
    mHintCharge = 0.0f;
    return true;
}

void CGameMain::SpinPointer()
{
    TPlatform* platform = TPlatform::GetInstance();
    if (!platform)
        return;
    const uint32_t now = platform->GetTimer();
    if (mSpinStart < 0) {
        mSpinStart = int32_t(now);
        mSpinRadius = 0;
        mSpinCentre = TPoint(int32_t(float(mPointerPosition.x) + float(mDisplay.extraWidth) * 0.5f),
                             int32_t(float(mPointerPosition.y) + float(mDisplay.extraHeight) * 0.5f));
        mSpinStep = 3 + 2 * CRand() / kCRandMax;
    }
    const uint32_t elapsed = now - uint32_t(mSpinStart);
    if (elapsed >= kSpinLength) {
        mRapidClickCount = 0;
        mSpinStart = -1;
        return;
    }
    // One full turn over the spin's length.
    const double angle = double(elapsed) * 2.0 * std::numbers::pi / double(kSpinLength);
    const int32_t x = int32_t(mSpinCentre.x + std::cos(angle) * mSpinRadius);
    const int32_t y = int32_t(mSpinCentre.y + std::sin(angle) * mSpinRadius);
    mPointerPosition = TPoint(KeepWithin(x, kSpinRight + mDisplay.extraWidth / 2),
                              KeepWithin(y, kSpinBottom + mDisplay.extraHeight / 2));
    mSpinRadius += mSpinStep;
    platform->SetMousePosition(mPointerPosition.x, mPointerPosition.y);
}
