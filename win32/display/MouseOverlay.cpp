/*
 * Draws the mouse pointer over the display without help from the system cursor, saving the screen
 * under it so that it can be moved and erased. UpdateMouse saves the new background, blends the
 * image over it in a composition surface, puts the old background back and copies the composition
 * to the target. It works on the front buffer between frames and on the back buffer from inside
 * Present. A lost surface sets mLost, which stops drawing until Present has restored the image.
 * The shared state is guarded by the context's mouse mutex, which must be re-entrant, since locked
 * methods call each other.
 */
#include "win32/display/MouseOverlay.h"

#include "core/base/Log.h"
#include "core/runtime/Platform.h"
#include "core/settings/Config.h"
#include "win32/display/DXContext.h"
#include "win32/display/DxError.h"
#include "win32/display/MouseTextureListener.h"
#include "win32/display/DisplayPlatform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr char kSource[] = "directx";
// Returned when no part of the image is on the target.
constexpr RECT kNoRect{-1, -1, -1, -1};
// The cursor thread draws at most this often.
constexpr uint32_t kDrawPeriodMs = 16;
// The hardware cursor's image.
constexpr int kCursorSide = 32;

// Edges are half open, so rectangles that merely touch do not overlap. The common rectangle is
// written in either case, and has a meaning only when the result is true.
bool Overlap(const RECT& a, const RECT& b, RECT& common)
{
    common = RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom)};
    return common.left < common.right && common.top < common.bottom;
}

RECT Offset(const RECT& r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

}  // namespace

// The listener was given a reference to this overlay and was added to the platform, so it is
// detached here rather than deleted.
TMouseOverlay::~TMouseOverlay()
{
    if (mListener)
        mListener->Detach();
    if (mCursorIcon)
        Windows().DestroyCursor(mCursorIcon);
}

IWindowSystem& TMouseOverlay::Windows() { return mContext.Platform().GetWindowSystem(); }

bool TMouseOverlay::Windowed() { return mContext.GetDisplay().IsWindowed(); }

// True while the window system shows the cursor itself. The drawing methods then only keep the
// position up to date.
bool TMouseOverlay::IconInWindow() { return mCursorIcon && Windowed(); }

int TMouseOverlay::ToScreen(int v)
{
    float scale = 1.0f;
    bool scaling = false;
    mContext.Platform().GetViewportScale(scale, scaling);
    // Rounds to the nearest pixel. The floor matters left of or above the origin: at scale 1.25,
    // -1 gives floor(-0.75) = -1, where a plain cast would give 0.
    return static_cast<int>(std::floor(v * scale + 0.5f));
}

TPoint TMouseOverlay::ReadPosition()
{
    int x = 0, y = 0;
    Windows().GetCursorPos(x, y);
    const RECT& window = mContext.GetDisplay().GetWindowRect();
    float scale = 1.0f;
    bool scaling = false;
    mContext.Platform().GetViewportScale(scale, scaling);
    // The reverse of ToScreen, from desktop pixels to unscaled window coordinates. With the window
    // at 100 and a scale of 2, a cursor at 151 gives 51 / 2, cut to 25.
    mPosition = TPoint{static_cast<int>((x - window.left) / scale), static_cast<int>((y - window.top) / scale)};
    return mPosition;
}

// The front buffer is addressed in desktop coordinates and the back buffer from its own corner, so
// the same pointer has different rectangles on the two.
RECT TMouseOverlay::Bounds(bool backBuffer)
{
    const RECT& window = mContext.GetDisplay().GetWindowRect();
    if (!backBuffer)
        return window;
    int width = 0, height = 0;
    if (mContext.Platform().GetRootWindowSize(width, height))
        return RECT{0, 0, ToScreen(width), ToScreen(height)};
    // The back buffer holds the window's client area from its own origin.
    return Offset(window, -window.left, -window.top);
}

// Works out where the image falls on the target and which part of it is visible, with the hot spot
// placed on the given point. The result is false when the image lies wholly outside.
bool TMouseOverlay::OverlayRects(TPoint at, bool backBuffer, RECT& dest, RECT& source)
{
    RECT bounds = Bounds(backBuffer);
    int left = bounds.left + ToScreen(at.x) - mHotX, top = bounds.top + ToScreen(at.y) - mHotY;
    dest = RECT{left, top, left + mWidth, top + mHeight};
    source = RECT{0, 0, mWidth, mHeight};
    RECT visible;
    if (!Overlap(dest, bounds, visible))
        return false;
    // The source is trimmed by as much as the destination lost on each side. With the bounds
    // starting at 100, an image 32 wide and its hot spot at 4, a pointer at 0 covers 96 to 128;
    // 100 to 128 is visible, and the source becomes 4 to 32.
    source = RECT{source.left + visible.left - dest.left, source.top + visible.top - dest.top,
                  source.right - (dest.right - visible.right), source.bottom - (dest.bottom - visible.bottom)};
    dest = visible;
    return true;
}

