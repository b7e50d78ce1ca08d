/*
 * Detaches itself from the mouse overlay when destroyed; Run has the overlay restore its image.
 */
#include "win32/MouseTextureListener.h"

#include "win32/MouseOverlay.h"

TMouseTextureListener::~TMouseTextureListener()
{
    if (mOverlay)
        mOverlay->DetachListener();
}

bool TMouseTextureListener::Run()
{
    if (!mOverlay)
        return false;
    mOverlay->RestoreMouseImage();
    return true;
}
