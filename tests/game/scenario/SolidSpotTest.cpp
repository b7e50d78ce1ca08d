// The spot of a shape where the hint's sparks sit wholly on it: shapes
// drawn as text, '#' solid.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenario/SolidSpot.h"

namespace {

struct TDrawnShape {
    std::vector<bool> solid;
    int32_t width = 0, height = 0;
};

TDrawnShape Shape(const std::vector<std::string>& rows)
{
    TDrawnShape shape;
    shape.height = int32_t(rows.size());
    shape.width = rows.empty() ? 0 : int32_t(rows[0].size());
    for (const std::string& row : rows)
        for (const char pixel : row)
            shape.solid.push_back(pixel == '#');
    return shape;
}

// Every pixel within the spot's reaches is solid.
bool SpotIsSolid(const TDrawnShape& shape, const TSolidSpot& spot)
{
    for (int32_t y = spot.middle.y - spot.reachY; y <= spot.middle.y + spot.reachY; ++y)
        for (int32_t x = spot.middle.x - spot.reachX; x <= spot.middle.x + spot.reachX; ++x)
            if (x < 0 || y < 0 || x >= shape.width || y >= shape.height || !shape.solid[size_t(y * shape.width + x)])
                return false;
    return true;
}

TEST(SolidSpot, TheSpotLiesOnTheBroadestPartOfTheShape)
{
    const struct {
        const char* what;
        std::vector<std::string> rows;
        TPoint middle;
        int32_t reachX, reachY;
    } cases[] = {
        // A mallet: its head on the left, a thin handle whose box's middle
        // is bare.
        {"mallet",
         {"#####...........",   //
          "#####...........",   //
          "################",   //
          "#####...........",   //
          "#####...........",   //
          "................"},  //
         TPoint(2, 2),
         2,
         2},
        // A ring: only the band is solid, its box's middle is a hole; of
        // the band's equal spots, those nearest the middle win, the first
        // of them in reading order, and it grows along the band.
        {"ring",
         {"#######",   //
          "#######",   //
          "##...##",   //
          "##...##",   //
          "##...##",   //
          "#######",   //
          "#######"},  //
         TPoint(3, 1),
         3,
         0},
        // A long bar grows along its length.
        {"bar",
         {"..........",   //
          "##########",   //
          "##########",   //
          "##########",   //
          ".........."},  //
         TPoint(4, 2),
         4,
         1},
        {"one pixel", {"...", ".#.", "..."}, TPoint(1, 1), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TDrawnShape shape = Shape(c.rows);
        TSolidSpot spot;
        ASSERT_TRUE(TSolidSpot::Find(shape.solid, shape.width, shape.height, spot));
        EXPECT_EQ(spot.middle, c.middle) << spot.middle.x << "," << spot.middle.y;
        EXPECT_EQ(spot.reachX, c.reachX);
        EXPECT_EQ(spot.reachY, c.reachY);
        EXPECT_TRUE(SpotIsSolid(shape, spot));
    }
}

TEST(SolidSpot, NoSolidPixelOrAWrongSizeFindsNone)
{
    TSolidSpot spot;
    const TDrawnShape bare = Shape({"...", "..."});
    EXPECT_FALSE(TSolidSpot::Find(bare.solid, bare.width, bare.height, spot));
    const TDrawnShape one = Shape({"#"});
    EXPECT_FALSE(TSolidSpot::Find(one.solid, 2, 1, spot));
    EXPECT_FALSE(TSolidSpot::Find({}, 0, 0, spot));
}

}  // namespace
