/*
 * Rectangle arithmetic on half-open rectangles supports two pixel operations, a fill and a
 * stretching, converting copy. Both first cut the destination to what may be written, then work
 * row by row through Row, since each buffer has its own pitch. They call Touch after writing, and
 * a call that returns early leaves the target's version alone, so caches of it stay valid.
 */
#include "host/graphics/pixels/SurfaceBlit.h"

#include <algorithm>
#include <cstring>
#include <vector>

bool RectEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

bool RectInside(const RECT& rect, int width, int height)
{
    return !RectEmpty(rect) && rect.left >= 0 && rect.top >= 0 && rect.right <= width && rect.bottom <= height;
}

RECT IntersectRects(const RECT& a, const RECT& b)
{
    // Rectangles that do not meet give crossed sides here; they are replaced by zeros, so widths
    // taken from the result are never negative.
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (RectEmpty(r))
        return RECT{};
    return r;
}

RECT UniteRects(const RECT& a, const RECT& b)
{
    if (RectEmpty(a))
        return b;
    if (RectEmpty(b))
        return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

RECT WholeRect(const TPixelBuffer& buffer) { return RECT{0, 0, buffer.Width(), buffer.Height()}; }

void FillPixels(TPixelBuffer& target, const RECT& rect, uint32_t raw)
{
    RECT r = IntersectRects(rect, WholeRect(target));
    if (RectEmpty(r))
        return;
    TPixelLayout layout = target.Layout();
    int bytes = BytesPerPixel(layout);
    // The first row pixel by pixel, the others copied from it: a clear of
    // the whole frame every frame runs at the speed of a memory copy.
    uint8_t* first = target.Row(r.top) + r.left * bytes;
    for (int x = r.left; x < r.right; ++x)
        WriteRaw(layout, first + (x - r.left) * bytes, raw);
    const size_t rowBytes = size_t(r.right - r.left) * size_t(bytes);
    for (int y = r.top + 1; y < r.bottom; ++y)
        std::memcpy(target.Row(y) + r.left * bytes, first, rowBytes);
    target.Touch();
}

void CopyPixels(TPixelBuffer& target, const RECT& destRect, const RECT& clip, const TPixelBuffer& source,
                const RECT& sourceRect)
{
    RECT visible = IntersectRects(IntersectRects(destRect, clip), WholeRect(target));
    if (RectEmpty(visible) || RectEmpty(sourceRect))
        return;
    TPixelLayout from = source.Layout(), to = target.Layout();
    bool sameLayout = from == to;
    if (!sameLayout && (!IsColourLayout(from) || !IsColourLayout(to)))
        return;

    // The source region is copied first when it may overlap the target.
    const TPixelBuffer* src = &source;
    RECT srcRect = sourceRect;
    TPixelBuffer copy;
    // Within one buffer, writing a row could destroy source rows still to be read, so the region
    // is set aside and its coordinates restart at 0, 0. If that memory is refused, the target
    // stays unchanged.
    if (&source == &target) {
        int w = sourceRect.right - sourceRect.left, h = sourceRect.bottom - sourceRect.top;
        if (!copy.Allocate(from, w, h, 0))
            return;
        int bytes = BytesPerPixel(from);
        for (int y = 0; y < h; ++y)
            std::memcpy(copy.Row(y), source.Row(sourceRect.top + y) + sourceRect.left * bytes, size_t(w) * bytes);
        src = &copy;
        srcRect = RECT{0, 0, w, h};
    }

    // The sampling products below can exceed 32 bits for large rectangles, hence the 64-bit sizes.
    int64_t dw = int64_t(destRect.right) - destRect.left, dh = int64_t(destRect.bottom) - destRect.top;
    int64_t sw = srcRect.right - srcRect.left, sh = srcRect.bottom - srcRect.top;
    int count = visible.right - visible.left;
    int fromBytes = BytesPerPixel(from), toBytes = BytesPerPixel(to);
    bool unscaled = dw == sw && dh == sh;
    std::vector<int> columns(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Counted from the whole destination's edge, not the visible one, so clipping does not
        // shift which source pixels are taken.
        int64_t x = visible.left + i - int64_t(destRect.left);
        // This is (x + 0.5) * sw / dw in whole numbers. Two source columns on four give 2/8, 6/8,
        // 10/8 and 14/8, so 0, 0, 1, 1; four on two give 1 and 3. As x is below dw, the result
        // stays below sw.
        columns[size_t(i)] = int(srcRect.left + (2 * x + 1) * sw / (2 * dw));
    }
    std::vector<uint32_t> argb(static_cast<size_t>(count));
    std::vector<uint8_t> gathered(static_cast<size_t>(count) * static_cast<size_t>(fromBytes));
    for (int y = visible.top; y < visible.bottom; ++y) {
        int64_t dy = y - int64_t(destRect.top);
        int sy = int(srcRect.top + (2 * dy + 1) * sh / (2 * dh));
        const uint8_t* srcRow = src->Row(sy);
        uint8_t* dstRow = target.Row(y) + visible.left * toBytes;
        const uint8_t* pixels;
        if (unscaled) {
            // At equal size the formula gives x itself, so the columns are consecutive and the row
            // can be used in place.
            pixels = srcRow + columns[0] * fromBytes;
        } else {
            for (int i = 0; i < count; ++i)
                std::memcpy(&gathered[size_t(i) * fromBytes], srcRow + columns[size_t(i)] * fromBytes,
                            size_t(fromBytes));
            pixels = gathered.data();
        }
        // Equal layouts move raw bytes, which is also what lets depth and palette pixels through,
        // as they have no ARGB form.
        if (sameLayout) {
            std::memcpy(dstRow, pixels, size_t(count) * toBytes);
        } else {
            RowToArgb(from, pixels, argb.data(), count);
            RowFromArgb(to, argb.data(), dstRow, count);
        }
    }
    target.Touch();
}
