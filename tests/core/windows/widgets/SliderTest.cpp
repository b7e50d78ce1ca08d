// Sliders made from script tables under a panel that records the messages
// they send: orientation, the thumb's place and the slider's thickness, the
// value's clamp, dragging, rail clicks, the capture, and the rail's quads.
// Pictures are sized textures without pixels, found by name as loaded ones
// are; the looks on the soft device are golden pictures
// (SliderWindowTest.cpp).

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/runtime/AssetManager.h"
#include "core/windows/widgets/Image.h"
#include "core/windows/widgets/Slider.h"
#include "tests/core/support/WindowScriptFixture.h"

namespace {

// Mouse() adds these to a point in the slider's coordinates, so they have to match the panel's
// rectangle below.
constexpr int32_t kPanelX = 100, kPanelY = 100;
// The slider's place in the panel.
constexpr int32_t kSliderX = 10, kSliderY = 10;

// Each test makes a slider by script, drives it through its methods or mouse events, and reads the
// result from the slider, the manager's captures and the panel's journal.
class Sliders : public WindowScriptFixture {
protected:
    Sliders()
    {
        // Stored before a script table names them. Both thumb pictures have one size, so that
        // lighting the thumb changes which picture it shows and not its layout.
        AddPicture("thumb.png", 20, 20);
        AddPicture("thumbroll.png", 20, 20);
        AddPicture("top.png", 12, 10);
        AddPicture("mid.png", 12, 4);
        AddPicture("bottom.png", 12, 10);
        // Large enough that a 200-long slider at 10 leaves room beside and below it: points such
        // as (260, 60) miss the slider but still fall on the panel.
        panel = AddProbe(root, "panel", TRect(kPanelX, kPanelY, kPanelX + 400, kPanelY + 300));
        panel->handles = {"message"};
    }

    // A picture of the size without pixels that TTexture::Get finds by name.
    void AddPicture(const std::string& name, int32_t width, int32_t height)
    {
        auto texture = std::make_shared<TTexture>();
        texture->SetSize(width, height);
        // The key carries the three flags as well as the name, so a lookup finds the picture only
        // when it asks with the same flags.
        assets.Store(TTexture::MakeAssetKey(name.c_str(), false, false, false), texture);
        // Kept so that tests can compare pictures by pointer. Indexing this map with a name that
        // was never added yields a null picture.
        pictures[name] = texture;
    }
    // A slider "volume" at (10, 10) in the panel, made by the window script
    // from the table's other fields.
    TSlider* MakeSlider(const std::string& fields)
    {
        // The closing "()" calls what the table made. The fields go in last, so they need no comma
        // of their own at the end.
        const std::string text = "Slider{ name = 'volume', x = 10, y = 10, " + fields + " }()";
        manager->DoLuaString(panel, text.c_str());
        // Drops what the making itself left in the journal, so that a test sees just what its own
        // steps cause.
        journal.clear();
        // Null when no such child was made or it is no TSlider. The name is the same for each
        // slider, so a test that makes several has to remove the last one first.
        return dynamic_cast<TSlider*>(panel->FindChild("volume"));
    }
    TSlider* MakeHorizontal(const std::string& more = "")
    {
        // The 20-pixel thumb has 180 pixels of room on a length of 200, so at 0.5 it covers 90 to
        // 110. The extra fields follow directly and must begin with a comma.
        return MakeSlider("w = 200, h = 20, sliderimage = 'thumb.png', sliderrollimage = 'thumbroll.png', value = 0.5" +
                          more);
    }
    // A mouse event at the point in the slider's coordinates.
    void Mouse(uint32_t type, int32_t x, int32_t y) { Event(type, kPanelX + kSliderX + x, kPanelY + kSliderY + y); }
    // The messages the panel heard since the last call, as "type name".
    std::vector<std::string> TakeMessages()
    {
        std::vector<std::string> messages;
        // Keeps the entries that begin with the 14 characters of "panel message " and cuts those
        // off: "panel message 9 volume" becomes "9 volume". Other entries are taken from the
        // journal too, but dropped.
        for (const std::string& entry : TakeJournal())
            if (entry.rfind("panel message ", 0) == 0)
                messages.push_back(entry.substr(14));
        return messages;
    }
    bool Capturing(TSlider* slider) const
    {
        // The manager keeps a list of capturing windows, so the slider counts wherever it stands
        // in it.
        const auto& captures = manager->GetCaptures();
        return std::find(captures.begin(), captures.end(), slider) != captures.end();
    }
    const TTexturePtr& ThumbPicture(TSlider* slider) { return slider->GetThumb()->GetTexture(); }

