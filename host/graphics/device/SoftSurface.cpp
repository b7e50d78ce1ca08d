/*
 * Carries out the calls of a DirectDraw surface on memory held in a TPixelBuffer. Public methods
 * hand the shared device's Call a name, the work and a text of the arguments; the longer ones pass
 * pointers through Own and finish recorded frames before a Do method checks state and moves
 * pixels. A write takes the buffer's version first, changes the pixels, reports the area through
 * Wrote and, on a primary surface, ends in PresentArea, which either holds the present or goes on
 * to ShowArea. Lock and GetDC share one locked flag, so each shuts out the other as well as blits
 * and flips until its own counterpart ends it.
 */
#include "host/graphics/device/SoftSurface.h"

#include "host/graphics/device/SoftClipper.h"
#include "host/graphics/pixels/SurfaceBlit.h"

// The device context a surface hands out while GetDC holds it.
class TSoftSurface::TContext final : public IDeviceContext {
public:
    explicit TContext(TSoftSurface& surface) : mSurface(surface) {}

    // Reports no write and presents nothing itself: ReleaseDC later counts the whole surface as
    // written and shows it.
    bool StretchFrom(const RECT& destination, IDeviceContext& source, const RECT& sourceRect) override
    {
        auto* from = dynamic_cast<TContext*>(&source);
        // Both surfaces have to belong to one device, since only that device's mutex is taken for
        // reading one and writing the other.
        if (!from || &from->mSurface.Shared() != &mSurface.Shared())
            return false;
        std::lock_guard lock(mSurface.Shared().mutex);
        TPixelBuffer& target = mSurface.Pixels();
        const TPixelBuffer& pixels = from->mSurface.Pixels();
        // The source has to lie wholly inside its surface, while the destination may hang over the
        // edges and is cut below.
        if (!RectInside(sourceRect, pixels.Width(), pixels.Height()) || RectEmpty(destination))
            return false;
        if (!IsColourLayout(target.Layout()) || !IsColourLayout(pixels.Layout()))
            return false;
        RECT visible = IntersectRects(destination, WholeRect(target));
        if (RectEmpty(visible))
            return false;
        // The uncut destination goes along with the visible part, so that the scale follows from
        // the full rectangles and clipping doesn't squeeze the picture.
        CopyPixels(target, destination, visible, pixels, sourceRect);
        return true;
    }

private:
    TSoftSurface& mSurface;
};

TSoftSurface* TSoftSurface::Make(std::shared_ptr<TSoftShared> shared, std::shared_ptr<TSoftDisplay> display,
                                 TPixelLayout layout, int width, int height, const DDSCAPS2& caps)
{
    // Read before the next line moves 'shared' away and leaves it empty.
    int padding = shared->config.pitchPadding;
    auto* surface = new TSoftSurface(std::move(shared), std::move(display), caps);
    if (!surface->mPixels.Allocate(layout, width, height, padding)) {
        // The count starts at one, so this runs the destructor, which also takes the surface back
        // out of the shared set.
        surface->Release();
        return nullptr;
    }
    return surface;
}

TSoftSurface::TSoftSurface(std::shared_ptr<TSoftShared> shared, std::shared_ptr<TSoftDisplay> display,
                           const DDSCAPS2& caps)
    : mShared(std::move(shared)), mDisplay(std::move(display)), mCaps(caps)
{
    // Registers the surface before it has any pixels; Make allocates them after the lock is gone.
    std::lock_guard lock(mShared->mutex);
    mShared->surfaces.insert(this);
}

TSoftSurface::~TSoftSurface()
{
    // Releasing an attached surface below can run its destructor, which takes this same mutex on
    // the same thread, so the mutex has to allow that. The lock ends with this body, before the
    // member mShared lets go of the device.
    std::lock_guard lock(mShared->mutex);
    // Held presents refer to this surface by pointer and are drawn from its pixels, so they go out
    // while both still exist.
    mShared->ShowHeldPresents(this);
    mShared->surfaces.erase(this);
    mShared->ReleaseVideo(mChargeAdapter, mCharged);
    // The display keeps a plain pointer without a reference; it is cleared only if no other
    // surface has taken its place.
    if (mDisplay && mDisplay->primary == this)
        mDisplay->primary = nullptr;
    if (mBackBuffer)
        mBackBuffer->Release();
    if (mDepth)
        mDepth->Release();
    if (mClipper)
        mClipper->Release();
}

