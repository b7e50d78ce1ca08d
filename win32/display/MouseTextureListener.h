#pragma once
// A task of the platform's listener list, which the display runs once it
// restored its assets after a display loss: the mouse image is then set
// again from its restored textures. The overlay and the listener forget each
// other when either goes.

#include "core/runtime/Task.h"

class TMouseOverlay;

class TMouseTextureListener : public TTask {
public:
    explicit TMouseTextureListener(TMouseOverlay& overlay) : mOverlay(&overlay) {}
    ~TMouseTextureListener() override;

    // False (finished) once the overlay is gone.
    bool Run() override;
    void Detach() { mOverlay = nullptr; }

private:
    TMouseOverlay* mOverlay;
};
