/*
 * Keeps the window tree and what hangs on it: places, flags, timers and drawing. Rectangles are
 * stored in the parent's coordinates, so a screen place is summed up the parent chain on demand
 * and a move changes one window only. A changed rectangle or visibility asks the window manager
 * for a frame. Changes of flags or size, removal and deletion also update the nearest modal
 * window's set of opaque windows, which they find through the parent link. DrawTree paints back to
 * front, while lookups by point go front to back.
 */
#include "core/windows/Window.h"

#include <algorithm>
#include <vector>

#include "core/graphics/Renderer.h"
#include "core/windows/ChildrenDelete.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowAnim.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowSpider.h"

namespace {

uint32_t gNextWindowId = 0;

// Rectangle arithmetic wraps at 32 bits instead of overflowing.
int32_t Wrap(int64_t value) { return static_cast<int32_t>(value); }

void RequestRedraw()
{
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->Invalidate();
}

// Visible, and so is every ancestor up to and including the nearest modal
// window; a window in no modal window answers withoutModal when its
// ancestors are all visible.
bool IsShownUpToModal(const TWindow* window, bool withoutModal)
{
    // The walk ends at the modal window, so a hidden window above it does not count. A null window
    // gets withoutModal as its answer.
    for (const TWindow* w = window; w; w = w->GetParent()) {
        if (!(w->GetFlags() & kWindowVisible))
            return false;
        if (w->GetFlags() & kWindowModal)
            return true;
    }
    return withoutModal;
}

bool IsEmpty(const TRect& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

}  // namespace

TWindow::TWindow() : mId(gNextWindowId++) {}

TWindow* TWindow::Create() { return new TWindow; }

TClassId TWindow::ClassId() { return ClassIdOf(&TWindow::Create); }

TWindow* TWindow::CallCreator(TWindowCreator creator) { return creator ? creator() : nullptr; }

TWindow::~TWindow()
{
    // The task belongs to the modal window's task list, so it is not deleted here but told to drop
    // its pointer to this window.
    if (mAnimTask)
        mAnimTask->ForgetWindow();
    RequestRedraw();
    // When the modal window is itself being destroyed, its IsKindOf already answers as TWindow.
    // The cast in GetParentModal then gives null, and its destroyed set is not touched.
    if (TModalWindow* modal = GetParentModal())
        modal->SetOpaqueChild(this, false);
    std::list<TWindow*> children;
    // The member list is emptied first, so that a search of this window during the deletions meets
    // no deleted child.
    children.swap(mChildren);
    for (TWindow* child : children)
        delete child;
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->OnWindowDeleted(this);
}

bool TWindow::OnMouseHover(const TPoint& point)
{
    TWindowManager* manager = TWindowManager::GetInstance();
    return manager && manager->OnMouseHover(this, point);
}

// Padded with spaces to eight places: number 26 gives six spaces and "1a". Code that compares id
// texts must keep the padding.
TString TWindow::GetIdString() const { return TString::Format("%8x", mId); }

TWindow* TWindow::SetParent(TWindow* parent)
{
    TWindow* previous = mParent;
    mParent = parent;
    return previous;
}

void TWindow::SetFlags(uint32_t flags)
{
    // With mFlags 0x0103 and flags 0x0201 the result is 0x0203: the low byte stays, the second
    // byte is replaced.
    const uint32_t updated = (mFlags & 0xFF) | (flags & 0xFF00);
    const bool visibilityChanged = ((updated ^ mFlags) & kWindowVisible) != 0;
    mFlags = updated;
    if (visibilityChanged)
        RequestRedraw();
    // On a modal window this can change the set of the modal window above it, which sets its own
    // flags in turn, and so on up the tree.
    UpdateOpaqueChild(GetParentModal());
}

void TWindow::UpdateOpaqueChild(const TWindow* reference)
{
    TModalWindow* modal = GetParentModal();
    if (!modal)
        return;
    // A null reference counts as not opaque and so unregisters the window.
    const bool opaque = (mFlags & kWindowOpaque) && reference && GetWidth() == reference->GetWidth() &&
                        GetHeight() == reference->GetHeight();
    modal->SetOpaqueChild(this, opaque);
}

bool TWindow::IsChild(const TWindow* window) const
{
    return std::find(mChildren.begin(), mChildren.end(), window) != mChildren.end();
}

bool TWindow::AddChild(TWindow* child, bool activate)
{
    // Only this list is checked, so the child must have left any former parent before. A window
    // that is already a child keeps its place in the order.
    if (!IsChild(child)) {
        mChildren.push_front(child);
        child->mParent = this;
    }
    // The child is linked before it is activated, so its Activate can already reach its parent and
    // modal window. A refusal undoes the link but does not delete the child.
    if (!activate || child->Activate())
        return true;
    child->mParent = nullptr;
    mChildren.remove(child);
    child->SetSize(child->GetWidth(), child->GetHeight());
    return false;
}

TWindow* TWindow::RemoveChild(TWindow* child)
{
    if (IsChild(child)) {
        mChildren.remove(child);
        RequestRedraw();
    }
    // The windows of the child's subtree leave the modal window's opaque set
    // with it, so that the set never holds a window that left the modal.
    if (TModalWindow* modal = child->GetParentModal()) {
        // Unregistering a window that was never in the set does nothing, so the whole subtree is
        // walked without asking which windows are registered.
        std::vector<TWindow*> leaving{child};
        while (!leaving.empty()) {
            TWindow* window = leaving.back();
            leaving.pop_back();
            modal->SetOpaqueChild(window, false);
            for (TWindow* inner : window->mChildren)
                if (!(inner->mFlags & kWindowModal))
                    leaving.push_back(inner);
        }
    }
    // The link is cut last, because GetParentModal above climbs through it.
    return child->SetParent(nullptr);
}

TWindow* TWindow::FindChild(const TString& name, uint32_t depth)
{
    if (mName == name)
        return this;
    // Depth 0 compares this window only, depth 1 its children as well.
    if (depth == 0)
        return nullptr;
    for (TWindow* child : mChildren)
        if (TWindow* found = child->FindChild(name, depth - 1))
            return found;
    return nullptr;
}

TModalWindow* TWindow::GetParentModal() const
{
    for (TWindow* w = mParent; w; w = w->mParent)
        if (w->mFlags & kWindowModal)
            return TModalWindow::CastFromWindow(w);
    return nullptr;
}

// Walks a copy of the list and skips the children that left it meanwhile,
// so that a visit may remove, add or destroy children.
template <typename Visit> bool TWindow::ForEachChild(bool backwards, Visit visit)
{
    std::vector<TWindow*> children(mChildren.begin(), mChildren.end());
    if (backwards)
        std::reverse(children.begin(), children.end());
    // IsChild compares pointers without reading the child, so one destroyed by an earlier visit is
    // skipped unharmed. Children added during the walk are not visited.
    for (TWindow* child : children)
        if (IsChild(child) && !visit(child))
            return false;
    return true;
}

bool TWindow::VisitChildren(TWindowSpider& spider, bool backwards)
{
    return ForEachChild(backwards, [&](TWindow* child) { return spider.Visit(child); });
}

void TWindow::DeleteChildren()
{
    ChildrenDelete spider(this, TWindowManager::GetInstance());
    VisitChildren(spider, false);
}

bool TWindow::ResolveInheritedFlag(const TWindow* window) { return IsShownUpToModal(window, false); }

// A modal window is drawn from itself, whatever the windows under it show.
bool TWindow::IsHiddenInTree() const { return !IsShownUpToModal(this, true); }

int32_t TWindow::GetWidth() const { return Wrap(int64_t(mRect.right) - mRect.left); }

int32_t TWindow::GetHeight() const { return Wrap(int64_t(mRect.bottom) - mRect.top); }

TRect TWindow::GetScreenRect() const
{
    if (!mParent)
        return mRect;
    const TRect parent = mParent->GetScreenRect();
    const int32_t left = Wrap(int64_t(parent.left) + mRect.left);
    const int32_t top = Wrap(int64_t(parent.top) + mRect.top);
    // A parent at (100, 50) and a child rectangle (10, 20, 40, 60) give (110, 70, 140, 110).
    return TRect(left, top, Wrap(int64_t(left) + GetWidth()), Wrap(int64_t(top) + GetHeight()));
}

TRect TWindow::GetLocalRect() const { return TRect(0, 0, GetWidth(), GetHeight()); }

void TWindow::ToScreen(TPoint& point) const
{
    const TRect screen = GetScreenRect();
    point = TPoint(Wrap(int64_t(point.x) + screen.left), Wrap(int64_t(point.y) + screen.top));
}

void TWindow::ScreenToWindow(TPoint& point) const
{
    const TRect screen = GetScreenRect();
    // Undoes ToScreen exactly even where a sum wrapped, since both work modulo 2 to the 32nd.
    point = TPoint(Wrap(int64_t(point.x) - screen.left), Wrap(int64_t(point.y) - screen.top));
}

void TWindow::ToParent(TPoint& point) const
{
    point = TPoint(Wrap(int64_t(point.x) + mRect.left), Wrap(int64_t(point.y) + mRect.top));
}

void TWindow::FromParent(TPoint& point) const
{
    point = TPoint(Wrap(int64_t(point.x) - mRect.left), Wrap(int64_t(point.y) - mRect.top));
}

void TWindow::MoveTo(int32_t x, int32_t y)
{
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    const TRect moved(x, y, Wrap(int64_t(x) + width), Wrap(int64_t(y) + height));
    // Windows placed again at every frame (a meter, a row) ask for the
    // next one only when they moved.
    if (moved == mRect)
        return;
    mRect = moved;
    RequestRedraw();
}

void TWindow::SetSize(int32_t width, int32_t height)
{
    const TRect before = mRect;
    mRect.right = Wrap(int64_t(mRect.left) + width);
    mRect.bottom = Wrap(int64_t(mRect.top) + height);
    if (mRect != before)
        RequestRedraw();
    TWindowManager* manager = TWindowManager::GetInstance();
    // Runs even when the rectangle stayed the same. The measure here is the root window, while
    // SetFlags measures against the modal window; without a manager the window is unregistered.
    UpdateOpaqueChild(manager ? manager->GetRootWindow() : nullptr);
}

TWindow* TWindow::FindShownChildAt(const TPoint& point, const TWindow* after) const
{
    auto it = mChildren.begin();
    if (after) {
        // A window that is not in the list leaves the iterator at the end, so nothing is found.
        it = std::find(mChildren.begin(), mChildren.end(), after);
        if (it != mChildren.end())
            ++it;
    }
    for (; it != mChildren.end(); ++it)
        if (IsShownUpToModal(*it, true) && (*it)->mRect.Contains(point))
            return *it;
    return nullptr;
}

TWindow* TWindow::FindChildAt(const TPoint& point)
{
    TWindow* child = FindShownChildAt(point, nullptr);
    return child ? child : this;
}

TWindow* TWindow::FindDeepestChildAt(TPoint point, uint32_t depth)
{
    // Running out of depth gives null, not the last window reached: with depth 1 the answer is
    // this window or, when a child lies under the point, null.
    if (depth == 0)
        return nullptr;
    TWindow* child = FindChildAt(point);
    if (child == this)
        return this;
    child->FromParent(point);
    return child->FindDeepestChildAt(point, depth - 1);
}

TWindowAnim* TWindow::GetAnimTask()
{
    if (mAnimTask)
        return mAnimTask;
    // GetParentModal starts at the parent, so a modal window has to be tried itself first.
    TModalWindow* modal = TModalWindow::CastFromWindow(this);
    if (!modal)
        modal = GetParentModal();
    if (!modal)
        return nullptr;
    mAnimTask = new TWindowAnim(this);
    mAnimTask->SetOwner(modal);
    // The list takes ownership here; mAnimTask only borrows the task.
    modal->AddTask(mAnimTask);
    return mAnimTask;
}

void TWindow::StartTimer(uint32_t delay, bool repeat, bool fromNow, bool catchUp)
{
    if (TWindowAnim* task = GetAnimTask())
        task->SetNextTime(delay, repeat, fromNow, catchUp);
}

void TWindow::StopTimer()
{
    if (!mAnimTask)
        return;
    mAnimTask->ForgetWindow();
    // Cleared so that the next StartTimer makes a new task instead of reviving the one that is
    // ending.
    mAnimTask = nullptr;
}

bool TWindow::DrawTree(uint32_t pass)
{
    if (!(mFlags & kWindowVisible))
        return false;
    if (pass == 1) {
        // Pass 1 reaches a window only through a parent already marked as drawn off-screen; a
        // refusal leaves out its whole subtree.
        if (!(mFlags & kWindowOffscreen) || !mParent || !(mParent->mFlags & kWindowDrawnOffscreen))
            return false;
        // Marked before the children are drawn, since each of them tests this bit in its parent.
        // Pass 2 skips the marked windows.
        mFlags |= kWindowDrawnOffscreen;
    } else if (pass == 2 && (mFlags & kWindowDrawnOffscreen)) {
        return false;
    }
    TRenderer* renderer = TRenderer::GetInstance();
    if (!renderer)
        return false;
    const TRect screen = GetScreenRect();
    const TRect clip = TRect::Intersect(renderer->GetClipRect(), screen);
    // Wholly clipped windows count as drawn, though neither they nor their children paint
    // anything.
    if (IsEmpty(clip))
        return true;
    // Decided once, so that the pop below matches the push even if Draw moves the window.
    const bool viewportPushed = screen.right != 0;
    if (viewportPushed)
        renderer->PushViewport(screen);
    renderer->PushClipRect(clip);
    Draw();
    // Modal windows among the children are drawn by the window manager.
    ForEachChild(true, [pass](TWindow* child) {
        if (!(child->mFlags & kWindowModal))
            child->DrawTree(pass);
        // The child's own result is dropped, because a hidden child must not stop the drawing of
        // its siblings.
        return true;
    });
    DrawOverlay();
    if (viewportPushed)
        renderer->PopViewport();
    renderer->PopClipRect();
    return true;
}
