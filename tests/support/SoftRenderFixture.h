#pragma once
// The renderer drawing on the soft device: the platform on fakes with its
// real display, windowed at the size asked, and TRenderer over it. Frames
// are read back from the back buffer (without the mouse image) and compared
// with golden pictures in tests/golden/soft_device/ (TW_WRITE_GOLDEN=1, as
// `make golden` sets it, writes them instead). Name golden suites
// Golden<Something> so that `make golden` finds them. Link tw_test_support
// to use it.

#include "core/graphics/Renderer.h"
#include "host/graphics/pixels/ArgbImage.h"
#include "tests/support/DisplayFixture.h"

#include <functional>
#include <string>
#include <vector>

class SoftRenderFixture : public DisplayFixture {
protected:
    // Opens the platform with a windowed display of the size and makes the
    // renderer on it.
    void StartRenderer(int width, int height);
    TRenderer& Renderer() { return *mRenderer; }

    // One frame: BeginDraw, Begin2d, the drawing, End2d, EndDraw with
    // present. False when the frame could not begin.
    bool DrawFrame(const std::function<void()>& draw);
    // The back buffer as the last frame left it.
    TArgbImage Frame();
    // Compares the last frame with the golden picture of the name.
    void ExpectFrameGolden(const std::string& name, int tolerance = 2);

    // A texture of the pixels (ARGB rows) that can also be drawn into.
    TTexturePtr MakeTexture(int width, int height, const std::vector<uint32_t>& argb);
    TTexturePtr MakeTexture(int width, int height, uint32_t argb);
    // The texture's pixels (ARGB rows).
    TArgbImage Pixels(const TTexturePtr& texture);

    // A quad of 2D vertices (through the renderer's projection) over the
    // rectangle, the whole texture spread over it.
    static std::vector<TVertex> Quad(float left, float top, float right, float bottom, uint32_t argb);
    // Draws vertices as a triangle fan.
    void DrawFan(const std::vector<TVertex>& vertices);

private:
    TRenderer* mRenderer = nullptr;
};
