/*
 * Each present compares the primary's bytes with a kept copy of those last taken, converts just
 * the differing span of a row into the ARGB picture, and gathers the spans into rectangles by
 * band. Present picks the region and the rows, TakeRow compares and converts, NoteChange merges.
 * The raw copy and the picture must change together, since the comparison stands for the picture's
 * content. Rectangles are kept in picture coordinates and moved to the primary's when reported to
 * the caller.
 */
#include "host/graphics/presenters/MemoryPresenter.h"

#include "host/graphics/pixels/ByteDifference.h"
#include "host/graphics/pixels/SurfaceBlit.h"

#include <algorithm>
#include <cstring>

void TMemoryPresenter::SetFullScreen(HWND, bool, int, int) {}

void TMemoryPresenter::Show(HWND, bool, const std::vector<RECT>&) {}

RECT TMemoryPresenter::WindowArea(HWND window, const TPixelBuffer& primary) const
{
    int x = 0, y = 0, width = 0, height = 0;
    // A window without a usable client area falls back to the whole primary, so the picture does
    // not shrink to nothing.
    if (mWindows && window && mWindows->ClientToScreen(window, x, y) &&
        mWindows->GetClientSize(window, width, height) && width > 0 && height > 0)
        return RECT{x, y, x + width, y + height};
    return WholeRect(primary);
}

void TMemoryPresenter::NoteChange(int y, int left, int right)
{
    // Just the last rectangle is looked at, so rows must arrive from top to bottom. Rows 0 to 15
    // share a band and row 16 starts another; a second span on one row widens the same rectangle.
    RECT* band = mChanged.empty() ? nullptr : &mChanged.back();
    if (band && band->top / kBandRows == y / kBandRows) {
        band->left = std::min(band->left, left);
        band->right = std::max(band->right, right);
        band->bottom = y + 1;
    } else {
        mChanged.push_back(RECT{left, y, right, y + 1});
    }
}

void TMemoryPresenter::TakeRow(const TPixelBuffer& primary, const RECT& shown, int y, int left, int right, bool whole)
{
    const TPixelLayout layout = primary.Layout();
    const int bytes = BytesPerPixel(layout);
    const int count = right - left;
    const size_t rowBytes = size_t(count) * size_t(bytes);
    const uint8_t* row = primary.Row(y) + left * bytes;
    const int x = left - shown.left;
    const int width = shown.right - shown.left;
    // The kept bytes are packed at the picture's width without padding, so the primary's pitch
    // does not apply here.
    uint8_t* kept = &mRaw[(size_t(y - shown.top) * size_t(width) + size_t(x)) * size_t(bytes)];
    int first = 0, last = count;
    if (!whole) {
        const size_t firstByte = FirstDifference(kept, row, rowBytes);
        if (firstByte == rowBytes)
            return;
        // Byte positions are rounded outwards to whole pixels: with 2-byte pixels, a difference
        // from byte 5 to an end of 7 gives first 2 and last 4.
        first = int(firstByte) / bytes;
        last = (int(EndOfDifference(kept, row, rowBytes)) + bytes - 1) / bytes;
    }
    // Without this update the next present would compare against old bytes and report the same
    // change again.
    std::memcpy(kept + first * bytes, row + first * bytes, size_t(last - first) * size_t(bytes));
    RowToArgb(layout, row + first * bytes, &mImage.At(x + first, y - shown.top), last - first);
    NoteChange(y - shown.top, x + first, x + last);
}

void TMemoryPresenter::Present(HWND window, bool fullScreen, const TPixelBuffer& primary, const RECT& area,
                               TPresentChanges* changes)
{
    const TPixelLayout layout = primary.Layout();
    if (!IsColourLayout(layout))
        return;
    RECT shown = fullScreen ? WholeRect(primary) : WindowArea(window, primary);
    int width = shown.right - shown.left, height = shown.bottom - shown.top;
    const int bytes = BytesPerPixel(layout);
    mChanged.clear();
    // A new picture is new everywhere.
    const bool whole = mImage.width != width || mImage.height != height || mRawLayout != layout;
    if (whole) {
        mImage = TArgbImage(width, height, 0xFF000000);
        // The zeros are never compared while 'whole' is set, so pixels whose bytes really are zero
        // still get converted.
        mRaw.assign(size_t(width) * size_t(height) * size_t(bytes), 0);
        mRawLayout = layout;
    }
    // The device's word on where pixels may differ holds for the picture
    // only where it was taken from the last time.
    const bool moved = shown.left != mShown.left || shown.top != mShown.top;
    mShown = shown;
    // After a move or a new picture, the kept bytes belong to other places, and pixels outside the
    // caller's limit may differ too.
    const std::vector<RECT>* limit = changes && !whole && !moved ? changes->limit : nullptr;
    // A window can hang over the primary's edge; picture pixels out there have no source and are
    // not written.
    RECT copied = IntersectRects(IntersectRects(area, shown), WholeRect(primary));
    // The primary's own bytes are compared with those of the last present,
    // so that only the pixels that changed are converted.
    for (int y = copied.top; !RectEmpty(copied) && y < copied.bottom; ++y) {
        if (!limit) {
            TakeRow(primary, shown, y, copied.left, copied.right, whole);
            continue;
        }
        // Rectangles of the limit may overlap: the second pass finds the bytes already equal and
        // notes nothing.
        for (const RECT& rect : *limit) {
            const int left = std::max(rect.left, copied.left), right = std::min(rect.right, copied.right);
            if (y >= rect.top && y < rect.bottom && left < right)
                TakeRow(primary, shown, y, left, right, false);
        }
    }
    // The bands give way to one rectangle, because the fresh black fill changed pixels outside
    // 'area' as well.
    if (whole && width > 0 && height > 0)
        mChanged.assign(1, RECT{0, 0, width, height});
    ++mTally.presents;
    mTally.changing += mChanged.empty() ? 0 : 1;
    mTally.rectangles += uint32_t(mChanged.size());
    if (changes) {
        changes->known = true;
        changes->covered = !RectEmpty(copied) && copied.left == shown.left && copied.top == shown.top &&
                           copied.right == shown.right && copied.bottom == shown.bottom;
        changes->found.clear();
        for (const RECT& r : mChanged)
            changes->found.push_back(
                RECT{r.left + shown.left, r.top + shown.top, r.right + shown.left, r.bottom + shown.top});
    }
    // Called even when no pixel changed, with an empty list, but not when the present missed the
    // picture.
    if (!RectEmpty(copied))
        Show(window, fullScreen, mChanged);
}