    std::map<std::string, TTexturePtr> pictures;
    ProbeWindow* panel = nullptr;
};

using TMessages = std::vector<std::string>;

TEST_F(Sliders, TheOrientationComesFromHsliderWhenGivenElseFromTheLongerSide)
{
    // A square is upright, since the width has to exceed the height to lie. The -1 row shows that
    // a negative hslider does not count as true: the tall slider stays upright.
    const struct {
        const char* fields;
        bool horizontal;
    } cases[] = {
        {"w = 200, h = 20", true},
        {"w = 200, h = 20, hslider = false", false},
        {"w = 20, h = 200", false},
        {"w = 20, h = 200, hslider = true", true},
        {"w = 20, h = 200, hslider = -1", false},
        {"w = 20, h = 20", false},
    };
    for (const auto& c : cases) {
        TSlider* slider = MakeSlider(c.fields);
        ASSERT_NE(slider, nullptr) << c.fields;
        EXPECT_EQ(slider->IsHorizontal(), c.horizontal) << c.fields;
        // Taken out of the panel before it is deleted, so that the panel keeps no dead child and
        // the name is free for the next row.
        panel->RemoveChild(slider);
        delete slider;
    }
}

TEST_F(Sliders, TheThumbSitsAtTheValueAndTheSliderIsAsThickAsItsWidestPart)
{
    // The thumb starts at value times (length - thumb): 0.25 * (200 - 40) = 40 in the row scaled
    // by 2. The thickness given in the table is replaced, up or down: 30 becomes 23, 8 becomes 20.
    // Without a thumb picture the thumb is empty and the rail alone counts: 12 * 1.5 = 18.
    const struct {
        const char* fields;
        TRect thumb;
        int32_t width, height;
    } cases[] = {
        // Length 200, thumb 20: the middle is at 90; the thumb with its
        // offset (23) is thicker than the rail (12).
        {"w = 30, h = 200, value = 0.5, yoffset = 3, railmid = 'mid.png', sliderimage = 'thumb.png'",
         TRect(3, 90, 23, 110), 23, 200},
        {"w = 200, h = 8, value = 1, railtop = 'top.png', sliderimage = 'thumb.png'", TRect(180, 0, 200, 20), 200, 20},
        // Scaled twice: a 40-pixel thumb, a 24-pixel rail.
        {"w = 200, h = 8, value = 0.25, scale = 2, railtop = 'top.png', sliderimage = 'thumb.png'",
         TRect(40, 0, 80, 40), 200, 40},
        {"w = 200, h = 4, yoffset = -2, railtop = 'top.png', railmid = 'mid.png', railbot = 'bottom.png', scale = 1.5",
         TRect(0, -2, 0, -2), 200, 18},
    };
    for (const auto& c : cases) {
        TSlider* slider = MakeSlider(c.fields);
        // A reference into the slider, so all reading is done before the delete at the end of the
        // loop.
        const TRect& thumb = slider->GetThumb()->GetRect();
        EXPECT_EQ(thumb.left, c.thumb.left) << c.fields;
        EXPECT_EQ(thumb.top, c.thumb.top) << c.fields;
        EXPECT_EQ(thumb.right, c.thumb.right) << c.fields;
        EXPECT_EQ(thumb.bottom, c.thumb.bottom) << c.fields;
        EXPECT_EQ(slider->GetWidth(), c.width) << c.fields;
        EXPECT_EQ(slider->GetHeight(), c.height) << c.fields;
        panel->RemoveChild(slider);
        delete slider;
    }
}

TEST_F(Sliders, ASetValueIsClampedAndHeardByTheParentUnlessSilent)
{
    // NaN compares false with everything, so a clamp made of plain comparisons could let it
    // through; here it has to end up as 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The thumb's left edge is 180 times the stored value, as 0.25 gives 45. The rows share one
    // slider: NaN arrives when the value is already 0, and the message is still expected, so it
    // does not depend on a change.
    const struct {
        float value;
        bool silent;
        float stored;
        int32_t thumbLeft;
    } cases[] = {
        {1.5f, false, 1, 180},    {-0.25f, false, 0, 0},      {nan, false, 0, 0},
        {0.25f, true, 0.25f, 45}, {0.75f, false, 0.75f, 135},
    };
    TSlider* slider = MakeHorizontal();
    for (const auto& c : cases) {
        slider->SetValue(c.value, c.silent);
        EXPECT_EQ(slider->GetValue(), c.stored) << c.value;
        EXPECT_EQ(slider->GetThumb()->GetRect().left, c.thumbLeft) << c.value;
        // Also empties the journal, so that each row is judged by its own message alone.
        EXPECT_EQ(TakeMessages(), c.silent ? TMessages{} : TMessages{"9 volume"}) << c.value;
    }
}

TEST_F(Sliders, TheDraggedThumbFollowsThePointerEvenOutsideTheSlider)
{
    TSlider* slider = MakeHorizontal();
    // The point is over the thumb (90 to 110). Pointing is enough to light it and to take the
    // capture, before any button goes down.
    Mouse(TPlatformEvent::MouseMove, 95, 5);
    EXPECT_EQ(ThumbPicture(slider), pictures["thumbroll.png"]);
    EXPECT_TRUE(Capturing(slider));
    Mouse(TPlatformEvent::LeftButtonDown, 95, 5);
    EXPECT_TRUE(slider->IsDragging());
    // The press only starts the drag; the value message waits for a move.
    EXPECT_TRUE(TakeMessages().empty());

    // The value is the point over the slider's length; the thumb is drawn
    // at that share of the room it has.
    Mouse(TPlatformEvent::MouseMove, 150, 5);
    // 150 / 200 = 0.75, and the thumb goes to 0.75 * 180 = 135. The spot where it was grabbed is
    // not kept: the pointer was 5 pixels into the thumb and is now 15.
    EXPECT_EQ(slider->GetValue(), 0.75f);
    EXPECT_EQ(slider->GetThumb()->GetRect().left, 135);
    EXPECT_EQ(ThumbPicture(slider), pictures["thumbroll.png"]);
    // Right of the slider and below it. Only the capture brings this move to the slider; 260 / 200
    // = 1.3 is clamped to 1.
    Mouse(TPlatformEvent::MouseMove, 260, 60);
    EXPECT_EQ(slider->GetValue(), 1.0f);
    EXPECT_EQ(TakeMessages(), (TMessages{"9 volume", "9 volume"}));

    // Let go outside: released, and the slider no longer captures.
    Mouse(TPlatformEvent::LeftButtonUp, 260, 60);
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_FALSE(Capturing(slider));
    EXPECT_EQ(ThumbPicture(slider), pictures["thumb.png"]);
    // The two value messages were taken above, so the release adds just its own and does not
    // report the value again.
    EXPECT_EQ(TakeMessages(), TMessages{"10 volume"});
}

TEST_F(Sliders, LettingGoOverTheThumbKeepsItLit)
{
    TSlider* slider = MakeHorizontal();
    // No move comes first here, so the press alone has to find the thumb under the pointer.
    Mouse(TPlatformEvent::LeftButtonDown, 95, 5);
    Mouse(TPlatformEvent::LeftButtonUp, 95, 5);
    EXPECT_FALSE(slider->IsDragging());
    // The pointer is still on the thumb, so ending the drag does not end the capture.
    EXPECT_TRUE(Capturing(slider));
    EXPECT_EQ(ThumbPicture(slider), pictures["thumbroll.png"]);
    EXPECT_EQ(TakeMessages(), TMessages{"10 volume"});

    // Leaving the slider afterwards gives the capture back.
    Mouse(TPlatformEvent::MouseMove, 300, 5);
    EXPECT_FALSE(Capturing(slider));
    EXPECT_EQ(ThumbPicture(slider), pictures["thumb.png"]);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(Sliders, AClickOnTheRailTellsWhichSideOfTheThumbButMovesNothing)
{
    // The thumb covers 90 to 110. Points before it give 11, points after it 12, along x when lying
    // and along y when upright. Its far edge is outside: y = 110 already counts as after.
    const struct {
        const char* fields;
        int32_t x, y;
        const char* message;
    } cases[] = {
        {"w = 200, h = 20", 40, 5, "11 volume"},
        {"w = 200, h = 20", 150, 5, "12 volume"},
        {"w = 20, h = 200", 5, 40, "11 volume"},
        {"w = 20, h = 200", 5, 110, "12 volume"},
    };
    for (const auto& c : cases) {
        TSlider* slider = MakeSlider(std::string(c.fields) + ", value = 0.5, sliderimage = 'thumb.png'");
        Mouse(TPlatformEvent::LeftButtonDown, c.x, c.y);
        EXPECT_EQ(TakeMessages(), TMessages{c.message}) << c.fields << " at " << c.x << "," << c.y;
        EXPECT_EQ(slider->GetValue(), 0.5f);
        EXPECT_FALSE(slider->IsDragging());
        Mouse(TPlatformEvent::LeftButtonUp, c.x, c.y);
        // No drag was begun, so the release has nothing to report.
        EXPECT_TRUE(TakeMessages().empty());
        panel->RemoveChild(slider);
        delete slider;
    }
}

TEST_F(Sliders, LosingTheCaptureMidDragKeepsTheDrag)
{
    TSlider* slider = MakeHorizontal();
    Mouse(TPlatformEvent::LeftButtonDown, 95, 5);
    // The pointer leaves while the button is held; the capture has to survive this, or the next
    // move would not reach the drag.
    Event(TPlatformEvent::MouseLeft);
    EXPECT_TRUE(slider->IsDragging());
    EXPECT_TRUE(Capturing(slider));
    Mouse(TPlatformEvent::MouseMove, 50, 5);
    EXPECT_EQ(slider->GetValue(), 0.25f);
    // At 0.25 the thumb covers 45 to 65, so the release at 50 leaves it lit and capturing, and the
    // next event has something to undo.
    Mouse(TPlatformEvent::LeftButtonUp, 50, 5);
    EXPECT_EQ(TakeMessages(), (TMessages{"9 volume", "10 volume"}));

    // Without a drag the capture goes, and the thumb is unlit.
    Event(TPlatformEvent::MouseLeft);
    EXPECT_FALSE(Capturing(slider));
    EXPECT_EQ(ThumbPicture(slider), pictures["thumb.png"]);
}

TEST_F(Sliders, TheRailIsThreeQuadsWithTheMiddleStretchedBetweenTheCaps)
{
    struct TCorner {
        float x, y, u, v;
    };
    // Two triangles, with the second corner repeated as the fourth and the third as the sixth. The
    // caps take 10 pixels at each end of 100, leaving 10 to 90. Lying, the rail starts at (20 -
    // 12) / 2 = 4, and the picture's u runs down the slider's thickness while v runs along its
    // length.
    const struct {
        const char* fields;
        // The middle piece's six corners.
        std::vector<TCorner> middle;
    } cases[] = {
        {"w = 12, h = 100",
         {{0, 10, 0, 0}, {12, 10, 1, 0}, {0, 90, 0, 1}, {12, 10, 1, 0}, {12, 90, 1, 1}, {0, 90, 0, 1}}},
        // Turned across; a thumb 20 thick centres the 12-pixel rail.
        {"w = 100, h = 12, sliderimage = 'thumb.png'",
         {{10, 4, 0, 0}, {10, 16, 1, 0}, {90, 4, 0, 1}, {10, 16, 1, 0}, {90, 16, 1, 1}, {90, 4, 0, 1}}},
    };
    for (const auto& c : cases) {
        TSlider* slider =
            MakeSlider(std::string(c.fields) + ", railtop = 'top.png', railmid = 'mid.png', railbot = 'bottom.png'");
        RecordingDisplay& display = recording.Display();
        // Clears what earlier rows recorded, since the calls are compared as a whole.
        display.draws.clear();
        display.calls.clear();
        ASSERT_TRUE(recording.Renderer().BeginDraw(false));
        // Drawn directly and not through the manager, so the corners are in the slider's own
        // coordinates, without the panel's offset.
        slider->Draw();
        recording.Renderer().EndDraw(false);
        // One draw per piece, in the order top, middle, bottom. The second row has a thumb picture
        // and yet the same calls: Draw() covers the rail alone.
        EXPECT_EQ(display.calls,
                  (std::vector<std::string>{"BeginFrame(0)", "Begin2d", "SetBlendMode(0)", "SetCullMode(1)",
                                            "SetTexture(12x10)", "DrawVertices(4, 2, 6)", "SetTexture(12x4)",
                                            "DrawVertices(4, 2, 6)", "SetTexture(12x10)", "DrawVertices(4, 2, 6)",
                                            "End2d", "EndFrame(0)"}))
            << c.fields;
        ASSERT_EQ(display.draws.size(), 3u) << c.fields;
        const std::vector<TVertex>& middle = display.draws[1].vertices;
        ASSERT_EQ(middle.size(), 6u);
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(middle[i].position.x, c.middle[i].x) << c.fields << " corner " << i;
            EXPECT_EQ(middle[i].position.y, c.middle[i].y) << c.fields << " corner " << i;
            EXPECT_EQ(middle[i].position.z, 0.1f);
            EXPECT_EQ(middle[i].rhw, 0.5f);
            EXPECT_EQ(middle[i].diffuse.argb, 0xFFFFFFFFu);
            EXPECT_EQ(middle[i].specular.argb, 0xFF000000u);
            EXPECT_EQ(middle[i].uv.x, c.middle[i].u) << c.fields << " corner " << i;
            EXPECT_EQ(middle[i].uv.y, c.middle[i].v) << c.fields << " corner " << i;
        }
        // The caps keep their own height at the two ends.
        const float along =
            slider->IsHorizontal() ? display.draws[2].vertices[2].position.x : display.draws[2].vertices[2].position.y;
        // The third draw is the bottom cap, and its corner 2 lies at the far end: 90 + 10 = 100.
        EXPECT_EQ(along, 100.0f) << c.fields;
        panel->RemoveChild(slider);
        delete slider;
    }
}

}  // namespace
