// Game code downcasts windows it looks up by name: a window is a button or
// an image only when it is one (a button's look is made of images), and null
// stays null.

#include <memory>

#include <gtest/gtest.h>

#include "core/windows/widgets/Button.h"
#include "core/windows/widgets/Image.h"

namespace {

TEST(WidgetCast, AWindowCastsOnlyToWhatItIs)
{
    const std::unique_ptr<TWindow> button(TButton::Create());
    const std::unique_ptr<TWindow> image(TImage::Create());
    const std::unique_ptr<TWindow> plain(TWindow::Create());
    struct Case {
        TWindow* window;
        bool isButton;
        bool isImage;
    };
    for (const Case& c : {Case{button.get(), true, false}, Case{image.get(), false, true},
                          Case{plain.get(), false, false}, Case{nullptr, false, false}}) {
        EXPECT_EQ(TButton::CastFromWindow(c.window), c.isButton ? c.window : nullptr);
        EXPECT_EQ(TImage::CastFromWindow(c.window), c.isImage ? c.window : nullptr);
    }
}

}  // namespace
