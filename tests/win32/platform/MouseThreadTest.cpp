// The cursor thread draws the mouse image into the visible front buffer
// while the main thread draws and presents frames and moves the image: they
// take turns under the mouse mutex, so no image is ever left behind.

#include "tests/support/DisplayFixture.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class MouseThread : public DisplayFixture {};

TEST_F(MouseThread, TheCursorThreadAndTheFramesNeverDrawAtOnce)
{
    host.Process().SetWantsCursorThread(true);
    OpenDisplay();
    ASSERT_TRUE(platform->SetDisplayMode(640, 480, false));
    TDXContext& context = data->GetContext();
    const RECT window = context.GetDisplay().GetWindowRect();
    data->SetMouseImage(CursorTexture(16, 16, std::vector<uint32_t>(256, 0xFFFF0000)), 0, 0, 0);
    windows.cursorX = window.left + 300;
    windows.cursorY = window.top + 200;
    data->UpdateMouseImage(100, 100);

    std::atomic<bool> stop{false};
    std::atomic<int> drawn{0};
    std::thread cursor([&] {
        while (!stop) {
            if (data->UpdateMouseImage(-1, -1).left != -1)
                ++drawn;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    IDirect3DDevice7* device = data->GetDevice();
    for (int frame = 0; frame < 150; ++frame) {
        host.Clock().Advance(17);
        if (data->BeginScene(false)) {
            device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF404040, 1.0f, 0);
            device->EndScene();
        }
        context.Mouse().Present();
        data->UpdateMouseImage(100 + frame % 60, 100 + frame % 7);
    }
    stop = true;
    cursor.join();
    EXPECT_GT(drawn.load(), 0);

    context.Mouse().EraseMouseImage();
    TArgbImage front = Control().ReadPixels(context.GetFrontBuffer());
    int leftovers = 0;
    for (int y = window.top; y < window.bottom; ++y)
        for (int x = window.left; x < window.right; ++x)
            leftovers += front.At(x, y) != 0xFF404040;
    EXPECT_EQ(leftovers, 0);
}

}  // namespace
