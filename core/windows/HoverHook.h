#pragma once

#include "core/base/Rect.h"

class TWindow;

// Answers the hover events that reach windows (TWindow::OnMouseHover).
class THoverHook {
public:
    virtual ~THoverHook() = default;
    // True when the hover was handled; the point is in the window's
    // coordinates.
    virtual bool OnMouseHover(TWindow* window, const TPoint& point) = 0;
};
