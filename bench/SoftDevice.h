#pragma once
// The renderer fixture of the tests, run outside a test: the platform on
// fakes with its display over the soft device, windowed at the size given.

#include "tests/support/SoftRenderFixture.h"

class TSoftDevice : public SoftRenderFixture {
public:
    void TestBody() override {}
    void Start(int width, int height)
    {
        SetUp();
        StartRenderer(width, height);
    }
    void Stop() { TearDown(); }
    using SoftRenderFixture::host;
    using SoftRenderFixture::Renderer;
};