uint32_t TSoftSurface::AddRef() { return ++mRefs; }

uint32_t TSoftSurface::Release()
{
    // The decremented value is kept and tested instead of reading mRefs again, so just one of
    // several releasing threads sees zero and deletes.
    uint32_t left = --mRefs;
    if (left == 0)
        delete this;
    return left;
}

// Null and a surface of another device both give null. Callers that must tell them apart, such as
// Blt, test the original pointer too.
TSoftSurface* TSoftSurface::Own(IDirectDrawSurface7* surface) const
{
    auto* own = dynamic_cast<TSoftSurface*>(surface);
    return own && own->mShared == mShared ? own : nullptr;
}

void TSoftSurface::RestoreNow()
{
    // Comes before the scribbling, or a held present would show the scribble instead of its
    // picture.
    mShared->ShowHeldPresents(this);
    mLost = false;
    mPixels.Scribble();
}

void TSoftSurface::Evict()
{
    // Other surfaces keep their charge until they are destroyed.
    if (!(mCaps.dwCaps2 & DDSCAPS2_TEXTUREMANAGE))
        return;
    mShared->ReleaseVideo(mChargeAdapter, mCharged);
    // Zeroed so that the destructor doesn't give the same bytes back a second time.
    mCharged = 0;
}

void TSoftSurface::Describe(DDSURFACEDESC2& desc) const
{
    // Assigns the flags outright, so callers add theirs afterwards. dwSize is left alone: DoLock
    // and GetSurfaceDesc have checked it by then.
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PITCH | DDSD_PIXELFORMAT;
    desc.dwWidth = uint32_t(mPixels.Width());
    desc.dwHeight = uint32_t(mPixels.Height());
    desc.lPitch = mPixels.Pitch();
    desc.ddpfPixelFormat = FormatOf(mPixels.Layout());
    desc.ddsCaps = mCaps;
    desc.lpSurface = nullptr;
    if (mBackBuffer) {
        desc.dwFlags |= DDSD_BACKBUFFERCOUNT;
        desc.dwBackBufferCount = 1;
    }
}

void TSoftSurface::PresentArea(const RECT& area, bool fullScreen)
{
    if (!mShared->presenter || RectEmpty(area))
        return;
    // A windowed present is shown at once: the picture is taken from where
    // the window stands at the time.
    if (mShared->presentOnDemand && fullScreen) {
        // Only the surface and the area are noted, not a copy of the pixels. That is why Lock,
        // GetDC, RestoreNow and the destructor first show what is held for this surface.
        mShared->HoldPresent(this, area);
        return;
    }
    // Earlier held presents go first, so pictures reach the presenter in the order they were made.
    mShared->ShowHeldPresents();
    ShowArea(area, fullScreen);
}

// Needs a presenter, which it doesn't test for; PresentArea returns early without one.
void TSoftSurface::ShowArea(const RECT& area, bool fullScreen)
{
    HWND window = mDisplay ? mDisplay->window : 0;
    // A clipper's window takes precedence over the display's, which stays in use when the clipper
    // has none.
    if (mClipper && mClipper->Window())
        window = mClipper->Window();
    IPresenter& presenter = *mShared->presenter;
    // Has to be read before Present, because the ledger is given the count from before and after
    // it.
    const uint32_t before = presenter.PresentCount();
    TPresentChanges changes;
    // With damage on, the ledger's difference between the shown picture and this version limits
    // what counts as changed; otherwise the limit keeps its default.
    if (mShared->damage)
        changes.limit = mShared->ledger.ShownDifference(mPixels.Version(), before);
    presenter.Present(window, fullScreen, mPixels, area, &changes);
    mShared->ledger.NotePresent(mPixels.Version(), changes, before, presenter.PresentCount());
}

