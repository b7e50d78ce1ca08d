#pragma once
// The GDI calls the display and texture code makes on a surface's device
// context: a converting copy between two surfaces, stretched or not. A
// device context comes from IDirectDrawSurface7::GetDC and is valid until
// ReleaseDC; both contexts of a copy must come from the same graphics device.

#include "host/graphics/api/DxTypes.h"

#include <cstdint>

constexpr uint32_t SRCCOPY = 0x00CC0020;

// What GetDeviceCaps tells of the screen.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int NUMCOLORS = 24;  // -1 above 8 bits per pixel

class IDeviceContext {
public:
    // Copies the source rectangle of 'source' onto the destination rectangle
    // of this context, stretched with point sampling and clipped to both
    // surfaces; false when nothing could be copied.
    virtual bool StretchFrom(const RECT& destination, IDeviceContext& source, const RECT& sourceRect) = 0;

protected:
    ~IDeviceContext() = default;
};

using HDC = IDeviceContext*;

// Only SRCCOPY is known; other operations fail.
bool StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, uint32_t operation);
bool BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            uint32_t operation);
