/*
 * Installs a factory that remembers the display it makes, so tests can reach an object the
 * renderer owns. The factory must be in place before the renderer is first asked for.
 */
#include "tests/core/support/RecordingRenderer.h"

#include <memory>

RecordingRenderer::RecordingRenderer()
{
    TRenderer::SetDisplayFactory([this]() -> std::unique_ptr<IRenderDisplay> {
        auto display = std::make_unique<RecordingDisplay>();
        mDisplay = display.get();
        return display;
    });
    mRenderer = TRenderer::GetInstance();
}

RecordingRenderer::~RecordingRenderer()
{
    TRenderer::Destroy();
    // The factory captures this object, so it must not stay installed afterwards.
    TRenderer::SetDisplayFactory(nullptr);
}
