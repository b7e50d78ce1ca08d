/*
 * Masks the flags of each visited child, parents before their own children.
 */
#include "core/windows/WindowClearFlags.h"

#include "core/windows/Window.h"

bool TWindowClearFlags::Visit(TWindow* child)
{
    child->SetFlags(child->GetFlags() & mMask);
    if (mRecursive)
        child->VisitChildren(*this, false);
    return true;
}