void TSoftSurface::FinishFramesWith(const TSoftSurface* other)
{
    mShared->FinishFrames(this);
    if (other)
        mShared->FinishFrames(other);
}

// Call it after the version has moved on, with the version read before the write: the current one
// is taken here as the result.
void TSoftSurface::Wrote(uint64_t before, const RECT& area)
{
    mShared->ledger.NoteWrite(before, mPixels.Version(), area);
}

HRESULT TSoftSurface::AddAttachedSurface(IDirectDrawSurface7* surface)
{
    return mShared->Call(
        "IDirectDrawSurface7::AddAttachedSurface",
        [&] {
            // Recorded frames that use this surface are drawn before its depth buffer changes.
            mShared->FinishFrames(this);
            return DoAttach(Own(surface));
        },
        [&] { return std::string(surface ? "surface" : "null"); });
}

// Attaches depth buffers only; a back buffer comes in through AttachBackBuffer. A null here may
// also stand for a surface of another device.
HRESULT TSoftSurface::DoAttach(TSoftSurface* surface)
{
    if (!surface || surface == this)
        return DDERR_INVALIDPARAMS;
    if (surface == mDepth || surface == mBackBuffer)
        return DDERR_SURFACEALREADYATTACHED;
    // One depth buffer at most, of exactly the same size, and never on a surface that is itself a
    // depth buffer.
    if (!IsDepthLayout(surface->mPixels.Layout()) || IsDepthLayout(mPixels.Layout()) || mDepth ||
        surface->mPixels.Width() != mPixels.Width() || surface->mPixels.Height() != mPixels.Height())
        return DDERR_CANNOTATTACHSURFACE;
    // This reference is given back by DoDetach or the destructor.
    surface->AddRef();
    mDepth = surface;
    return DD_OK;
}

HRESULT TSoftSurface::DeleteAttachedSurface(uint32_t flags, IDirectDrawSurface7* surface)
{
    return mShared->Call(
        "IDirectDrawSurface7::DeleteAttachedSurface",
        [&] {
            mShared->FinishFrames(this);
            // Null asks for whatever depth buffer is attached, whereas a foreign surface becomes
            // null in Own and is answered as not attached.
            if (!surface)
                return mDepth ? DoDetach(mDepth) : DDERR_SURFACENOTATTACHED;
            return DoDetach(Own(surface));
        },
        [&] { return ArgText({flags}); });
}

HRESULT TSoftSurface::DoDetach(TSoftSurface* surface)
{
    if (surface && surface == mBackBuffer)
        return DDERR_CANNOTDETACHSURFACE;
    if (!surface || surface != mDepth)
        return DDERR_SURFACENOTATTACHED;
    // Cleared before the release, which may delete the surface.
    mDepth = nullptr;
    surface->Release();
    return DD_OK;
}

HRESULT TSoftSurface::GetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface7** out)
{
    return mShared->Call(
        "IDirectDrawSurface7::GetAttachedSurface",
        [&] {
            if (!caps || !out)
                return DDERR_INVALIDPARAMS;
            *out = nullptr;
            for (TSoftSurface* attached : {mBackBuffer, mDepth}) {
                // Every requested bit has to be present, and a request of zero matches nothing
                // rather than the first surface. The back buffer is tried before the depth buffer.
                if (attached && caps->dwCaps && (attached->mCaps.dwCaps & caps->dwCaps) == caps->dwCaps) {
                    // The caller gets a reference of its own, apart from the one held by the
                    // attachment.
                    attached->AddRef();
                    *out = attached;
                    return DD_OK;
                }
            }
            return DDERR_NOTFOUND;
        },
        [&] { return ArgText({caps ? caps->dwCaps : 0}); });
}