IDirectDrawSurface7* TMouseOverlay::Target(bool backBuffer)
{
    return backBuffer ? mContext.GetBackBuffer() : mContext.GetFrontBuffer();
}

// Goes by the position last drawn, not the current one, since the cursor may have moved since.
RECT TMouseOverlay::ShownRect()
{
    RECT dest, source;
    if (!mDrawn || !OverlayRects(mLastDrawn, mTargetIsBack, dest, source))
        return kNoRect;
    return dest;
}

// Decides whether a call outside Present may draw straight to the screen. It also reads the
// position when that is still unknown.
bool TMouseOverlay::MayDraw(bool given, TPoint at)
{
    if (IconInWindow()) {
        ReadPosition();
        return false;
    }
    // After a reset, the first draw waits for a call that brings a position; calls without one are
    // turned away until then.
    if (!mPositionKnown) {
        if (!given)
            return false;
        ReadPosition();
        mPositionKnown = true;
    }
    IDisplayPlatform& platform = mContext.Platform();
    // The limit holds for calls without a position; a reported mouse move is never delayed by it.
    if (!given && platform.GetTimer() - mLastDrawTime < kDrawPeriodMs)
        return false;
    const RECT& window = mContext.GetDisplay().GetWindowRect();
    int left = window.left + ToScreen(given ? at.x : mPosition.x);
    int top = window.top + ToScreen(given ? at.y : mPosition.y);
    bool onDesktop = left >= 0 && top >= 0 && left + mWidth <= mContext.GetDesktopWidth() &&
                     top + mHeight <= mContext.GetDesktopHeight();
    // Newer systems draw the pointer of a window themselves while it moves.
    bool systemDraws = given && platform.IsWindowsVistaOrLater() && (Windowed() || platform.GetOptions().externalHost);
    if (!mUnavailable && onDesktop && !systemDraws)
        return true;
    // The pointer is not drawn directly here; the window tree is invalidated instead, and Present
    // draws the pointer without asking this method.
    platform.InvalidateWindowTree();
    return false;
}

// An x of -1 means that no position is given and the cursor is read instead. Returns the rectangle
// the image covers on its target, or kNoRect if there is none.
RECT TMouseOverlay::UpdateMouse(int x, int y, bool presenting)
{
    const bool given = x != -1;
    // A periodic call, neither presenting nor with a position, only tries for the mutex and gives
    // way if it is taken. The others wait for it.
    TMutexLock lock(mContext.MouseMutex(), !presenting && !given);
    if (!lock.Owns())
        return mDrawn ? RECT{} : kNoRect;
    // Both states are ended by Present alone: it restores a lost image, and its success ends the
    // wait for a whole frame.
    if (mLost || (mAwaitingFrame && !presenting))
        return ShownRect();
    if (IconInWindow()) {
        ReadPosition();
        return ShownRect();
    }
    if (!mShown || (!presenting && !MayDraw(given, TPoint{x, y})) || mWidth <= 0 || mHeight <= 0)
        return ShownRect();
    if (given)
        mPosition = TPoint{x, y};
    else
        ReadPosition();
    // The front buffer must not be touched while a flip is still under way.
    if (!presenting && mPositionKnown && !IsPresentDone())
        return ShownRect();
    if (!mSave[0] || !mSave[1] || !mComposition)
        return ShownRect();
    // The new frame in the back buffer holds no pointer yet, so there is no old image to take into
    // account or erase.
    if (presenting)
        mDrawn = false;
    IDirectDrawSurface7* target = Target(presenting);
    if (!target)
        return ShownRect();
    if (mPosition == mLastDrawn && mDrawn && mPositionKnown && !presenting)
        return ShownRect();
    const RECT& window = mContext.GetDisplay().GetWindowRect();
    int screenX = window.left + ToScreen(mPosition.x), screenY = window.top + ToScreen(mPosition.y);
    // In a window the pointer is removed as soon as it leaves the window's area, as the desktop
    // around it belongs to others.
    if (Windowed() &&
        (screenX < window.left || screenX >= window.right || screenY < window.top || screenY >= window.bottom)) {
        EraseMouseImage();
        ReadPosition();
        return ShownRect();
    }

    // The save surface not in use takes the new background. The other one still holds what lies
    // under the old image, and is needed until that image is erased.
    const int fresh = 1 - mSaveIndex;
    RECT dest, source;
    if (!OverlayRects(mPosition, presenting, dest, source)) {
        // None of the image falls on the target.
        RestoreBackground();
        mDrawn = false;
        return kNoRect;
    }
    bool lost = false;
    // All this happens off screen while the old image is still visible. Restoring and drawing then
    // follow each other directly, which keeps the moment without a pointer short.
    SaveUnderAndCompose(target, dest, source, fresh, lost);
    if (lost)
        return kNoRect;
    if (mDrawn && !RestoreBackground()) {
        mContext.Platform().InvalidateWindowTree();
        return ShownRect();
    }
    HRESULT result = target->Blt(&dest, mComposition->Get(), &source, DDBLT_WAIT, nullptr);
    if (FAILED(result))
        ReportDxError(result, kSource);
    // RestoreBackground and ShownRect work from these fields, so they change only after the old
    // image has been erased with their former values.
    mTargetIsBack = presenting;
    mLastDrawn = mPosition;
    mSaveIndex = fresh;
    mDrawn = true;
    mLastDrawTime = mContext.Platform().GetTimer();
    return dest;
}

