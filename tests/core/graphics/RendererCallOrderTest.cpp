#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/core/graphics/support/RendererFixture.h"

namespace {

using TStrings = std::vector<std::string>;

struct CallOrderCase {
    TStrings steps;
    // The one line logged; empty when nothing is.
    std::string log;
    // What reached the display side.
    TStrings displayCalls;
    bool in2d = false;
    bool in3d = false;
    bool inDrawBlock = false;
};

void PrintTo(const CallOrderCase& c, std::ostream* out)
{
    for (const std::string& step : c.steps)
        *out << step << " ";
}

const std::vector<CallOrderCase> kCases = {
    // Whole frames, on the screen and into a texture.
    {{"BeginDraw", "Begin2d", "DrawVertices", "DrawIndexedVertices", "End2d", "EndDraw"},
     "",
     {"BeginFrame(0)", "Begin2d", "DrawVertices(6, 2, 4)", "DrawIndexedVertices(4, 2, 4, 6)", "End2d", "EndFrame(1)"}},
    {{"BeginRenderTarget", "Begin3d", "FillRect", "End3d", "EndRenderTarget"},
     "",
     {"BeginRenderTarget(64x64, 0)", "Begin3d", "FillRect(0, 0, 10, 10, 1, 1, 1, 1, none)", "End3d",
      "EndRenderTarget"}},
    // The begins of 2D and 3D drawing.
    {{"Begin2d"}, "ERROR: Calling Begin2d outside of a BeginDraw or BeginRenderTarget block!", {}},
    {{"Begin3d"}, "ERROR: Calling Begin3d outside of a BeginDraw or BeginRenderTarget block!", {}},
    {{"BeginDraw", "Begin2d", "Begin2d"},
     "Begin2d called when already in Begin2d state",
     {"BeginFrame(0)", "Begin2d"},
     true,
     false,
     true},
    {{"BeginDraw", "Begin3d", "Begin2d"},
     "Begin2d called when already in Begin3d state",
     {"BeginFrame(0)", "Begin3d"},
     false,
     true,
     true},
    {{"BeginDraw", "Begin2d", "Begin3d"},
     "Begin3d called when already in Begin2d state",
     {"BeginFrame(0)", "Begin2d"},
     true,
     false,
     true},
    {{"BeginDraw", "Begin3d", "Begin3d"},
     "Begin3d called when already in Begin3d state",
     {"BeginFrame(0)", "Begin3d"},
     false,
     true,
     true},
    // The ends: refused when not open, closed late after the frame.
    {{"End2d"}, "End2d called when not in Begin2d state", {}},
    {{"End3d"}, "End3d called when not in Begin3d state", {}},
    {{"BeginDraw", "Begin2d", "EndDraw", "End2d"},
     "ERROR: Calling End2d after EndDraw or EndRenderTarget!",
     {"BeginFrame(0)", "Begin2d", "EndFrame(1)", "End2d"}},
    {{"BeginDraw", "Begin3d", "EndDraw", "End3d"},
     "Calling End3d after EndDraw or EndRenderTarget!",
     {"BeginFrame(0)", "Begin3d", "EndFrame(1)", "End3d"}},
    // Draws outside 2D and 3D drawing.
    {{"BeginDraw", "DrawVertices"},
     "DrawVertices called when not in Begin2d or Begin3d state",
     {"BeginFrame(0)"},
     false,
     false,
     true},
    {{"BeginDraw", "DrawIndexedVertices"},
     "DrawIndexedVertices called when not in Begin2d or Begin3d state",
     {"BeginFrame(0)"},
     false,
     false,
     true},
    // A render target cannot open inside a frame; that is not logged.
    {{"BeginDraw", "BeginRenderTarget"}, "", {"BeginFrame(0)"}, false, false, true},
    // 2D drawing left open by a frame no longer draws once the frame ended.
    {{"BeginDraw", "Begin2d", "EndDraw", "DrawVertices"},
     "ERROR: Calling DrawVertices outside of a BeginDraw or BeginRenderTarget block!",
     {"BeginFrame(0)", "Begin2d", "EndFrame(1)"},
     true},
    {{"FillRect"}, "ERROR: Calling FillRect outside of a BeginDraw or BeginRenderTarget block!", {}},
    // A second frame would close the open one on the device.
    {{"BeginDraw", "BeginDraw"},
     "ERROR: Calling BeginDraw inside of a BeginDraw or BeginRenderTarget block!",
     {"BeginFrame(0)"},
     false,
     false,
     true},
    // Ending a frame that is not open, or ending it inside a render
    // target, would present a scene that is not the frame's.
    {{"EndDraw"}, "ERROR: Calling EndDraw outside of a BeginDraw block!", {}},
    {{"BeginRenderTarget", "EndDraw"},
     "ERROR: Calling EndDraw outside of a BeginDraw block!",
     {"BeginRenderTarget(64x64, 0)"},
     false,
     false,
     true},
    // Ending a render target that did not open keeps the frame around it.
    {{"BeginDraw", "BeginRenderTarget", "EndRenderTarget"},
     "ERROR: Calling EndRenderTarget outside of a BeginRenderTarget block!",
     {"BeginFrame(0)"},
     false,
     false,
     true},
    {{"PopViewport"}, "ERROR: Calling PopViewport with no viewport pushed!", {}},
};

class RendererCallOrder : public RendererFixture, public ::testing::WithParamInterface<CallOrderCase> {
protected:
    void Run(const std::string& step)
    {
        static const TVertex quad[4];
        static const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        const TVertexSet vertices{TVertexSet::kLit, quad, 4};
        const std::map<std::string, std::function<void()>> operations = {
            {"BeginDraw", [&] { renderer.BeginDraw(false); }},
            {"EndDraw", [&] { renderer.EndDraw(true); }},
            {"BeginRenderTarget", [&] { renderer.BeginRenderTarget(target, 0); }},
            {"EndRenderTarget", [&] { renderer.EndRenderTarget(); }},
            {"Begin2d", [&] { renderer.Begin2d(); }},
            {"End2d", [&] { renderer.End2d(); }},
            {"Begin3d", [&] { renderer.Begin3d(); }},
            {"End3d", [&] { renderer.End3d(); }},
            {"DrawVertices", [&] { renderer.DrawVertices(TRenderer::kTriangleFan, vertices); }},
            {"DrawIndexedVertices",
             [&] { renderer.DrawIndexedVertices(TRenderer::kTriangleList, vertices, indices, 6); }},
            {"FillRect", [&] { renderer.FillRect(TRect(0, 0, 10, 10), TVec4(1, 1, 1, 1), nullptr); }},
            {"PopViewport", [&] { renderer.PopViewport(); }},
        };
        operations.at(step)();
    }

    TTexturePtr target = MakeTexture(64, 64);
};

TEST_P(RendererCallOrder, DrawsOnlyInTheRightStateAndRefusesWithOneLogLineOtherwise)
{
    const CallOrderCase& c = GetParam();
    for (const std::string& step : c.steps)
        Run(step);
    EXPECT_EQ(LogMessages(), c.log.empty() ? TStrings{} : TStrings{c.log});
    EXPECT_EQ(display.calls, c.displayCalls);
    EXPECT_EQ(renderer.IsIn2d(), c.in2d);
    EXPECT_EQ(renderer.IsIn3d(), c.in3d);
    EXPECT_EQ(renderer.InDrawBlock(), c.inDrawBlock);
}

INSTANTIATE_TEST_SUITE_P(Steps, RendererCallOrder, ::testing::ValuesIn(kCases));

}  // namespace
