#pragma once
// The soft graphics device: DirectDraw and Direct3D 7 drawn in software by
// this process, with its presenter and the control object for tests.

#include "host/graphics/api/GraphicsDevice.h"
#include "host/graphics/device/SoftDeviceControl.h"

#include <memory>

class TSoftGraphicsDevice final : public IGraphicsDevice {
public:
    // Frames go to the presenter (TMemoryPresenter when none is given).
    explicit TSoftGraphicsDevice(std::shared_ptr<IPresenter> presenter = nullptr);

    HRESULT DirectDrawCreateEx(const GUID* guid, IDirectDraw7** out) override;
    HRESULT DirectDrawEnumerateEx(LPDDENUMCALLBACKEXA callback, void* context, uint32_t flags) override;
    int GetScreenCaps(int index) override;

    TSoftDeviceControl& Control() { return mControl; }

private:
    std::shared_ptr<TSoftShared> mShared;
    TSoftDeviceControl mControl;
};
