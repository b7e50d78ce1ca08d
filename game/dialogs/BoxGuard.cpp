#include "game/dialogs/ClickGuard.h"

#include "core/runtime/Platform.h"

namespace {

uint32_t Now()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform ? platform->GetTimer() : 0;
}

}  // namespace

CClickGuard* CClickGuard::Cover(TWindow& box)
{
    auto* guard = new CClickGuard;
    guard->mOpenedAt = Now();
    guard->SetSize(box.GetWidth(), box.GetHeight());
    box.AddChild(guard, false);
    return guard;
}

bool CClickGuard::IsSettled() const { return Now() - mOpenedAt >= kSettleMilliseconds; }

bool CClickGuard::OnMouseDown(const TPoint&)
{
    mPressIgnored = !IsSettled();
    return mPressIgnored;
}

bool CClickGuard::OnMouseUp(const TPoint&)
{
    const bool ignored = mPressIgnored;
    mPressIgnored = false;
    return ignored;
}

bool CClickGuard::OnMouseMove(const TPoint&) { return !IsSettled(); }
