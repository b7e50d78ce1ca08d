/*
 * Lays a window over a box to sift its clicks and keys. Init notes the opening time, and the
 * handlers measure the settling time from it. A press leaves its verdict in two flags, which its
 * release reads and clears, so a click is judged by both its halves. A handler that returns true
 * takes the event.
 */
#include "game/dialogs/BoxGuard.h"

#include "core/runtime/Platform.h"
#include "core/windows/WindowStyle.h"
#include "game/dialogs/ChildWindows.h"
#include "game/shell/GameSize.h"

namespace {

uint32_t Now()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform ? platform->GetTimer() : 0;
}

}  // namespace

TWindow* CBoxGuard::Create() { return new CBoxGuard; }

TClassId CBoxGuard::ClassId() { return ClassIdOf(&CBoxGuard::Create); }

void CBoxGuard::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    // A zero in either direction counts as no place given, and the guard then covers the whole
    // game picture.
    if (GetWidth() == 0 || GetHeight() == 0) {
        MoveTo(0, 0);
        SetSize(kGameWidth, kGameHeight);
    }
    mButtonName = style.GetString("button", "");
    mPlateName = style.GetString("plate", "");
    mBesidePresses = style.GetBool("beside", false);
    mOpenedAt = Now();
}

// The unsigned difference stays right when the timer wraps: opened at 4294967196 and asked at 400,
// it gives 500, which is settled.
bool CBoxGuard::IsSettled() const { return Now() - mOpenedAt >= kSettleMilliseconds; }

bool CBoxGuard::IsOnPlate(const TPoint& point) const
{
    TWindow* box = GetParent();
    if (!box || mPlateName.Length() == 0)
        return false;
    // IsOver compares with a screen rectangle, so the point is converted first, on a copy because
    // ToScreen changes what it is given.
    TPoint onScreen = point;
    ToScreen(onScreen);
    return IsOver(box->FindChild(mPlateName), onScreen);
}

bool CBoxGuard::OnMouseDown(const TPoint& point)
{
    // A press at 499 ms is ignored, and so is its release, even if that comes at 600 ms.
    mPressIgnored = !IsSettled();
    mPressedBeside = !mPressIgnored && !IsOnPlate(point);
    return mPressIgnored || mPressedBeside;
}

bool CBoxGuard::OnMouseUp(const TPoint& point)
{
    // The flags are copied and cleared before the first return, so that none is left over for a
    // later release.
    const bool ignored = mPressIgnored;
    const bool beside = mPressedBeside;
    mPressIgnored = mPressedBeside = false;
    if (ignored)
        return true;
    if (IsOnPlate(point))
        return false;
    // A click beside needs its press beside too: a release alone, of a press
    // made before the box opened, is no click.
    if (beside && mBesidePresses)
        PressButton();
    return true;
}

bool CBoxGuard::OnMouseMove(const TPoint&) { return !IsSettled(); }

bool CBoxGuard::DoCommand()
{
    if (IsSettled())
        PressButton();
    return true;
}

void CBoxGuard::PressButton()
{
    TWindow* box = GetParent();
    if (IButton* button = box ? IButton::FromWindow(box->FindChild(mButtonName)) : nullptr)
        button->DoCommand();
}
