/*
 * Checks the renderer's state by comparing its getters with the call strings a recording display
 * collects. The first test goes through the shared instance and an installed display factory; the
 * others use the fixture's own renderer and display. State is changed through the renderer, and
 * the recorded calls then show what it passed on, altered or held back.
 */
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/core/graphics/support/RendererFixture.h"

namespace {

using TStrings = std::vector<std::string>;

class RendererState : public RendererFixture {};

TEST(RendererInstance, IsMadeOnceByTheInstalledDisplayFactoryWhichDestroyTakesDown)
{
    EXPECT_EQ(TRenderer::GetInstance(), nullptr);

    int made = 0;
    bool displayDeleted = false;
    // The flag lives outside the display, so it can still be read once the display has been
    // deleted.
    struct Display : RecordingDisplay {
        bool* deleted;
        explicit Display(bool* d) : deleted(d) {}
        ~Display() override { *deleted = true; }
    };
    // The factory captures locals by reference, so it must be uninstalled before the test returns,
    // as the last line does.
    TRenderer::SetDisplayFactory([&]() -> std::unique_ptr<IRenderDisplay> {
        ++made;
        return std::make_unique<Display>(&displayDeleted);
    });
    TRenderer* renderer = TRenderer::GetInstance();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(TRenderer::GetInstance(), renderer);
    EXPECT_EQ(made, 1);

    TRenderer::Destroy();
    EXPECT_TRUE(displayDeleted);
    // Destroy leaves the factory installed, so the next request builds a second display and made
    // goes from 1 to 2.
    ASSERT_NE(TRenderer::GetInstance(), nullptr);
    EXPECT_EQ(made, 2);
    TRenderer::Destroy();
    TRenderer::SetDisplayFactory(nullptr);
}

TEST_F(RendererState, SimpleTextureIsSetAsNone)
{
    const TTexturePtr image = MakeTexture(64, 32);
    renderer.SetTexture(image);
    EXPECT_EQ(renderer.GetTexture(), image);
    renderer.SetTexture(MakeTexture(16, 16, TTexture::kSimple));
    EXPECT_EQ(renderer.GetTexture(), nullptr);
    EXPECT_EQ(display.calls, (TStrings{"SetTexture(64x32)", "SetTexture(none)"}));
    // The renderer's reference was the last one.
    std::weak_ptr<TTexture> released = image;
    renderer.SetTexture(nullptr);
    // A weak pointer is not an owner, so a count of 1 means that image alone still holds the
    // texture.
    EXPECT_EQ(released.use_count(), 1);
}

TEST_F(RendererState, FpsOptionSetsTheFlagAndStillReachesTheDisplay)
{
    EXPECT_TRUE(renderer.IsFpsOn());
    renderer.SetOption("fps", "0");
    EXPECT_FALSE(renderer.IsFpsOn());
    renderer.SetOption("fps", "2");
    EXPECT_TRUE(renderer.IsFpsOn());
    renderer.SetOption("antialias", "1");
    EXPECT_TRUE(renderer.IsFpsOn());
    EXPECT_EQ(display.calls, (TStrings{"SetOption(fps, 0)", "SetOption(fps, 2)", "SetOption(antialias, 1)"}));
    EXPECT_STREQ(renderer.GetOption("antialias").CStr(), "1");
}

TEST_F(RendererState, ClipStackAppliesEachTopAsItIsAndNeverPopsItsFirstRectangle)
{
    EXPECT_EQ(renderer.GetClipRect(), TRect());
    // Popping an empty stack does nothing: no call for it appears in the list below.
    renderer.PopClipRect();
    renderer.PushClipRect(TRect(0, 0, 100, 100));
    // This rectangle reaches beyond the one under it and is not cut to it: its right and bottom
    // stay 300, not 100.
    renderer.PushClipRect(TRect(50, 50, 300, 300));
    EXPECT_EQ(renderer.GetClipRect(), TRect(50, 50, 300, 300));
    renderer.PopClipRect();
    // Just one rectangle is left here, so this pop keeps it and records no fourth call.
    renderer.PopClipRect();
    EXPECT_EQ(renderer.GetClipRect(), TRect(0, 0, 100, 100));
    EXPECT_EQ(display.calls, (TStrings{"SetClipRect(0, 0, 100, 100)", "SetClipRect(50, 50, 300, 300)",
                                       "SetClipRect(0, 0, 100, 100)"}));
}

TEST_F(RendererState, ViewportsPopOnlyWhatWasPushed)
{
    renderer.PushViewport(TRect(10, 10, 110, 110));
    renderer.PushViewport(TRect(20, 20, 40, 40));
    EXPECT_EQ(renderer.GetViewport(), TRect(20, 20, 40, 40));
    renderer.PopViewport();
    renderer.PopViewport();
    // Two pushes allow two pops; this third one is logged as an error and does not reach the
    // display.
    renderer.PopViewport();
    EXPECT_EQ(renderer.GetViewport(), TRect(0, 0, 800, 600));
    EXPECT_EQ(display.calls, (TStrings{"PushViewport(10, 10, 110, 110)", "PushViewport(20, 20, 40, 40)", "PopViewport",
                                       "PopViewport"}));
    EXPECT_EQ(LogMessages(), TStrings{"ERROR: Calling PopViewport with no viewport pushed!"});
}

TEST_F(RendererState, UntexturedFillsAreTakenRelativeToTheViewportAndKeptInsideIt)
{
    struct Case {
        TRect rect;
        bool textured;
        std::string fill;  // what reaches the display; empty for nothing
    };
    // With the viewport at (100, 50, 400, 300), the first rectangle moves by (100, 50) to (110,
    // 60, 150, 100). The second becomes (80, 30, 600, 550) and is cut to the viewport. In the
    // third, adding 100 to INT_MAX would overflow an int, yet the whole viewport must still come
    // out. The textured fill keeps its coordinates.
    const std::vector<Case> cases = {
        {TRect(10, 10, 50, 50), false, "FillRect(110, 60, 150, 100, 1, 0.5, 0, 1, none)"},
        {TRect(-20, -20, 500, 500), false, "FillRect(100, 50, 400, 300, 1, 0.5, 0, 1, none)"},
        {TRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), false, "FillRect(100, 50, 400, 300, 1, 0.5, 0, 1, none)"},
        {TRect(10, 10, 50, 50), true, "FillRect(10, 10, 50, 50, 1, 0.5, 0, 1, 8x8)"},
        // Wholly outside the viewport, or empty: nothing to fill.
        {TRect(300, 0, 400, 10), false, ""},
        {TRect(10, 10, 10, 50), false, ""},
    };
    display.viewport = TRect(100, 50, 400, 300);
    ASSERT_TRUE(renderer.BeginDraw(false));
    for (const Case& c : cases) {
        // Dropping the calls of BeginDraw and of the case before leaves those of this fill to
        // compare.
        display.calls.clear();
        renderer.FillRect(c.rect, TVec4(1, 0.5f, 0, 1), c.textured ? MakeTexture(8, 8) : nullptr);
        EXPECT_EQ(display.calls, c.fill.empty() ? TStrings{} : TStrings{c.fill})
            << c.rect.left << ", " << c.rect.top << ", " << c.rect.right << ", " << c.rect.bottom;
    }
}

}  // namespace