// Fills the fresh save surface with the background under the new place, then blends the image over
// a copy of it. Only a lost surface is passed back as a failure; other errors are reported and the
// drawing goes on.
void TMouseOverlay::SaveUnderAndCompose(IDirectDrawSurface7* target, const RECT& dest, const RECT& source, int fresh,
                                        bool& lost)
{
    IDirectDrawSurface7* save = mSave[fresh]->Get();
    HRESULT result = save->Blt(&source, target, &dest, DDBLT_WAIT, nullptr);
    if (result == DDERR_SURFACELOST) {
        mLost = true;
        mDrawn = false;
        lost = true;
        return;
    }
    if (FAILED(result))
        ReportDxError(result, kSource);
    // Where the old image covers the screen, the screen no longer shows the
    // background: the save surface in use holds it.
    RECT oldDest, oldSource, common;
    if (mDrawn && OverlayRects(mLastDrawn, mTargetIsBack, oldDest, oldSource) && Overlap(oldDest, dest, common)) {
        // The overlap is moved into each save surface's own coordinates. If the old image covers
        // 100 to 132 and the new one 110 to 142, 110 to 132 is shared: it is read from 10 to 32 of
        // the old save and written to 0 to 22 of the fresh one.
        RECT from = Offset(common, oldSource.left - oldDest.left, oldSource.top - oldDest.top);
        RECT to = Offset(common, source.left - dest.left, source.top - dest.top);
        result = save->Blt(&to, mSave[mSaveIndex]->Get(), &from, DDBLT_WAIT, nullptr);
        if (FAILED(result))
            ReportDxError(result, kSource);
    }
    IDirectDrawSurface7* composition = mComposition->Get();
    result = composition->Blt(nullptr, save, nullptr, DDBLT_WAIT, nullptr);
    if (FAILED(result))
        ReportDxError(result, kSource);
    DDSURFACEDESC2 locked;
    result = composition->Lock(nullptr, &locked, 0, nullptr);
    if (FAILED(result)) {
        ReportDxError(result, kSource);
        return;
    }
    // The whole image is blended even when it is partly clipped, because the caller copies only
    // the visible part to the target.
    BlendMouseRuns(mAlphaInUse ? mAlphaRuns : mKeyedRuns, static_cast<uint8_t*>(locked.lpSurface), locked.lPitch,
                   mWidth, mHeight, mContext.GetDisplayMode().ddpfPixelFormat);
    composition->Unlock(nullptr);
}

// Puts the saved background back where the image was last drawn. True also covers the cases with
// nothing to restore. On success mDrawn is left alone, so the caller must clear it if the image is
// to count as gone.
bool TMouseOverlay::RestoreBackground()
{
    RECT dest, source;
    if (mWidth <= 0 || mHeight <= 0 || !mDrawn || !mSave[mSaveIndex] ||
        !OverlayRects(mLastDrawn, mTargetIsBack, dest, source))
        return true;
    IDirectDrawSurface7* target = Target(mTargetIsBack);
    if (!target)
        return true;
    HRESULT result = target->Blt(&dest, mSave[mSaveIndex]->Get(), &source, DDBLT_WAIT, nullptr);
    if (result == DDERR_SURFACELOST) {
        // Makes the next Present rebuild the image, and counts it as not drawn, since the saved
        // background is of no more use.
        mLost = true;
        mDrawn = false;
    }
    if (FAILED(result)) {
        ReportDxError(result, kSource);
        return false;
    }
    return true;
}

