// The dark room's lamp on a 64 x 64 filter with a 16 x 16 cone: the old
// rectangle darkened where the new one leaves it, the new one stamped with
// the cone's alpha capped at the darkness, both clipped on every edge, dark
// over the panel, and rows addressed by the lock's stride.

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenes/museum/LightCone.h"

namespace {

constexpr int32_t kSize = 64;
constexpr int32_t kCone = 16;
// A row pitch wider than the row: the padding must stay untouched.
constexpr int32_t kStride = kSize + 5;
constexpr uint32_t kPadding = 0x12345678u;

struct TFilter {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(size_t(kStride * kSize), kPadding);
    TFilter()
    {
        for (int32_t y = 0; y < kSize; ++y)
            for (int32_t x = 0; x < kSize; ++x)
                At(x, y) = 0xE6102030u;
    }
    uint32_t& At(int32_t x, int32_t y) { return pixels[size_t(y * kStride + x)]; }
    TLockedPixels Locked() { return {pixels.data(), kSize, kSize, kStride}; }
    int Alpha(int32_t x, int32_t y) { return int(At(x, y) >> 24); }
};

// Alpha 255 in the cone's left half, 40 in its right half.
std::vector<uint32_t> Cone()
{
    std::vector<uint32_t> cone(size_t(kCone * kCone));
    for (int32_t y = 0; y < kCone; ++y)
        for (int32_t x = 0; x < kCone; ++x)
            cone[size_t(y * kCone + x)] = (x < kCone / 2 ? 0xFF000000u : 0x28000000u) | 0x00FFFFFFu;
    return cone;
}

TEST(LightCone, MovingTheConeDarkensWhatItLeftAndLightsWhereItIs)
{
    TFilter filter;
    std::vector<uint32_t> cone = Cone();
    const TLockedPixels coneLocked{cone.data(), kCone, kCone, kCone};
    LightCone::Stamp(filter.Locked(), coneLocked, TPoint(20, 20), TPoint(20, 20));
    EXPECT_EQ(filter.Alpha(12, 12), 230);  // the cone's bright half, capped
    EXPECT_EQ(filter.Alpha(27, 27), 40);
    EXPECT_EQ(filter.Alpha(28, 28), 230);  // outside the cone
    EXPECT_EQ(filter.At(12, 12) & 0x00FFFFFFu, 0x102030u) << "the colour stays";

    LightCone::Stamp(filter.Locked(), coneLocked, TPoint(30, 20), TPoint(20, 20));
    EXPECT_EQ(filter.Alpha(21, 15), 230) << "left behind: dark again";
    EXPECT_EQ(filter.Alpha(25, 15), 230) << "the new bright half";
    EXPECT_EQ(filter.Alpha(35, 15), 40);
    for (int32_t y = 0; y < kSize; ++y)
        for (int32_t x = kSize; x < kStride; ++x)
            ASSERT_EQ(filter.pixels[size_t(y * kStride + x)], kPadding) << x << "," << y;
}

TEST(LightCone, TheConeIsClippedOnEveryEdgeAndDarkOverThePanel)
{
    struct TCase {
        TPoint centre, previous;
    };
    // Half off each edge, then back in from there; corners too.
    const TCase cases[] = {{TPoint(2, 30), TPoint(30, 30)},   {TPoint(30, 30), TPoint(2, 30)},
                           {TPoint(62, 30), TPoint(30, 30)},  {TPoint(30, 62), TPoint(62, 62)},
                           {TPoint(30, 30), TPoint(-5, -5)},  {TPoint(70, 70), TPoint(63, 0)},
                           {TPoint(-20, -20), TPoint(0, 63)}};
    std::vector<uint32_t> cone = Cone();
    const TLockedPixels coneLocked{cone.data(), kCone, kCone, kCone};
    for (const TCase& c : cases) {
        TFilter filter;
        // Light everywhere first: whatever the old cone covered inside the
        // filter must come back dark.
        for (int32_t y = 0; y < kSize; ++y)
            for (int32_t x = 0; x < kSize; ++x)
                filter.At(x, y) = 0x00102030u;
        LightCone::Stamp(filter.Locked(), coneLocked, c.centre, c.previous);
        const TRect lit(c.centre.x - 8, c.centre.y - 8, c.centre.x + 8, c.centre.y + 8);
        const TRect old(c.previous.x - 8, c.previous.y - 8, c.previous.x + 8, c.previous.y + 8);
        for (int32_t y = 0; y < kSize; ++y)
            for (int32_t x = 0; x < kSize; ++x) {
                const TPoint p(x, y);
                const int expected = lit.Contains(p) ? (x - lit.left < 8 ? 230 : 40) : old.Contains(p) ? 230 : 0;
                ASSERT_EQ(filter.Alpha(x, y), expected) << x << "," << y << " cone at " << c.centre.x << ","
                                                        << c.centre.y << " from " << c.previous.x << ","
                                                        << c.previous.y;
            }
        for (int32_t y = 0; y < kSize; ++y)
            for (int32_t x = kSize; x < kStride; ++x)
                ASSERT_EQ(filter.pixels[size_t(y * kStride + x)], kPadding);
    }

    // Over the panel, (13, 481)-(206, 631), the cone's rectangle is dark.
    std::vector<uint32_t> big(size_t(220 * 700), 0);
    const TLockedPixels bigFilter{big.data(), 220, 700, 220};
    LightCone::Stamp(bigFilter, coneLocked, TPoint(100, 500), TPoint(100, 500));
    EXPECT_EQ(big[size_t(500 * 220 + 95)] >> 24, 230u);
    EXPECT_TRUE(LightCone::InPanel(TPoint(13, 481)));
    EXPECT_FALSE(LightCone::InPanel(TPoint(206, 500)));
    EXPECT_FALSE(LightCone::InPanel(TPoint(100, 631)));
}

}  // namespace
