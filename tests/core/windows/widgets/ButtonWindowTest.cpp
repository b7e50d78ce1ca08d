// Buttons over pictures loaded from files: their looks drawn by the window
// manager on the soft device, and the mask that shapes where they take the
// mouse.

#include "core/settings/Config.h"
#include "core/windows/widgets/Button.h"
#include "tests/support/WidgetRenderFixture.h"

namespace {

using E = TPlatformEvent;

// A 56 x 24 plate with a light bar for its text: blue when normal, darker
// with the bar pushed in when pressed, lighter with a yellow rim under the
// mouse.
uint32_t Plate(int x, int y, int look)
{
    const bool rim = x == 0 || y == 0 || x == 55 || y == 23;
    // Only look 1 moves the bar, one pixel right and down: columns 16 to 39 become 17 to 40, and
    // rows 10 to 13 become 11 to 14.
    const int shift = look == 1 ? 1 : 0;
    if (rim)
        return look == 2 ? 0xFFF0D040 : 0xFF1E2A44;
    if (x >= 16 + shift && x < 40 + shift && y >= 10 + shift && y < 14 + shift)
        return 0xFFF4F4F4;
    // Indexed by the look without a check, so a look must be 0, 1 or 2, as the loop in SetUp gives
    // it.
    static constexpr uint32_t kFills[] = {0xFF4A78C8, 0xFF2A4A8A, 0xFF6E9AE6};
    return kFills[look];
}

// A 24 x 24 box, ticked with a green square when on, with a yellow rim
// under the mouse.
uint32_t Box(int x, int y, bool on, bool over)
{
    // The rim is two pixels wide: columns and rows 0, 1, 22 and 23.
    if (x < 2 || y < 2 || x > 21 || y > 21)
        return over ? 0xFFF0D040 : 0xFF404040;
    if (on && x >= 6 && x < 18 && y >= 6 && y < 18)
        return 0xFF30A050;
    return 0xFFF4F4F4;
}

class ButtonWindows : public WidgetRenderFixture {
protected:
    void SetUp() override
    {
        WidgetRenderFixture::SetUp();
        for (int look = 0; look < 3; ++look)
            AddPicture(
                "plate" + std::to_string(look) + ".png", 56, 24, [look](int x, int y) { return Plate(x, y, look); },
                false);
        // The names come out as boxOff, boxOffOver, boxOn and boxOnOver. The golden test lists
        // them in another order: off, on, off under the mouse, on under the mouse.
        for (const bool on : {false, true})
            for (const bool over : {false, true})
                AddPicture(
                    std::string("box") + (on ? "On" : "Off") + (over ? "Over" : "") + ".png", 24, 24,
                    [on, over](int x, int y) { return Box(x, y, on, over); }, false);
    }
    void TearDown() override
    {
        WidgetRenderFixture::TearDown();
        // The mask tests set "fixbuttonmask", which must not carry over into the next test.
        ClearConfig();
    }
    // Null when the window found is not a button, so a test that uses the result unchecked relies
    // on its script having made one.
    TButton* Button(const std::string& name) { return dynamic_cast<TButton*>(Find(name)); }
};

using GoldenButtons = ButtonWindows;

// No mouse events are sent: each look is forced through SetState or the script once the window
// exists, then a single frame is compared with the stored picture.
TEST_F(GoldenButtons, PushToggleAndRadioButtonsInTheirLooks)
{
    const std::string plates = "graphics = { 'plate0.png', 'plate1.png', 'plate2.png' }";
    const std::string boxes = "graphics = { 'boxOff.png', 'boxOn.png', 'boxOffOver.png', 'boxOnOver.png' }";
    for (const auto& [name, x] : {std::pair{"normal", 16}, {"pressed", 88}, {"rollover", 160}, {"disabled", 232}})
        Run("Button{ name = '" + std::string(name) + "', x = " + std::to_string(x) + ", y = 20, " + plates + " }()");
    // The toggles stand 40 pixels apart, which leaves 16 between the 24 pixel boxes. "onHeld"
    // covers the pressed state, for which the four box pictures have none of their own.
    const struct {
        const char* name;
        int x;
        bool on;
        int32_t state;
    } toggles[] = {{"off", 16, false, TButton::kNormal},
                   {"on", 56, true, TButton::kNormal},
                   {"offOver", 96, false, TButton::kRollover},
                   {"onOver", 136, true, TButton::kRollover},
                   {"onHeld", 176, true, TButton::kPressed}};
    for (const auto& toggle : toggles) {
        Run("Button{ name = '" + std::string(toggle.name) + "', type = kToggle, x = " + std::to_string(toggle.x) +
            ", y = 70, on = " + (toggle.on ? "true" : "false") + ", " + boxes + " }()");
        Button(toggle.name)->SetState(toggle.state);
    }
    Run("SetBeginGroup(); Button{ name = 'R1', type = kRadio, x = 16, y = 120, " + boxes + " }()");
    Run("Button{ name = 'R2', type = kRadio, x = 56, y = 120, " + boxes + " }()");
    Run("Button{ name = 'R3', type = kRadio, x = 96, y = 120, on = true, " + boxes + " }()");
    // R3 was made switched on, so switching R2 on afterwards puts the outcome of a change within
    // the group into the frame.
    Run("SetButtonToggleState( 'R2', true )");

    Button("pressed")->SetState(TButton::kPressed);
    Button("rollover")->SetState(TButton::kRollover);
    Run("EnableWindow( 'disabled', false )");
    // The table gives no w or h. The plate is 56 x 24, so the right edge is 16 + 56 = 72 and the
    // bottom 20 + 24 = 44.
    EXPECT_EQ(Button("normal")->GetRect(), TRect(16, 20, 72, 44)) << "sized by its pictures";
    DrawWindows();
    ExpectFrameGolden("button_looks");
}

// The points are relative to the button, which stands at (100, 100). With the setting on, they are
// divided by 2, the ratio of button to mask; with it off, they are multiplied by 2.
TEST_F(ButtonWindows, AMaskPixelDarkInAllThreeChannelsLetsThePointThrough)
{
    // A 60 x 30 button over a 30 x 15 mask, white but for pixel (10, 5).
    const struct {
        bool fixed;
        TPoint point;
        uint32_t pixel;
        bool misses;
    } cases[] = {
        {true, TPoint(20, 10), 0xFF131313, true},   // (10, 5): below 20 in every channel
        {true, TPoint(20, 10), 0xFF140000, false},  // red 20 catches it
        {true, TPoint(21, 11), 0xFF131313, true},   // (10.5, 5.5) truncates to (10, 5)
        {true, TPoint(59, 29), 0xFF131313, false},  // (29, 14)
        {false, TPoint(20, 10), 0xFFFFFFFF, true},  // (40, 20) lies outside the mask
        {false, TPoint(5, 2), 0xFF131313, true},    // (10, 4): the mapping multiplies
        {false, TPoint(7, 2), 0xFF131313, false},   // (14, 4)
        {true, TPoint(60, 10), 0xFFFFFFFF, true},   // outside the button
    };
    for (const auto& c : cases) {
        SetConfig("fixbuttonmask", c.fixed ? "1" : "0");
        // The odd pixel moves to row 4 when the setting is off, because (5, 2) multiplied by 2
        // reaches (10, 4).
        AddPicture(
            "mask.png", 30, 15, [&](int x, int y) { return x == 10 && y == (c.fixed ? 5 : 4) ? c.pixel : 0xFFFFFFFFu; },
            false);
        Run("Button{ name = 'masked', x = 100, y = 100, w = 60, h = 30, mask = 'mask.png' }()");
        TButton* button = Button("masked");
        ASSERT_NE(button, nullptr);
        // MissesPoint also changes the state, so the button starts out pressed: a miss drops it to
        // normal and a hit leaves it as it was.
        button->SetState(TButton::kPressed);
        EXPECT_EQ(button->MissesPoint(c.point), c.misses) << c.point.x << "," << c.point.y << " fixed " << c.fixed;
        EXPECT_EQ(button->GetState(), c.misses ? TButton::kNormal : TButton::kPressed) << "a miss lets go";
        manager->DestroyWindow(button);
        // The dead button has to be gone before the next round looks up "masked" again. The
        // pointer must not be used after this.
        manager->DeleteDeadWindows();
    }
}

TEST_F(ButtonWindows, AClickThroughTheMaskPressesNothingAndAMaskThatFailsToLoadKeepsTheOldOne)
{
    SetConfig("fixbuttonmask", "1");
    // An ellipse around (15, 7). The division by 4 is an integer one, so row 7 is white from
    // column 1 (196 / 4 = 49) to column 29, and black at column 0 (225 / 4 = 56).
    AddPicture(
        "round.png", 30, 15,
        [](int x, int y) { return (x - 15) * (x - 15) / 4 + (y - 7) * (y - 7) <= 49 ? 0xFFFFFFFFu : 0xFF000000u; },
        false);
    Run("Button{ name = 'round', x = 100, y = 100, w = 60, h = 30, mask = 'round.png', " +
        std::string("graphics = { 'plate0.png', 'plate1.png', 'plate2.png' } }()"));
    TButton* button = Button("round");
    ASSERT_NE(button, nullptr);

    // The corner is outside the round part: the press does not hold.
    manager->HandleEvent(TPlatformEvent{E::LeftButtonDown, 0, 101, 101});
    // The event at (101, 101) is point (1, 1) of the button and pixel (0, 0) of the mask, which is
    // black.
    EXPECT_EQ(button->GetState(), TButton::kNormal);
    EXPECT_TRUE(manager->GetCaptures().empty());
    // Point (30, 15) of the button maps to (15, 7), the white centre of the mask.
    manager->HandleEvent(TPlatformEvent{E::LeftButtonDown, 0, 130, 115});
    EXPECT_EQ(button->GetState(), TButton::kPressed);

    // Neither call may clear the round mask. Without a mask, (1, 1) would lie inside the 60 x 30
    // button and count as a hit.
    button->SetMask(nullptr);
    button->SetMask(TTexture::Get("no-such-mask.png", 0));
    EXPECT_TRUE(button->MissesPoint(TPoint(1, 1)));
}

}  // namespace