void TMouseOverlay::EraseMouseImage()
{
    TMutexLock lock(mContext.MouseMutex());
    RestoreBackground();
    mDrawn = false;
    // Forgetting the position means that the pointer comes back only with a frame or with a call
    // that gives a position.
    if (mPositionKnown) {
        ResetMouseState();
        mContext.Platform().InvalidateWindowTree();
    }
}

// Shows a frame with the pointer in it: repair what was lost, draw the pointer into the back
// buffer, present, then take it out again. If the repair fails, the frame is skipped and S_OK
// returned, and the next call tries again.
HRESULT TMouseOverlay::Present()
{
    TMutexLock lock(mContext.MouseMutex());
    CDisplay& display = mContext.GetDisplay();
    display.UpdateBounds();
    if (mLost) {
        RestoreMouseImage();
        if (mLost)
            return S_OK;
    }
    if (mToRecreate && !CreateSurfaces())
        return S_OK;
    // What was drawn before belongs to the previous frame, and its background must not be restored
    // into the new one.
    mDrawn = false;
    UpdateMouse(-1, -1, true);
    if (display.IsWindowed() && mVSync)
        display.GetDirectDraw()->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr);
    HRESULT result = display.Present();
    if (SUCCEEDED(result))
        mAwaitingFrame = false;
    // In a window the back buffer is used again, so the pointer is taken out of it after it has
    // reached the screen.
    if (display.IsWindowed())
        EraseFromBackBuffer();
    // Moves between frames draw and erase on the front buffer.
    mTargetIsBack = false;
    return result;
}

// Brings the back buffer up to date with the screen in full-screen mode; in a window there is
// nothing to do. The copy includes the pointer if it is drawn, so it is erased from the back
// buffer afterwards.
bool TMouseOverlay::CopyFrontToBack()
{
    if (Windowed())
        return true;
    TMutexLock lock(mContext.MouseMutex());
    IDirectDrawSurface7* back = mContext.GetBackBuffer();
    IDirectDrawSurface7* front = mContext.GetFrontBuffer();
    HRESULT result = back && front ? back->BltFast(0, 0, front, nullptr, DDBLTFAST_WAIT) : E_POINTER;
    if (FAILED(result)) {
        ReportDxError(result, kSource);
        return false;
    }
    EraseFromBackBuffer();
    return true;
}

void TMouseOverlay::EraseFromBackBuffer()
{
    if (!mDrawn)
        return;
    // The back buffer gets its background back; the image stays on screen.
    mTargetIsBack = true;
    if (RestoreBackground())
        mDrawn = true;
    mTargetIsBack = false;
}

// Makes the two save surfaces and the composition in the image's size and the screen's format.
// True also means that the overlay was given up for lack of video memory; false asks for another
// try at the next Present.
bool TMouseOverlay::CreateSurfaces()
{
    if (mUnavailable)
        return true;
    DDPIXELFORMAT format = mContext.GetDisplayMode().ddpfPixelFormat;
    CDisplay& display = mContext.GetDisplay();
    for (std::unique_ptr<CSurface>* holder : {&mSave[0], &mSave[1], &mComposition}) {
        HRESULT result = display.CreateSurface(*holder, mWidth, mHeight, &format, nullptr);
        if (result == DDERR_OUTOFVIDEOMEMORY && mContext.GetDirect3D()) {
            // Freeing managed textures may make enough room, so the creation is tried once more
            // before the overlay is given up.
            mContext.GetDirect3D()->EvictManagedTextures();
            result = display.CreateSurface(*holder, mWidth, mHeight, &format, nullptr);
        }
        if (result == DDERR_OUTOFVIDEOMEMORY) {
            mUnavailable = true;
            ReleaseSurfaces();
            return true;
        }
        if (FAILED(result)) {
            ReportDxError(result, kSource);
            // The three surfaces are needed together, so those already made are dropped as well.
            ReleaseSurfaces();
            mToRecreate = true;
            return false;
        }
    }
    mToRecreate = false;
    return true;
}

void TMouseOverlay::ReleaseSurfaces()
{
    mSave[0].reset();
    mSave[1].reset();
    mComposition.reset();
}