HRESULT TSoftSurface::Blt(const RECT* destRect, IDirectDrawSurface7* source, const RECT* sourceRect, uint32_t flags,
                          DDBLTFX* effects)
{
    return mShared->Call(
        "IDirectDrawSurface7::Blt",
        [&] {
            TSoftSurface* from = Own(source);
            // A null source is let through for fills; DoBlt refuses it for copies.
            if (source && !from)
                return DDERR_INVALIDOBJECT;
            FinishFramesWith(from);
            return DoBlt(destRect, from, sourceRect, flags, effects);
        },
        [&] {
            return RectText(destRect) + " " + (source ? "surface " : "null ") + RectText(sourceRect) + " " +
                   ArgText({flags, effects ? effects->dwFillColor : 0});
        });
}

HRESULT TSoftSurface::DoBlt(const RECT* destRect, TSoftSurface* source, const RECT* sourceRect, uint32_t flags,
                            const DDBLTFX* effects)
{
    if (mLost || (source && source->mLost))
        return DDERR_SURFACELOST;
    if (mLocked || (source && source->mLocked))
        return DDERR_SURFACEBUSY;
    // A waiting blit skips the pending "still drawing" answers and leaves them for later calls,
    // unlike a waiting flip, which clears them.
    if (!(flags & DDBLT_WAIT) && mShared->TakeStillDrawing(TStillDrawing::Blt))
        return DDERR_WASSTILLDRAWING;
    // Fills read their value from 'effects', so it has to be there and of the expected size before
    // the branches below use it.
    if ((flags & (DDBLT_DDFX | DDBLT_COLORFILL | DDBLT_DEPTHFILL)) && (!effects || effects->dwSize != sizeof(DDBLTFX)))
        return DDERR_INVALIDPARAMS;

    RECT whole = WholeRect(mPixels);
    RECT dest = destRect ? *destRect : whole;
    // With a clipper the destination may reach past the surface and is cut; without one that is an
    // error.
    if (RectEmpty(dest) || (!Clipped() && !RectInside(dest, mPixels.Width(), mPixels.Height())))
        return DDERR_INVALIDRECT;
    // For a 640x480 surface, a destination of left -10, top 0, right 90, bottom 50 leaves 0, 0,
    // 90, 50.
    RECT visible = IntersectRects(dest, whole);
    const uint64_t before = mPixels.Version();

    if (flags & (DDBLT_COLORFILL | DDBLT_DEPTHFILL)) {
        bool depth = (flags & DDBLT_DEPTHFILL) != 0;
        // The kind of fill has to match the kind of surface: colour into a depth layout, or depth
        // into a colour one, is refused.
        if (depth != IsDepthLayout(mPixels.Layout()) || mPixels.Layout() == TPixelLayout::Unknown)
            return DDERR_INVALIDPARAMS;
        if (depth) {
            uint32_t value = effects->dwFillDepth;
            // A destination clipped away entirely makes these loops run zero times.
            for (int y = visible.top; y < visible.bottom; ++y)
                for (int x = visible.left; x < visible.right; ++x)
                    WriteDepth(mPixels.Layout(), mPixels.Pixel(x, y), value);
            // The loop writes straight into memory, so the version is moved on here, once for the
            // whole fill.
            mPixels.Touch();
        } else {
            FillPixels(mPixels, visible, effects->dwFillColor);
        }
    } else {
        if (!source)
            return DDERR_INVALIDPARAMS;
        const TPixelBuffer& from = source->mPixels;
        RECT src = sourceRect ? *sourceRect : WholeRect(from);
        if (!RectInside(src, from.Width(), from.Height()))
            return DDERR_INVALIDRECT;
        TPixelLayout a = from.Layout(), b = mPixels.Layout();
        // Equal layouts are copied whatever they are, depth included; only colour layouts are
        // converted into one another.
        if (a != b && (!IsColourLayout(a) || !IsColourLayout(b)))
            return DDERR_INVALIDPIXELFORMAT;
        // Nothing is left to copy, which counts as success and leaves the version unchanged.
        if (RectEmpty(visible))
            return DD_OK;
        CopyPixels(mPixels, dest, visible, from, src);
    }
    Wrote(before, visible);
    if (IsPrimary())
        PresentArea(visible, mDisplay && mDisplay->FullScreen());
    return DD_OK;
}

