/*
 * Helpers for windows that may not exist: a null window is passed over, gives an empty rectangle
 * or counts as not hit.
 */
#include "game/dialogs/ChildWindows.h"

#include "core/windows/WindowFlags.h"

void SetShown(TWindow* window, bool shown)
{
    if (!window)
        return;
    const uint32_t flags = window->GetFlags();
    window->SetFlags(shown ? uint32_t(kWindowVisible) : flags & ~uint32_t(kWindowVisible));
}

TRect ScreenRectOf(const TWindow* window) { return window ? window->GetScreenRect() : TRect(); }

bool IsOver(const TWindow* window, const TPoint& point) { return window && window->GetScreenRect().Contains(point); }
