#pragma once
// Where the primary surface's pixels go: a real window (TSdlPresenter) or a
// picture kept in memory (TMemoryPresenter). The soft device calls it after
// every blit onto the primary surface and every flip.

#include "host/graphics/ArgbImage.h"
#include "host/graphics/DxTypes.h"
#include "host/graphics/PixelBuffer.h"
#include "host/window/WinConstants.h"

class IPresenter {
public:
    virtual ~IPresenter() = default;
    // The display of the window became full screen (width x height, the
    // display mode) or windowed again.
    virtual void SetFullScreen(HWND window, bool fullScreen, int width, int height) = 0;
    // 'area' of the primary surface (screen coordinates) has new pixels.
    // Windowed, the window shows the part of the primary under its client
    // area; full screen, the whole primary.
    virtual void Present(HWND window, bool fullScreen, const TPixelBuffer& primary, const RECT& area) = 0;
    // What the window shows now (empty before the first present).
    virtual TArgbImage Screenshot() = 0;
    virtual uint32_t PresentCount() = 0;
};