HRESULT TSoftSurface::BltFast(uint32_t x, uint32_t y, IDirectDrawSurface7* source, const RECT* sourceRect,
                              uint32_t flags)
{
    return mShared->Call(
        "IDirectDrawSurface7::BltFast",
        [&] {
            TSoftSurface* from = Own(source);
            // There are no fills here, so a null source is refused just like a foreign one, and
            // DoBltFast can use the pointer unchecked.
            if (!from)
                return DDERR_INVALIDPARAMS;
            FinishFramesWith(from);
            return DoBltFast(x, y, from, sourceRect, flags);
        },
        [&] {
            return ArgText({x, y}) + " " + RectText(sourceRect) + " " + ArgText({flags});
        });
}

// Copies at the source's own size, without scaling, clipping or converting; a clipper makes no
// difference here.
HRESULT TSoftSurface::DoBltFast(uint32_t x, uint32_t y, TSoftSurface* source, const RECT* sourceRect, uint32_t flags)
{
    if (mLost || source->mLost)
        return DDERR_SURFACELOST;
    if (mLocked || source->mLocked)
        return DDERR_SURFACEBUSY;
    if (!(flags & DDBLTFAST_WAIT) && mShared->TakeStillDrawing(TStillDrawing::Blt))
        return DDERR_WASSTILLDRAWING;
    const TPixelBuffer& from = source->mPixels;
    RECT src = sourceRect ? *sourceRect : WholeRect(from);
    // The unsigned position is bounded before it is cast: 0xFFFFFFFF would otherwise turn into -1.
    // A position equal to the width or height passes and is left to the RectInside test below.
    if (!RectInside(src, from.Width(), from.Height()) || x > uint32_t(mPixels.Width()) ||
        y > uint32_t(mPixels.Height()))
        return DDERR_INVALIDRECT;
    // With x 10 and a source from 0 to 32, the destination runs from 10 to 42.
    RECT dest{int32_t(x), int32_t(y), int32_t(x) + (src.right - src.left), int32_t(y) + (src.bottom - src.top)};
    if (!RectInside(dest, mPixels.Width(), mPixels.Height()))
        return DDERR_INVALIDRECT;
    if (from.Layout() != mPixels.Layout())
        return DDERR_INVALIDPIXELFORMAT;
    const uint64_t before = mPixels.Version();
    CopyPixels(mPixels, dest, dest, from, src);
    Wrote(before, dest);
    if (IsPrimary())
        PresentArea(dest, mDisplay && mDisplay->FullScreen());
    return DD_OK;
}

HRESULT TSoftSurface::Flip(IDirectDrawSurface7* target, uint32_t flags)
{
    return mShared->Call(
        "IDirectDrawSurface7::Flip",
        [&] {
            // Null means the back buffer. If there is none, a foreign target also compares equal,
            // as null, and DoFlip then answers DDERR_NOTFLIPPABLE.
            if (target && Own(target) != mBackBuffer)
                return DDERR_INVALIDPARAMS;
            FinishFramesWith(mBackBuffer);
            return DoFlip(flags);
        },
        [&] { return ArgText({flags}); });
}

HRESULT TSoftSurface::DoFlip(uint32_t flags)
{
    if (!mBackBuffer || !(mCaps.dwCaps & DDSCAPS_FLIP))
        return DDERR_NOTFLIPPABLE;
    if (mLost || mBackBuffer->mLost)
        return DDERR_SURFACELOST;
    if (mLocked || mBackBuffer->mLocked)
        return DDERR_SURFACEBUSY;
    // Waiting uses up all pending "still drawing" answers at once; otherwise a pending one is
    // returned and nothing is swapped.
    if (flags & DDFLIP_WAIT)
        mShared->stillDrawing[size_t(TStillDrawing::Flip)] = 0;
    else if (mShared->TakeStillDrawing(TStillDrawing::Flip))
        return DDERR_WASSTILLDRAWING;
    // Memory, pitch and version change places, but layout and size don't, so both surfaces have to
    // agree in those. Each picture keeps its version, so no write is reported.
    mPixels.Swap(mBackBuffer->mPixels);
    PresentArea(WholeRect(mPixels), true);
    return DD_OK;
}

