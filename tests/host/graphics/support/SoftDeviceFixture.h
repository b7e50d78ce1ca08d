#pragma once
// A soft graphics device with one windowed DirectDraw object, and helpers to
// make surfaces of a layout and hold references for the length of a test.

#include "host/graphics/api/Direct3D.h"
#include "host/graphics/device/SoftGraphicsDevice.h"

#include <gtest/gtest.h>

// Holds one reference and releases it at the end of the scope.
template <class T> class TRef {
public:
    TRef() = default;
    explicit TRef(T* object) : mObject(object) {}
    TRef(TRef&& other) noexcept : mObject(other.mObject) { other.mObject = nullptr; }
    TRef& operator=(TRef&& other) noexcept
    {
        if (this != &other) {
            Reset();
            mObject = other.mObject;
            other.mObject = nullptr;
        }
        return *this;
    }
    ~TRef() { Reset(); }
    void Reset()
    {
        if (mObject)
            mObject->Release();
        mObject = nullptr;
    }
    T* operator->() const { return mObject; }
    T* get() const { return mObject; }
    T** out()
    {
        Reset();
        return &mObject;
    }
    explicit operator bool() const { return mObject != nullptr; }

private:
    T* mObject = nullptr;
};

// The primary surface of a windowed display, with a clipper on the window
// (none for window 0); empty, with a test failure, when it cannot be made.
TRef<IDirectDrawSurface7> MakeWindowedPrimary(IDirectDraw7* directDraw, HWND window);

class SoftDeviceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A surface of the layout; fails the test when it cannot be made.
    TRef<IDirectDrawSurface7> Make(TPixelLayout layout, int width, int height,
                                   uint32_t caps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
    HRESULT TryMake(TPixelLayout layout, int width, int height, uint32_t caps, TRef<IDirectDrawSurface7>& out,
                    uint32_t caps2 = 0);
    // Every pixel of the surface set to the ARGB colour.
    void FillArgb(IDirectDrawSurface7* surface, uint32_t argb);
    TArgbImage Read(IDirectDrawSurface7* surface) { return control().ReadPixels(surface); }
    TSoftDeviceControl& control() { return device->Control(); }

    std::unique_ptr<TSoftGraphicsDevice> device;
    TRef<IDirectDraw7> directDraw;
};
