#pragma once
// Where the primary surface's pixels go: a real window (TSdlPresenter) or a
// picture kept in memory (TMemoryPresenter). The soft device calls it after
// every blit onto the primary surface and every flip.

#include "host/graphics/api/DxTypes.h"
#include "host/graphics/pixels/ArgbImage.h"
#include "host/graphics/pixels/PixelBuffer.h"
#include "host/window/WinConstants.h"

#include <vector>

// What the device knows and learns of the pixels of one present, in the
// primary surface's coordinates.
struct TPresentChanges {
    // Outside these the pixels are those of the last present (null: they
    // may differ anywhere).
    const std::vector<RECT>* limit = nullptr;
    // From the presenter: whether it can tell (the rest is then filled in),
    // where the picture changed, and whether the present covered the whole
    // picture.
    bool known = false;
    std::vector<RECT> found;
    bool covered = false;
};

// What the presents so far brought to the picture: how many there were, how
// many of them changed pixels, and the rectangles they changed, summed (a
// rectangle for each band of rows a present changed).
struct TPresentTally {
    uint32_t presents = 0;
    uint32_t changing = 0;
    uint32_t rectangles = 0;
};

class IPresenter {
public:
    virtual ~IPresenter() = default;
    // The display of the window became full screen (width x height, the
    // display mode) or windowed again.
    virtual void SetFullScreen(HWND window, bool fullScreen, int width, int height) = 0;
    // 'area' of the primary surface (screen coordinates) has new pixels.
    // Windowed, the window shows the part of the primary under its client
    // area; full screen, the whole primary.
    virtual void Present(HWND window, bool fullScreen, const TPixelBuffer& primary, const RECT& area,
                         TPresentChanges* changes = nullptr) = 0;
    // What the window shows now (empty before the first present).
    virtual TArgbImage Screenshot() = 0;
    virtual uint32_t PresentCount() = 0;
    virtual TPresentTally Tally() = 0;
};