HRESULT TSoftSurface::GetFlipStatus(uint32_t flags)
{
    return mShared->Call(
        "IDirectDrawSurface7::GetFlipStatus",
        [&] {
            if (mLost)
                return DDERR_SURFACELOST;
            if (flags != DDGFS_CANFLIP && flags != DDGFS_ISFLIPDONE)
                return DDERR_INVALIDPARAMS;
            // Status queries have their own kind of pending answer, so polling doesn't use up
            // those meant for Flip itself.
            return mShared->TakeStillDrawing(TStillDrawing::FlipStatus) ? DDERR_WASSTILLDRAWING : DD_OK;
        },
        [&] { return ArgText({flags}); });
}

HRESULT TSoftSurface::GetBltStatus(uint32_t flags)
{
    return mShared->Call(
        "IDirectDrawSurface7::GetBltStatus",
        [&] {
            if (mLost)
                return DDERR_SURFACELOST;
            if (flags != DDGBS_CANBLT && flags != DDGBS_ISBLTDONE)
                return DDERR_INVALIDPARAMS;
            return mShared->TakeStillDrawing(TStillDrawing::BltStatus) ? DDERR_WASSTILLDRAWING : DD_OK;
        },
        [&] { return ArgText({flags}); });
}

HRESULT TSoftSurface::Lock(const RECT* rect, DDSURFACEDESC2* desc, uint32_t flags, void*)
{
    return mShared->Call(
        "IDirectDrawSurface7::Lock",
        [&] {
            // The caller gets a bare pointer and may write through it unnoticed, so recorded
            // drawing and held presents are settled first, even if DoLock then refuses.
            mShared->FinishFrames(this);
            mShared->ShowHeldPresents(this);
            return DoLock(rect, desc);
        },
        [&] { return RectText(rect) + " " + ArgText({flags}); });
}

HRESULT TSoftSurface::DoLock(const RECT* rect, DDSURFACEDESC2* desc)
{
    if (!desc || desc->dwSize != DDSURFACEDESC2_SIZE)
        return DDERR_INVALIDPARAMS;
    if (mLost)
        return DDERR_SURFACELOST;
    if (mLocked)
        return DDERR_SURFACEBUSY;
    RECT area = rect ? *rect : WholeRect(mPixels);
    if (!RectInside(area, mPixels.Width(), mPixels.Height()))
        return DDERR_INVALIDRECT;
    // Has to come before the next two lines, since it overwrites the flags and clears the pointer.
    Describe(*desc);
    desc->dwFlags |= DDSD_LPSURFACE;
    // Points at the area's top left pixel, while the pitch remains that of the whole surface: the
    // next row is one full pitch further on.
    desc->lpSurface = mPixels.Pixel(area.left, area.top);
    mLocked = true;
    mLockArea = area;
    return DD_OK;
}

HRESULT TSoftSurface::Unlock(const RECT*)
{
    return mShared->Call(
        "IDirectDrawSurface7::Unlock",
        [&] {
            // A lock that came from GetDC can only be ended by ReleaseDC.
            if (!mLocked || mContext)
                return DDERR_NOTLOCKED;
            mLocked = false;
            const uint64_t before = mPixels.Version();
            // What the caller really wrote is unknown, so the pixels get a new version and the
            // whole locked area counts as written.
            mPixels.Touch();
            Wrote(before, mLockArea);
            if (IsPrimary())
                PresentArea(WholeRect(mPixels), mDisplay && mDisplay->FullScreen());
            return DD_OK;
        },
        [] { return std::string(); });
}

HRESULT TSoftSurface::GetSurfaceDesc(DDSURFACEDESC2* desc)
{
    return mShared->Call(
        "IDirectDrawSurface7::GetSurfaceDesc",
        [&] {
            if (!desc || desc->dwSize != DDSURFACEDESC2_SIZE)
                return DDERR_INVALIDPARAMS;
            Describe(*desc);
            return DD_OK;
        },
        [] { return std::string(); });
}

