// A window's place and size from its style.

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/script/LuaTable.h"
#include "core/windows/Window.h"
#include "core/windows/WindowStyle.h"
#include "tests/core/support/ScriptFixture.h"

namespace {

class WindowLayout : public ScriptFixture {
protected:
    // The child's rectangle after Init with the style, inside the parent.
    TRect Place(const std::string& style, TWindow& parent, TWindow* child = nullptr)
    {
        if (!child) {
            child = new TWindow;
            parent.AddChild(child, false);
        }
        Push("{" + style + "}");
        TLuaTable table(L);
        TWindowStyle windowStyle(&table);
        child->Init(windowStyle);
        return child->GetRect();
    }

    TWindow* Parent(int32_t width, int32_t height)
    {
        auto* parent = new TWindow;
        parent->SetSize(width, height);
        mParents.emplace_back(parent);
        return parent;
    }

private:
    std::vector<std::unique_ptr<TWindow>> mParents;
};

std::string Text(const TRect& r)
{
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
           std::to_string(r.bottom);
}

TEST_F(WindowLayout, StyleValuesResolveByTheirBands)
{
    struct Case {
        std::string style;
        std::string rect;
    };
    const std::vector<Case> cases = {
        {"x = 10, y = 20, w = 100, h = 50", "10 20 110 70"},
        // Centred, from the far edge, from the far edge by a negative position.
        {"x = 80000, y = 80000, w = 100, h = 50", "350 275 450 325"},
        {"x = 159900, y = 160000, w = 100, h = 10", "700 600 800 610"},
        {"x = -10, w = 100, h = 10", "790 0 890 10"},
        {"x = -10, w = 100, h = 10, align = 0", "-10 0 90 10"},
        // Relative sizes: to the far edge, and both ends relative to the centre.
        {"x = 10, w = 159990, h = 160000", "10 0 790 600"},
        {"x = 80010, w = 159980, y = 79990, h = 160000", "20 0 780 580"},
        // A negative size extends back from the position.
        {"x = 500, w = -100, h = 10", "400 0 500 10"},
        // The position names the centre or the far edge of the window.
        {"x = 400, y = 300, w = 100, h = 50, align = 1 + 4", "350 275 450 325"},
        {"x = 400, y = 300, w = 100, h = 50, align = 2 + 8", "300 250 400 300"},
        // Centred and far-edge values need a size; a size below -80000 is refused.
        {"x = 80000, h = 10", "0 0 0 0"},
        {"x = 10, w = -90000, h = 10", "0 0 0 0"},
    };
    for (const Case& c : cases) {
        TWindow* parent = Parent(800, 600);
        EXPECT_EQ(Text(Place(c.style, *parent)), c.rect) << c.style;
    }
}

TEST_F(WindowLayout, RelativeValuesWaitForTheParentsSize)
{
    TWindow* unsized = Parent(0, 0);
    EXPECT_EQ(Text(Place("x = 80000, w = 100, h = 10", *unsized)), "0 0 0 0");
    EXPECT_EQ(Text(Place("x = 10, w = 100, h = 10", *unsized)), "10 0 110 10");
    TWindow orphan;
    EXPECT_EQ(Text(Place("x = 80000, w = 100, h = 10", orphan, &orphan)), "80000 0 80100 10");
}

TEST_F(WindowLayout, AWindowKeepsThePlaceAndSizeItHas)
{
    TWindow* parent = Parent(800, 600);
    auto* child = new TWindow;
    parent->AddChild(child, false);
    child->MoveTo(5, 0);
    child->SetSize(0, 40);
    EXPECT_EQ(Text(Place("x = 100, y = 100, w = 30, h = 30", *parent, child)), "5 100 35 140");
}

TEST_F(WindowLayout, AFittedWindowIsPlacedOnceItsChildrenGaveItASize)
{
    TWindow* parent = Parent(800, 600);
    auto* panel = new TWindow;
    parent->AddChild(panel, false);
    Push("{ x = 80000, y = 80000, fit = true }");
    TLuaTable table(L);
    TWindowStyle style(&table);
    panel->Init(style);
    EXPECT_EQ(Text(panel->GetRect()), "0 0 0 0");
    auto* inner = new TWindow;
    panel->AddChild(inner, false);
    inner->MoveTo(10, 0);
    inner->SetSize(90, 40);
    panel->PostCreate(style);
    EXPECT_EQ(Text(panel->GetRect()), "350 280 450 320");
}

TEST_F(WindowLayout, FittingNeverShrinks)
{
    TWindow window;
    window.SetSize(200, 20);
    auto* a = new TWindow;
    auto* b = new TWindow;
    window.AddChild(a, false);
    window.AddChild(b, false);
    a->MoveTo(10, 10);
    a->SetSize(40, 50);
    b->MoveTo(40, 0);
    b->SetSize(80, 30);
    window.FitToChildren();
    EXPECT_EQ(Text(window.GetRect()), "0 0 200 60");
}

// Values at the ends of the integer range are worked out in 64 bits and
// wrap to 32 only in the window's rectangle (a 32-bit sum would overflow,
// which the sanitizer builds catch, and give other places). Numbers out of
// range and NaN arrive as INT_MIN. Only with every value at INT_MAX is the
// window placed, centred on the far edge of its parent, its right edge
// wrapped; INT_MIN anywhere makes a size below -80000, which leaves the
// window where it was.
TEST_F(WindowLayout, ExtremeValuesDoNotOverflow)
{
    const std::vector<std::string> values = {"2147483647", "-2147483648", "1e300", "-1e300", "0/0"};
    for (const std::string& a : values) {
        for (const std::string& b : values) {
            TWindow* parent = Parent(INT_MAX, INT_MIN);
            const TRect rect =
                Place("x = " + a + ", w = " + b + ", y = " + b + ", h = " + a + ", align = " + a, *parent);
            const bool placed = a == values[0] && b == values[0];
            EXPECT_EQ(Text(rect), placed ? "2147163646 0 -160002 2147003647" : "0 0 0 0") << a << " " << b;
        }
    }
}

}  // namespace