// Turns a slot's texture into runs for the screen's pixel format: keyed for slot 0, alpha for slot
// 1. The runs must be built again when that format changes. Without a texture they stay empty.
void TMouseOverlay::BuildRuns(int slot)
{
    TMouseRuns& runs = slot == 0 ? mKeyedRuns : mAlphaRuns;
    runs.clear();
    const TTexturePtr& texture = mSlots[slot].texture;
    if (!texture)
        return;
    uint32_t* pixels = nullptr;
    uint32_t stride = 0;
    if (!texture->Lock(pixels, stride)) {
        // Leaves the work to Present, which sets the images again.
        mLost = mToRecreate = true;
        return;
    }
    int width = static_cast<int>(texture->GetWidth()), height = static_cast<int>(texture->GetHeight());
    const DDPIXELFORMAT& screen = mContext.GetDisplayMode().ddpfPixelFormat;
    runs = slot == 0 ? BuildKeyedRuns(pixels, stride, width, height, screen)
                     : BuildAlphaRuns(pixels, stride, width, height, screen);
    texture->Unlock();
}

// Slot 0 holds the normal image and slot 1 an optional alpha one that takes precedence while it
// has a texture. Nothing is shown until slot 0 is filled.
bool TMouseOverlay::SetMouseImage(TTexturePtr texture, int hotX, int hotY, int slot)
{
    if (!mContext.GetDevice() || slot < 0 || slot > 1)
        return false;
    TMutexLock lock(mContext.MouseMutex());
    bool wasInUse = HasImage();
    // The old image must go first, because erasing it needs the old size, hot spot and save
    // surfaces.
    EraseMouseImage();
    if (slot == 1 && GetConfig("activex") == "1")
        return SetHardwareCursorImage(std::move(texture), hotX, hotY);
    if (slot == 1)
        mAlphaInUse = texture != nullptr;
    mSlots[slot] = TSlot{std::move(texture), hotX, hotY};
    BuildRuns(slot);
    // A size of 0 stands for "no image" and keeps UpdateMouse from drawing, so the early returns
    // below leave a consistent state.
    mWidth = mHeight = 0;
    if (!mSlots[0].texture)
        return true;  // no image until the normal slot holds one
    if (!mListener) {
        mListener = new TMouseTextureListener(*this);
        if (TPlatform* platform = TPlatform::GetInstance())
            platform->AddListenerTask(mListener);
    }
    // The image of the slot in use, whichever slot was set.
    const TSlot& used = mSlots[mAlphaInUse ? 1 : 0];
    mHotX = used.hotX;
    mHotY = used.hotY;
    mWidth = static_cast<int>(used.texture->GetWidth());
    mHeight = static_cast<int>(used.texture->GetHeight());
    if (mWidth <= 0 || mHeight <= 0) {
        mWidth = mHeight = 0;
        return true;
    }
    if (!CreateSurfaces()) {
        mLost = mToRecreate = true;
        return false;
    }
    mContext.GetDisplay().UpdateBounds();
    if (wasInUse) {
        ResetMouseState();
        UpdateMouse(-1, -1, false);
    }
    return true;
}

// Makes a system cursor from the texture in a fixed 32 by 32 image. Larger textures are cropped
// and smaller ones leave the rest zero: from 48 by 20, the first 32 columns of 20 rows are taken.
// A null texture, or one that cannot be locked, gives an all-zero image.
bool TMouseOverlay::SetHardwareCursorImage(TTexturePtr texture, int hotX, int hotY)
{
    std::vector<uint32_t> image(kCursorSide * kCursorSide, 0);
    uint32_t* pixels = nullptr;
    uint32_t stride = 0;
    if (texture && texture->Lock(pixels, stride)) {
        int width = std::min<int>(texture->GetWidth(), kCursorSide);
        int height = std::min<int>(texture->GetHeight(), kCursorSide);
        for (int y = 0; y < height; ++y)
            std::copy_n(pixels + static_cast<size_t>(y) * stride, width, image.data() + y * kCursorSide);
        texture->Unlock();
    }
    mSlots[1] = TSlot{std::move(texture), hotX, hotY};
    if (mCursorIcon)
        Windows().DestroyCursor(mCursorIcon);
    mCursorIcon = Windows().CreateColorCursor(image.data(), kCursorSide, kCursorSide, hotX, hotY);
    Windows().SetCursor(mCursorIcon);
    return true;
}

