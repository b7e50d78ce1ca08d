/*
 * Run hands over to the overlay's RestoreMouseImage; the destructor clears the overlay's pointer
 * to this listener.
 */
#include "win32/display/MouseTextureListener.h"

#include "win32/display/MouseOverlay.h"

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
