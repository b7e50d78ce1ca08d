// TWindowManager: the frame.

#include "core/windows/WindowManager.h"

#include <algorithm>

#include "core/graphics/Renderer.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowClearFlags.h"

namespace {

constexpr int32_t kHighlightWidth = 2;

}  // namespace

uint32_t TWindowManager::CurrentDrawPeriod()
{
    const bool background = !mHost->IsForeground() && !mHost->IsHostedOrEmbedded();
    return background ? kBackgroundDrawPeriod : kDrawPeriod;
}

// An animation alone gets the larger of the two periods, so it neither exceeds its own rate nor
// escapes the slower background one.
uint32_t TWindowManager::FramePeriod()
{
    const uint32_t period = CurrentDrawPeriod();
    return mDirty ? period : std::max(period, kAnimationDrawPeriod);
}

// With nothing to draw, only the pass period counts. Otherwise the wait is the rest of the frame
// period: of 40 with 15 gone by, 25, or the pass period if that is shorter. A frame already due
// gives 0.
uint32_t TWindowManager::MillisecondsToNextPass()
{
    const uint32_t period = CurrentDrawPeriod();
    if (!mDirty && !mAnimationDue)
        return period;
    // An animation's frame may be further off than the timers' next pass.
    const uint32_t framePeriod = FramePeriod();
    const uint32_t since = mHost->GetTimer() - mLastDrawTime;
    return since < framePeriod ? std::min(period, framePeriod - since) : 0;
}

void TWindowManager::Draw()
{
    mModalStackChanged = false;
    if (mMoviePlaying || (!mDirty && !mAnimationDue) || !mHost->IsDisplayUsable())
        return;
    const uint32_t now = mHost->GetTimer();
    if (now - mLastDrawTime < FramePeriod())
        return;
    // Stamped before the stack is looked at, so an empty one too waits a full frame period before
    // the next try.
    mLastDrawTime = now;
    if (mModalStack.empty())
        return;
    TWindowClearFlags clearOffscreenMarks(~uint32_t(kWindowDrawnOffscreen), true);
    clearOffscreenMarks.Visit(mModalStack.back());
    mHost->RunFrameTasks();
    GetTopModal()->RunTasks(1);
    TRenderer* renderer = TRenderer::GetInstance();
    if (!renderer)
        return;
    if (mRenderTarget && renderer->BeginRenderTarget(mRenderTarget, 0)) {
        DrawModals(1);
        renderer->EndRenderTarget();
    }
    if (!renderer->BeginDraw(false))
        return;
    // Cleared only after BeginDraw has succeeded, so a failed start leaves the frame due. Clearing
    // before the windows draw keeps a request that one of them makes meanwhile for the next frame.
    mDirty = false;
    mAnimationDue = false;
    if (mRenderTarget) {
        if (mRoot)
            mRoot->DrawTree(0);
        DrawModals(2);
    } else {
        DrawModals(0);
    }
    for (size_t i = 0; i < mOverlayWindows.size(); ++i)
        mOverlayWindows[i]->DrawTree(0);
    if (mHighlight && mUnderMouse)
        DrawHighlight();
    renderer->EndDraw(true);
}

// The front of the list is topmost and drawn last. With A in front, then B, opaque and of the
// root's size, then C, the search stops at B: B is drawn, then A, and C is skipped.
void TWindowManager::DrawModals(uint32_t pass)
{
    if (mModalStackChanged || mModalStack.empty() || !mHost->IsDisplayReady())
        return;
    TModalWindow* top = GetTopModal();
    if (pass == 2 || mTopModalOnly) {
        top->DrawTree(pass);
        return;
    }
    // An opaque modal window the size of the screen hides every one below.
    auto first = std::prev(mModalStack.end());
    for (auto it = mModalStack.begin(); it != mModalStack.end(); ++it) {
        const TModalWindow* modal = *it;
        if ((modal->GetFlags() & kWindowOpaque) && mRoot && modal->GetWidth() == mRoot->GetWidth() &&
            modal->GetHeight() == mRoot->GetHeight()) {
            first = it;
            break;
        }
    }
    for (auto it = first;; --it) {
        if (!mHost->IsDisplayReady())
            return;
        if (!(pass == 1 && *it == top))
            (*it)->DrawTree(pass);
        // Drawing may change the stack and leave the iterator stale, so the walk ends there. The
        // first entry is tested before the decrement, which must not pass it.
        if (mModalStackChanged || it == mModalStack.begin())
            return;
    }
}

// The bands lie inside the window's edges: from 10 to 110 across, the side bands cover 10 to 12
// and 108 to 110.
void TWindowManager::DrawHighlight()
{
    TRenderer* renderer = TRenderer::GetInstance();
    const TRect screen = mUnderMouse->GetScreenRect();
    const TRect root = mRoot ? mRoot->GetRect() : screen;
    const TVec4 yellow(1, 1, 0, 1);
    renderer->PushClipRect(root);
    renderer->PushViewport(root);
    renderer->FillRect(TRect(screen.left, screen.top, screen.right, screen.top + kHighlightWidth), yellow, nullptr);
    renderer->FillRect(TRect(screen.left, screen.bottom - kHighlightWidth, screen.right, screen.bottom), yellow,
                       nullptr);
    renderer->FillRect(TRect(screen.left, screen.top, screen.left + kHighlightWidth, screen.bottom), yellow, nullptr);
    renderer->FillRect(TRect(screen.right - kHighlightWidth, screen.top, screen.right, screen.bottom), yellow, nullptr);
    renderer->PopViewport();
    renderer->PopClipRect();
}
