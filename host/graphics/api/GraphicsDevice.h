#pragma once
// The graphics device service: the two entry points of DirectDraw, through
// which the display code reaches every other object of a display device.
// Backend: TSoftGraphicsDevice (the soft device with an SDL2 or in-memory
// presenter, and a control object for tests).

#include "host/graphics/api/DirectDraw.h"

class IGraphicsDevice {
public:
    virtual ~IGraphicsDevice() = default;

    // The DirectDraw object of the device with this GUID, or of the primary
    // device for a null GUID.
    virtual HRESULT DirectDrawCreateEx(const GUID* guid, IDirectDraw7** out) = 0;
    // Lists the devices (DDENUM_ATTACHEDSECONDARYDEVICES and
    // DDENUM_DETACHEDSECONDARYDEVICES add the secondary ones).
    virtual HRESULT DirectDrawEnumerateEx(LPDDENUMCALLBACKEXA callback, void* context, uint32_t flags) = 0;
    // GetDeviceCaps of the screen's device context (HORZRES, VERTRES,
    // BITSPIXEL, NUMCOLORS): the desktop's mode; 0 for other indices.
    virtual int GetScreenCaps(int index) = 0;
};
