#pragma once
// The capabilities the statistics report writes in "DxInfo": those of the
// hardware device of the primary adapter, asked for afresh each time, apart
// from the display the game draws with.

#include "core/online/GraphicsCaps.h"

class IGraphicsDevice;

class TDeviceCapsQuery : public IGraphicsDeviceCaps {
public:
    explicit TDeviceCapsQuery(IGraphicsDevice& device) : mDevice(device) {}

    // Unavailable when the device gives no DirectDraw or Direct3D object; a
    // device without a hardware rasteriser fills zeros.
    Result QueryCaps(TGraphicsCaps& caps) override;

private:
    IGraphicsDevice& mDevice;
};
