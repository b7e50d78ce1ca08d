#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/Clock.h"
#include "core/graphics/FontCache.h"
#include "host/system/TempFolder.h"
#include "tests/core/support/RecordingRenderer.h"

// The renderer over a recording display, with the log in a temporary folder,
// a platform timer the test sets and a font cache for the overlay's text.
class RendererFixture : public ::testing::Test {
protected:
    struct ManualTimer : ITimerSource {
        uint32_t now = 0;
        uint32_t GetTimer() override { return now; }
    };

    RendererFixture();
    ~RendererFixture() override;

    // The messages of the log lines written so far, without their time.
    std::vector<std::string> LogMessages() const;
    static TTexturePtr MakeTexture(int32_t width, int32_t height, uint8_t flags = 0);

    ManualTimer timer;
    TFontCache fonts;
    TTempFolder logs;
    RecordingRenderer recording;
    TRenderer& renderer;
    RecordingDisplay& display;
};
