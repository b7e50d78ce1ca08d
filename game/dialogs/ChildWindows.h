#pragma once
// How the game's dialogs and maps reach the windows their scripts made: by
// name below a window, of one class or not at all, shown and hidden through
// the visible flag.

#include "core/base/Rect.h"
#include "core/base/String.h"
#include "core/windows/Window.h"

// The window of the name below the window (at any depth) when it is of the
// class; null otherwise, also for a null window.
template <class T> T* FindChildOf(TWindow* window, const TString& name)
{
    TWindow* child = window ? window->FindChild(name) : nullptr;
    return child && child->IsKindOf(T::ClassId()) ? static_cast<T*>(child) : nullptr;
}

// Shows or hides the window; nothing for null.
void SetShown(TWindow* window, bool shown);

// The window's screen rectangle; empty for null.
TRect ScreenRectOf(const TWindow* window);

// Whether the window exists and the point lies in its screen rectangle.
bool IsOver(const TWindow* window, const TPoint& point);
