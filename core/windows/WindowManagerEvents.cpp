// TWindowManager: one event of the platform.

#include "core/windows/WindowManager.h"

#include <algorithm>
#include <utility>

#include "core/settings/Config.h"
#include "core/windows/Message.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowScriptHost.h"

void TWindowManager::HandleEvent(const TPlatformEvent& event)
{
    switch (event.type) {
    case TPlatformEvent::Nothing:
        return;
    case TPlatformEvent::DisplayRecreated:
        mRenderTarget.reset();
        break;
    case TPlatformEvent::CloseRequested:
        if (mScript)
            mScript->Resume(0);
        break;
    default:
        break;
    }
    struct TDepth {
        int& depth;
        explicit TDepth(int& d) : depth(d) { ++depth; }
        ~TDepth() { --depth; }
    } nesting(mEventDepth);
    // Windows destroyed by a handler stay alive until the outermost event
    // that was dispatching them has ended.
    if (mEventDepth == 1)
        DeleteDeadWindows();
    TModalWindow* top = GetTopModal();
    if (!top)
        return;
    switch (event.type) {
    case TPlatformEvent::Idle:
        top->RunTasks(0);
        DeliverMessages();
        Draw();
        DeliverMessages();
        break;
    case TPlatformEvent::Paint:
        Invalidate();
        DeliverMessages();
        Draw();
        DeliverMessages();
        break;
    case TPlatformEvent::LeftButtonDown:
    case TPlatformEvent::OtherButton:
    case TPlatformEvent::LeftButtonUp:
    case TPlatformEvent::MouseMove:
    case TPlatformEvent::MouseHover: {
        // Frames are drawn only when something changed; what input changes
        // (a hover, a press, a held item) shows in the next one.
        Invalidate();
        // A move gathers anew the windows it reaches; those of the last one
        // it misses, however far the pointer jumped, are left.
        const bool move = event.type == TPlatformEvent::MouseMove;
        if (move)
            mPointerLeft = std::exchange(mPointerOver, {});
        if (mCaptures.empty()) {
            HandleMouse(event);
        } else {
            WalkCaptures(&event);
            DeliverMessages();
        }
        if (move) {
            std::erase_if(mPointerLeft, [this](TWindow* window) {
                return std::find(mPointerOver.begin(), mPointerOver.end(), window) != mPointerOver.end();
            });
            TellPointerLeft();
        }
        break;
    }
    case TPlatformEvent::MouseLeft:
        Invalidate();
        if (!mCaptures.empty())
            WalkCaptures(nullptr);
        mPointerLeft = std::exchange(mPointerOver, {});
        TellPointerLeft();
        DeliverMessages();
        break;
    case TPlatformEvent::KeyDown:
    case TPlatformEvent::KeyUp:
    case TPlatformEvent::Character:
    case TPlatformEvent::UnicodeCharacter:
        Invalidate();
        (mFocus ? mFocus : top)->HandleEvent(event, false);
        DeliverMessages();
        break;
    case TPlatformEvent::ActivationChanged:
        break;
    default:
        DeliverMessages();
        if (TModalWindow* current = GetTopModal())
            current->HandleEvent(event, false);
        break;
    }
}

void TWindowManager::NoteMoveReached(TWindow* window)
{
    if (std::find(mPointerOver.begin(), mPointerOver.end(), window) == mPointerOver.end())
        mPointerOver.push_back(window);
}

// One at a time from the list, which a window deleted meanwhile leaves.
void TWindowManager::TellPointerLeft()
{
    while (!mPointerLeft.empty()) {
        TWindow* window = mPointerLeft.back();
        mPointerLeft.pop_back();
        window->OnMouseLeave();
    }
}

bool TWindowManager::OfferToOverlays(const TPlatformEvent& event)
{
    for (size_t i = 0; i < mOverlayWindows.size(); ++i) {
        TWindow* overlay = mOverlayWindows[i];
        const TPlatformEvent inOverlay = overlay->ScreenToWindow(event);
        TWindow* window = overlay->FindDeepestChildAt(TPoint(inOverlay.x, inOverlay.y), TWindow::kUnlimitedDepth);
        if (window && window->HandleEvent(window->ScreenToWindow(event), false)) {
            mUnderMouse = window;
            if (mHighlight)
                Invalidate();
            DeliverMessages();
            return true;
        }
    }
    return false;
}

void TWindowManager::HandleMouse(const TPlatformEvent& event)
{
    if (event.type == TPlatformEvent::MouseMove && mHost->GetMouseMode() == 1)
        return;
    const bool overlayMouse = IsEnabled("overlaymouse");
    if (overlayMouse && OfferToOverlays(event))
        return;
    TModalWindow* top = GetTopModal();
    const TPlatformEvent inTop = top->ScreenToWindow(event);
    TWindow* window = top->FindDeepestChildAt(TPoint(inTop.x, inTop.y), TWindow::kUnlimitedDepth);
    mUnderMouse = window;
    if (mHighlight)
        Invalidate();
    const bool handled = window->HandleEvent(window->ScreenToWindow(event), false);
    if (!handled && event.type == TPlatformEvent::LeftButtonUp && overlayMouse)
        PostMessage(new TMessage(kPressAnyKey, "mouse:up", nullptr));
    DeliverMessages();
}

// Each capturing window in turn. A handler may release captures or change
// the modal stack: the walk stops when the top modal window changed, and
// goes on from the entry that followed only when that one still captures.
void TWindowManager::WalkCaptures(const TPlatformEvent* event)
{
    const TModalWindow* top = GetTopModal();
    const bool relativeMouse = mHost->GetMouseMode() == 1;
    TWindow* window = mCaptures.front();
    while (window) {
        auto at = std::find(mCaptures.begin(), mCaptures.end(), window);
        auto after = std::next(at);
        TWindow* next = after == mCaptures.end() ? nullptr : *after;
        bool deliver = event != nullptr;
        if (!event) {
            window->OnCaptureLost();
        } else if (!relativeMouse && !window->GetScreenRect().Contains(TPoint(event->x, event->y))) {
            window->OnCaptureLost();
            deliver = IsCapturing(window);
        }
        if (deliver) {
            const bool asMovement = event->type == TPlatformEvent::MouseMove && relativeMouse;
            window->HandleEvent(asMovement ? *event : window->ScreenToWindow(*event), false);
        }
        if (GetTopModal() != top)
            break;
        window = next && IsCapturing(next) ? next : nullptr;
    }
}
