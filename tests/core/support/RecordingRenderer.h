#pragma once

#include "core/graphics/Renderer.h"
#include "tests/core/support/RecordingDisplay.h"

// The renderer over a RecordingDisplay for the lifetime of this object: the
// display factory is installed and the renderer made at construction, and
// both are taken down at destruction.
class RecordingRenderer {
public:
    RecordingRenderer();
    ~RecordingRenderer();
    RecordingRenderer(const RecordingRenderer&) = delete;
    RecordingRenderer& operator=(const RecordingRenderer&) = delete;

    TRenderer& Renderer() { return *mRenderer; }
    // Owned by the renderer.
    RecordingDisplay& Display() { return *mDisplay; }

private:
    RecordingDisplay* mDisplay = nullptr;
    TRenderer* mRenderer = nullptr;
};
