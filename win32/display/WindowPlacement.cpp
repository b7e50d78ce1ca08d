/*
 * Compares a window's outer size with the recorded desktop, and moves a window within its monitor
 * without resizing it.
 */
#include "win32/display/WindowPlacement.h"

#include "win32/display/DXContext.h"

bool IsWindowLargerThanDesktop(const TDXContext& context, IWindowSystem& windows, int width, int height)
{
    int outerWidth = width + windows.GetSystemMetrics(SM_CXFRAME) + windows.GetSystemMetrics(SM_CXEDGE);
    int outerHeight = height + windows.GetSystemMetrics(SM_CYFRAME) + windows.GetSystemMetrics(SM_CYEDGE) +
                      windows.GetSystemMetrics(SM_CYCAPTION);
    return context.GetDesktopWidth() < outerWidth || context.GetDesktopHeight() < outerHeight;
}

void CenterWindowOnMonitor(IWindowSystem& windows, HWND window, uint32_t flags)
{
    RECT rect, monitor, work;
    if (!windows.GetWindowRect(window, rect))
        return;
    windows.GetMonitorRects(rect, monitor, work);
    const RECT& area = (flags & kUseWorkArea) ? work : monitor;
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    // No position would fit such a window. One of exactly the area's size passes and lands on the
    // area's corner.
    if (width > area.right - area.left || height > area.bottom - area.top)
        return;
    int x = rect.left, y = rect.top;
    if (flags & kCentreWindow) {
        x = area.left + (area.right - area.left - width) / 2;
        y = area.top + (area.bottom - area.top - height) / 2;
    } else {
        // With an area from 0 to 1920, a window 800 wide at x 1500 would end at 2300, so x becomes
        // 1120.
        x = x < area.left ? area.left : x + width > area.right ? area.right - width : x;
        y = y < area.top ? area.top : y + height > area.bottom ? area.bottom - height : y;
    }
    // The flags make the call ignore the zero size and the window given for the order.
    windows.SetWindowPos(window, 0, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
