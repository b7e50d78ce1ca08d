/*
 * Keeps a picture of what the window shows and changes only the pixels that differ. Present
 * converts each row of the given area to ARGB, compares it with the picture and copies the
 * differing span, while NoteChange gathers the spans into bands. The bands then go to Show, which
 * does nothing here and is the hook for a presenter with a real window.
 */
#include "host/graphics/MemoryPresenter.h"

#include "host/graphics/SurfaceBlit.h"

#include <algorithm>
#include <cstring>

void TMemoryPresenter::SetFullScreen(HWND, bool, int, int) {}

void TMemoryPresenter::Show(HWND, bool, const std::vector<RECT>&) {}

RECT TMemoryPresenter::WindowArea(HWND window, const TPixelBuffer& primary) const
{
    int x = 0, y = 0, width = 0, height = 0;
    if (mWindows && window && mWindows->ClientToScreen(window, x, y) &&
        mWindows->GetClientSize(window, width, height) && width > 0 && height > 0)
        return RECT{x, y, x + width, y + height};
    return WholeRect(primary);
}

void TMemoryPresenter::NoteChange(int y, int left, int right)
{
    RECT* band = mChanged.empty() ? nullptr : &mChanged.back();
    // Only the last band is looked at, so rows must come from top to bottom.
    if (band && band->top / kBandRows == y / kBandRows) {
        band->left = std::min(band->left, left);
        band->right = std::max(band->right, right);
        band->bottom = y + 1;
    } else {
        mChanged.push_back(RECT{left, y, right, y + 1});
    }
}

void TMemoryPresenter::Present(HWND window, bool fullScreen, const TPixelBuffer& primary, const RECT& area)
{
    if (!IsColourLayout(primary.Layout()))
        return;
    RECT shown = fullScreen ? WholeRect(primary) : WindowArea(window, primary);
    int width = shown.right - shown.left, height = shown.bottom - shown.top;
    mChanged.clear();
    // A new picture is new everywhere.
    const bool whole = mImage.width != width || mImage.height != height;
    if (whole)
        mImage = TArgbImage(width, height, 0xFF000000);
    // A window may hang over the primary's edge, so the area is also cut to the primary before its
    // rows are read.
    RECT copied = IntersectRects(IntersectRects(area, shown), WholeRect(primary));
    const int count = RectEmpty(copied) ? 0 : copied.right - copied.left;
    mRow.resize(size_t(count));
    for (int y = copied.top; count > 0 && y < copied.bottom; ++y) {
        RowToArgb(primary.Layout(), primary.Row(y) + copied.left * BytesPerPixel(primary.Layout()), mRow.data(),
                  count);
        uint32_t* picture = &mImage.At(copied.left - shown.left, y - shown.top);
        if (std::memcmp(picture, mRow.data(), size_t(count) * 4) == 0)
            continue;
        int first = 0, last = count;
        // The comparison above found a difference, so both scans stop inside the row. If pixels 2
        // and 5 differ, first is 2 and last is 6.
        while (picture[first] == mRow[size_t(first)])
            ++first;
        while (picture[last - 1] == mRow[size_t(last - 1)])
            --last;
        std::memcpy(picture + first, mRow.data() + first, size_t(last - first) * 4);
        NoteChange(y - shown.top, copied.left - shown.left + first, copied.left - shown.left + last);
    }
    // A resized picture also changed outside the copied area, so one full rectangle replaces the
    // bands.
    if (whole && width > 0 && height > 0)
        mChanged.assign(1, RECT{0, 0, width, height});
    ++mPresents;
    if (!RectEmpty(copied))
        Show(window, fullScreen, mChanged);
}
