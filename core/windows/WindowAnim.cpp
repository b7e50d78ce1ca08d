/*
 * Forwards task steps to the window, and unlinks on destruction.
 */
#include "core/windows/WindowAnim.h"

#include "core/windows/Window.h"

TWindowAnim::~TWindowAnim()
{
    if (mWindow)
        mWindow->mAnimTask = nullptr;
}

bool TWindowAnim::Step() { return mWindow && mWindow->OnTimer(); }
