/*
 * Counts a clipper's references and keeps its window handle, running both window methods through
 * the shared state's Call.
 */
#include "host/graphics/device/SoftClipper.h"

uint32_t TSoftClipper::Release()
{
    // The new count is kept in a local because mRefs is gone once the object deletes itself.
    uint32_t left = --mRefs;
    if (left == 0)
        delete this;
    return left;
}

HRESULT TSoftClipper::SetHWnd(uint32_t flags, HWND window)
{
    return mShared->Call(
        "IDirectDrawClipper::SetHWnd",
        [&] {
            mWindow = window;
            return DD_OK;
        },
        [&] {
            return ArgText({flags, static_cast<long long>(window)});
        });
}

HRESULT TSoftClipper::GetHWnd(HWND* window)
{
    return mShared->Call(
        "IDirectDrawClipper::GetHWnd", [&] { return Give(window, mWindow); }, [] { return std::string(); });
}