// Sets both stored images again, which rebuilds runs and surfaces after a loss. Success shows in
// mLost being cleared, which Present tests afterwards.
void TMouseOverlay::RestoreMouseImage()
{
    if (mRestoring) {
        TraceLog("Second concurrent call to RestoreMouseImage");
        return;
    }
    mRestoring = true;
    TMutexLock lock(mContext.MouseMutex());
    if (mContext.Platform().IsWindowTreeBusy()) {
        // mLost stays set, so a later Present tries again when the window tree is free.
        mDrawn = false;
    } else if (IconInWindow()) {
        mLost = false;
    } else {
        for (int slot = 0; slot < 2; ++slot) {
            // A copy, because SetMouseImage replaces the slot it is given.
            TSlot stored = mSlots[slot];
            if (!stored.texture || !SetMouseImage(stored.texture, stored.hotX, stored.hotY, slot))
                continue;
            mLost = false;
            if (mSlots[0].texture && mWidth > 0 && mHeight > 0)
                Windows().SetCursor(0);
        }
    }
    mRestoring = false;
}

void TMouseOverlay::ApplyHardwareCursor(bool show) { Windows().SetCursor(show && IconInWindow() ? mCursorIcon : 0); }

void TMouseOverlay::ShowMouse(bool show)
{
    TMutexLock lock(mContext.MouseMutex());
    ApplyHardwareCursor(show);
    if (IconInWindow()) {
        // The class cursor is what Windows falls back to when the mouse moves, so setting only the
        // current cursor would not last.
        Windows().SetClassCursor(mContext.GetDisplay().GetWindow(), show ? mCursorIcon : 0);
        return;
    }
    if (show == mShown)
        return;
    mShown = show;
    if (show)
        UpdateMouse(-1, -1, false);
    else
        EraseMouseImage();
}

TPoint TMouseOverlay::GetMousePosition()
{
    TMutexLock lock(mContext.MouseMutex());
    return ReadPosition();
}

void TMouseOverlay::OnWindowMoved()
{
    TMutexLock lock(mContext.MouseMutex());
    CDisplay& display = mContext.GetDisplay();
    RECT before = display.GetWindowRect();
    display.UpdateBounds();
    if (display.GetWindowRect() == before)
        return;
    // The saved background belongs to the old window place, and restoring it now would paint it at
    // the new one.
    mDrawn = false;
    ReadPosition();
}

// Returns to the state before the first draw. It does not touch the screen, so an image that is
// still visible has to be erased beforehand.
void TMouseOverlay::ResetMouseState()
{
    TMutexLock lock(mContext.MouseMutex());
    mPosition = mLastDrawn = TPoint{-1, -1};
    mPositionKnown = false;
    mDrawn = false;
    mSaveIndex = 0;
    mContext.GetDisplay().UpdateBounds();
}

void TMouseOverlay::ForgetPosition()
{
    TMutexLock lock(mContext.MouseMutex());
    // Calls without a position then draw nothing between frames until one with a position has
    // come.
    mPositionKnown = false;
}

// Tells whether the front buffer may be drawn to. In a window it is enough to have a back buffer;
// in full-screen mode the device must also be usable and the last flip finished.
bool TMouseOverlay::IsPresentDone()
{
    IDirectDrawSurface7* back = mContext.GetBackBuffer();
    if (!back)
        return false;
    if (Windowed())
        return true;
    IDirectDraw7* directDraw = mContext.GetDirectDraw();
    return directDraw && directDraw->TestCooperativeLevel() == DD_OK && back->GetFlipStatus(DDGFS_ISFLIPDONE) == DD_OK;
}

RECT TMouseOverlay::GetMouseImageRect()
{
    TMutexLock lock(mContext.MouseMutex());
    return ShownRect();
}

void TMouseOverlay::InvalidateMouseImage()
{
    TMutexLock lock(mContext.MouseMutex());
    // Only the record of the image is dropped and nothing is restored, so the next draw treats the
    // screen as free of the pointer.
    mDrawn = false;
}

void TMouseOverlay::AwaitWholeFrame()
{
    TMutexLock lock(mContext.MouseMutex());
    mDrawn = false;
    // Holds back all drawing outside Present until a frame has been presented successfully.
    mAwaitingFrame = true;
}

bool TMouseOverlay::HasImage()
{
    TMutexLock lock(mContext.MouseMutex());
    return mWidth > 0 && mHeight > 0;
}

void TMouseOverlay::SetVSync(bool on)
{
    TMutexLock lock(mContext.MouseMutex());
    mVSync = on;
}