HRESULT TSoftSurface::GetCaps(DDSCAPS2* caps)
{
    return mShared->Call(
        "IDirectDrawSurface7::GetCaps", [&] { return Give(caps, mCaps); }, [] { return std::string(); });
}

HRESULT TSoftSurface::GetPixelFormat(DDPIXELFORMAT* format)
{
    return mShared->Call(
        "IDirectDrawSurface7::GetPixelFormat", [&] { return Give(format, FormatOf(mPixels.Layout())); },
        [] { return std::string(); });
}

HRESULT TSoftSurface::IsLost()
{
    return mShared->Call(
        "IDirectDrawSurface7::IsLost", [&] { return mLost ? DDERR_SURFACELOST : DD_OK; }, [] { return std::string(); });
}

HRESULT TSoftSurface::Restore()
{
    return mShared->Call(
        "IDirectDrawSurface7::Restore",
        [&] {
            // A surface that isn't lost keeps its contents; only a real restore scribbles them.
            if (!mLost)
                return DD_OK;
            // While the device reports a failure, that answer is passed on and the surface stays
            // lost.
            if (FAILED(mShared->cooperativeAnswer))
                return mShared->cooperativeAnswer;
            mShared->FinishFrames(this);
            RestoreNow();
            return DD_OK;
        },
        [] { return std::string(); });
}

HRESULT TSoftSurface::SetClipper(IDirectDrawClipper* clipper)
{
    return mShared->Call(
        "IDirectDrawSurface7::SetClipper",
        [&] {
            auto* own = dynamic_cast<TSoftClipper*>(clipper);
            if (clipper && !own)
                return DDERR_INVALIDOBJECT;
            // Taken before the old one is released, so setting the same clipper again can't
            // destroy it in between. Null just removes the clipper.
            if (own)
                own->AddRef();
            if (mClipper)
                mClipper->Release();
            mClipper = own;
            return DD_OK;
        },
        [&] { return std::string(clipper ? "clipper" : "null"); });
}

HRESULT TSoftSurface::GetClipper(IDirectDrawClipper** out)
{
    return mShared->Call(
        "IDirectDrawSurface7::GetClipper",
        [&] {
            if (!out)
                return DDERR_INVALIDPARAMS;
            *out = mClipper;
            // The caller's pointer has already been set to null by now.
            if (!mClipper)
                return DDERR_NOCLIPPERATTACHED;
            mClipper->AddRef();
            return DD_OK;
        },
        [] { return std::string(); });
}

HRESULT TSoftSurface::GetDC(HDC* out)
{
    return mShared->Call(
        "IDirectDrawSurface7::GetDC",
        [&] {
            if (!out)
                return DDERR_INVALIDPARAMS;
            *out = nullptr;
            if (mLost)
                return DDERR_SURFACELOST;
            if (mLocked)
                return DDERR_SURFACEBUSY;
            if (!IsColourLayout(mPixels.Layout()))
                return DDERR_INVALIDPIXELFORMAT;
            mShared->FinishFrames(this);
            mShared->ShowHeldPresents(this);
            // The surface owns the context and hands out a plain pointer, which is good only until
            // ReleaseDC.
            mContext = std::make_unique<TContext>(*this);
            // Makes Lock, Blt and Flip answer busy; StretchFrom doesn't test this flag and can
            // still draw.
            mLocked = true;
            *out = mContext.get();
            return DD_OK;
        },
        [] { return std::string(); });
}

HRESULT TSoftSurface::ReleaseDC(HDC context)
{
    return mShared->Call(
        "IDirectDrawSurface7::ReleaseDC",
        [&] {
            // Only the context now handed out is accepted, so a second release is refused.
            if (!mContext || context != mContext.get())
                return DDERR_NOTLOCKED;
            mContext.reset();
            mLocked = false;
            const uint64_t before = mPixels.Version();
            mPixels.Touch();
            // The context keeps no record of where it drew, so the whole surface counts as
            // written.
            Wrote(before, WholeRect(mPixels));
            if (IsPrimary())
                PresentArea(WholeRect(mPixels), mDisplay && mDisplay->FullScreen());
            return DD_OK;
        },
        [] { return std::string(); });
}
