// Two threads calling one device at once, as the cursor thread blits the
// mouse image onto the front buffer while the main thread draws and presents
// frames: every call is served whole, one after the other (run under
// ThreadSanitizer by make tsan).

#include "tests/host/graphics/support/RenderFixture.h"

#include <atomic>
#include <thread>

namespace {

class ConcurrentCalls : public RenderTest {};

TEST_F(ConcurrentCalls, ACursorThreadAndTheMainThreadShareTheDevice)
{
    TRef<IDirectDrawSurface7> primary = MakeWindowedPrimary(directDraw.get(), 0);
    ASSERT_TRUE(primary);
    MakeTarget(64, 48);
    States2d();
    TRef<IDirectDrawSurface7> cursor = Make(TPixelLayout::Xrgb8888, 8, 8);
    TRef<IDirectDrawSurface7> saved = Make(TPixelLayout::Xrgb8888, 8, 8);
    FillArgb(cursor.get(), 0xFFFFFF00);

    std::atomic<int> cursorFailures{0};
    std::atomic<bool> stop{false};
    std::thread cursorThread([&] {
        for (int i = 0; !stop; ++i) {
            RECT at{10 + i % 40, 10 + i % 30, 18 + i % 40, 18 + i % 30};
            cursorFailures += saved->Blt(nullptr, primary.get(), &at, DDBLT_WAIT, nullptr) != DD_OK;
            cursorFailures += primary->Blt(&at, cursor.get(), nullptr, DDBLT_WAIT, nullptr) != DD_OK;
            cursorFailures += primary->Blt(&at, saved.get(), nullptr, DDBLT_WAIT, nullptr) != DD_OK;
        }
    });
    int frameFailures = 0;
    RECT window{100, 100, 164, 148};
    for (int frame = 0; frame < 100; ++frame) {
        frameFailures += device3d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000 | uint32_t(frame), 1.0f, 0) != D3D_OK;
        Quad(float(frame % 50), 5, float(frame % 50 + 14), 40, 0xFF20A0FF);
        frameFailures += primary->Blt(&window, target.get(), nullptr, DDBLT_WAIT, nullptr) != DD_OK;
    }
    stop = true;
    cursorThread.join();
    EXPECT_EQ(cursorFailures.load(), 0);
    EXPECT_EQ(frameFailures, 0);
    // The last frame is on the primary where the cursor never went.
    EXPECT_EQ(Read(primary.get()).At(163, 147), 0xFF000063u);
}

}  // namespace
