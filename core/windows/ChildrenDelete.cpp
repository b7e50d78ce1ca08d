/*
 * Unlinks the child before giving it up, so that the parent does not keep a pointer to a deleted
 * window.
 */
#include "core/windows/ChildrenDelete.h"

#include "core/windows/Window.h"
#include "core/windows/WindowManager.h"

bool ChildrenDelete::Visit(TWindow* child)
{
    mWindow->RemoveChild(child);
    if (mManager)
        mManager->DestroyWindow(child);
    else
        delete child;
    return true;
}
