#include "host/graphics/MemoryPresenter.h"

#include "host/graphics/SurfaceBlit.h"

void TMemoryPresenter::SetFullScreen(HWND, bool, int, int) {}

void TMemoryPresenter::Show(HWND, bool, const RECT&) {}

RECT TMemoryPresenter::WindowArea(HWND window, const TPixelBuffer& primary) const
{
    int x = 0, y = 0, width = 0, height = 0;
    if (mWindows && window && mWindows->ClientToScreen(window, x, y) &&
        mWindows->GetClientSize(window, width, height) && width > 0 && height > 0)
        return RECT{x, y, x + width, y + height};
    return WholeRect(primary);
}

void TMemoryPresenter::Present(HWND window, bool fullScreen, const TPixelBuffer& primary, const RECT& area)
{
    if (!IsColourLayout(primary.Layout()))
        return;
    RECT shown = fullScreen ? WholeRect(primary) : WindowArea(window, primary);
    int width = shown.right - shown.left, height = shown.bottom - shown.top;
    if (mImage.width != width || mImage.height != height)
        mImage = TArgbImage(width, height, 0xFF000000);
    RECT copied = IntersectRects(IntersectRects(area, shown), WholeRect(primary));
    for (int y = copied.top; y < copied.bottom; ++y)
        RowToArgb(primary.Layout(), primary.Row(y) + copied.left * BytesPerPixel(primary.Layout()),
                  &mImage.At(copied.left - shown.left, y - shown.top), copied.right - copied.left);
    ++mPresents;
    if (!RectEmpty(copied))
        Show(window, fullScreen,
             RECT{copied.left - shown.left, copied.top - shown.top, copied.right - shown.left,
                  copied.bottom - shown.top});
}
