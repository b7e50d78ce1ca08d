/*
 * Grows the extent by edges rather than sizes, so a child's offset counts: left 30 and width 50
 * need 80.
 */
#include "core/windows/GetLargest.h"

#include <algorithm>

#include "core/windows/Window.h"

bool GetLargest::Visit(TWindow* child)
{
    mWidth = std::max(mWidth, child->GetRect().right);
    mHeight = std::max(mHeight, child->GetRect().bottom);
    return true;
}
