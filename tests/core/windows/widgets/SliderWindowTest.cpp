// Sliders from script tables over rail and thumb pictures loaded from
// files, drawn by the window manager on the soft device: upright and lying,
// with the thumb at both ends and in the middle.

#include <cstdint>

#include "core/windows/widgets/Image.h"
#include "core/windows/widgets/Slider.h"
#include "tests/support/WidgetRenderFixture.h"

namespace {

constexpr uint32_t kClear = 0x00000000;
constexpr uint32_t kOutline = 0xFF303030;

// A rail cap 12 wide and 10 long, rounded at its outer end (the top for the
// top cap); its inner end meets the middle piece. The top cap is pale, the
// bottom cap darker, so that the two ends tell themselves apart.
uint32_t Cap(int x, int y, bool top, uint32_t fill)
{
    const int fromEnd = top ? y : 9 - y;
    const float dx = float(x) + 0.5f - 6, dy = float(fromEnd) + 0.5f - 6;
    if (fromEnd < 6 && dx * dx + dy * dy > 36)
        return kClear;
    if (x == 0 || x == 11 || (fromEnd < 6 && dx * dx + dy * dy > 25))
        return kOutline;
    return (x >= 4 && x < 8) ? 0xFF585858 : fill;
}

// The middle piece: the outline at both sides and a dark groove between
// light edges.
uint32_t Middle(int x, int)
{
    if (x == 0 || x == 11)
        return kOutline;
    return (x >= 4 && x < 8) ? 0xFF585858 : 0xFFC8C8C8;
}

// A round thumb 20 across, amber, with a dark rim and a highlight at its top
// left; the rollover picture is lighter.
uint32_t Knob(int x, int y, bool lit)
{
    const float dx = float(x) + 0.5f - 10, dy = float(y) + 0.5f - 10;
    const float d2 = dx * dx + dy * dy;
    if (d2 > 100)
        return kClear;
    if (d2 > 72)
        return 0xFF5A3A10;
    if (x >= 5 && x < 9 && y >= 5 && y < 9)
        return 0xFFFFF4D0;
    return lit ? 0xFFFFD060 : 0xFFD89020;
}

class SliderWindows : public WidgetRenderFixture {
protected:
    void SetUp() override
    {
        WidgetRenderFixture::SetUp();
        AddPicture("railtop.png", 12, 10, [](int x, int y) { return Cap(x, y, true, 0xFFE8E8E8); });
        AddPicture("railmid.png", 12, 4, Middle);
        AddPicture("railbot.png", 12, 10, [](int x, int y) { return Cap(x, y, false, 0xFF9098A8); });
        AddPicture("knob.png", 20, 20, [](int x, int y) { return Knob(x, y, false); });
        AddPicture("knoblit.png", 20, 20, [](int x, int y) { return Knob(x, y, true); });
    }
    // A slider of the name with the pictures above and the table's fields.
    void MakeSlider(const std::string& name, const std::string& fields)
    {
        Run("Slider{ name = '" + name +
            "', railtop = 'railtop.png', railmid = 'railmid.png', railbot = 'railbot.png', "
            "sliderimage = 'knob.png', sliderrollimage = 'knoblit.png', " +
            fields + " }()");
    }
    TSlider* Slider(const std::string& name) { return dynamic_cast<TSlider*>(Find(name)); }
};

using GoldenSliders = SliderWindows;

TEST_F(GoldenSliders, UprightWithTheThumbAtTheTopInTheMiddleAndAtTheBottom)
{
    MakeSlider("top", "x = 60, y = 20, w = 20, h = 200, value = 0");
    MakeSlider("middle", "x = 150, y = 20, w = 20, h = 200, value = 0.5");
    MakeSlider("bottom", "x = 240, y = 20, w = 20, h = 200, value = 1");
    ASSERT_NE(Slider("middle"), nullptr);
    EXPECT_FALSE(Slider("middle")->IsHorizontal());
    EXPECT_EQ(Slider("middle")->GetThumb()->GetRect().top, 90);
    DrawWindows();
    ExpectFrameGolden("slider_upright");
}

TEST_F(GoldenSliders, LyingWithTheThumbAtTheLeftInTheMiddleAndAtTheRight)
{
    MakeSlider("left", "x = 30, y = 40, w = 260, h = 20, value = 0");
    MakeSlider("middle", "x = 30, y = 110, w = 260, h = 20, value = 0.5");
    // Pointed at: the thumb is lit.
    MakeSlider("right", "x = 30, y = 180, w = 260, h = 20, value = 1");
    ASSERT_NE(Slider("right"), nullptr);
    EXPECT_TRUE(Slider("right")->IsHorizontal());
    TPlatformEvent move;
    move.type = TPlatformEvent::MouseMove;
    move.x = 30 + 250;
    move.y = 180 + 10;
    manager->HandleEvent(move);
    DrawWindows();
    ExpectFrameGolden("slider_lying");
}

}  // namespace
