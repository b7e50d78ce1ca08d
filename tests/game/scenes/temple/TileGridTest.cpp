// The fire altar's tile rules: the rotations, the shuffle's draws, a move
// tick by tick and its wrapping tile, requests refused, the finish a tick
// after the solve, the skip during a move, the saved text (a move kept from
// its first tick on) and what reading it back refuses.

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenes/temple/TileGrid.h"
#include "tests/game/scenes/temple/support/TileDigits.h"

namespace {

using EMove = TileGrid::EMove;

// Homes a column 200 px apart and a row 130 px apart, unless told.
std::array<TVec3, TileGrid::kCells> Homes(float columnStep = 200.0f, float rowStep = 130.0f)
{
    std::array<TVec3, TileGrid::kCells> homes;
    for (int index = 0; index < TileGrid::kCells; ++index)
        homes[index] = TVec3(100.0f + columnStep * float(index % 3), 80.0f + rowStep * float(index / 3), 1.0f);
    return homes;
}

// Ticks until the move ends; the ticks it took, or -1.
int TicksToRest(TileGrid& grid, int most = 1000)
{
    for (int tick = 1; tick <= most; ++tick)
        if (grid.Tick().cameToRest)
            return tick;
    return -1;
}

}  // namespace

TEST(TileGrid, EveryRotationTurnsItsLineByOneCell)
{
    struct Case {
        EMove move;
        int line;
        const char* tiles;
    };
    const Case cases[] = {
        {EMove::kLeft, 0, "120345678"},  {EMove::kLeft, 1, "012453678"},  {EMove::kLeft, 2, "012345786"},
        {EMove::kRight, 0, "201345678"}, {EMove::kRight, 1, "012534678"}, {EMove::kRight, 2, "012345867"},
        {EMove::kUp, 0, "312645078"},    {EMove::kUp, 1, "042375618"},    {EMove::kUp, 2, "015348672"},
        {EMove::kDown, 0, "612045378"},  {EMove::kDown, 1, "072315648"},  {EMove::kDown, 2, "018342675"},
    };
    for (const Case& c : cases) {
        TileGrid rotated(Homes());
        rotated.Rotate(c.move, c.line);
        EXPECT_EQ(Tiles(rotated), c.tiles) << int(c.move) << " " << c.line;

        // The animated move ends in the same arrangement.
        TileGrid moved(Homes());
        ASSERT_TRUE(moved.Request(c.move, c.line));
        EXPECT_GT(TicksToRest(moved), 0);
        EXPECT_EQ(Tiles(moved), c.tiles) << int(c.move) << " " << c.line;
    }
}

TEST(TileGrid, TheShuffleTakesFiveDrawsARotation)
{
    // One rotation's five draws, repeated ten times: ten turns of one line
    // leave it turned once.
    struct Case {
        std::vector<uint32_t> draws;  // row, column, axis, row direction, column direction
        const char* tiles;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, "120345678"},
        // Row draws just under a third and two thirds round up as floats.
        {{0x55555555u, 0, 0, 0x80000000u, 0}, "012534678"},
        {{0xAAAAAAAAu, 0, 0x7FFFFF00u, 0, 0}, "012345786"},
        // The top draw gives exactly 3: still the last line.
        {{0xFFFFFFFFu, 0, 0, 0, 0}, "012345786"},
        {{0, 0xFFFFFFFFu, 0x80000000u, 0, 0x80000000u}, "018342675"},
        {{0, 0x2AAAAAAAu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0x7FFFFF00u}, "312645078"},
    };
    for (const Case& c : cases) {
        size_t taken = 0;
        TileGrid grid(Homes());
        grid.Shuffle([&] { return c.draws[taken++ % c.draws.size()]; });
        EXPECT_EQ(taken, 50u);
        EXPECT_EQ(Tiles(grid), c.tiles);
    }

    // The platform's generator leaves a permutation that moves can solve.
    std::mt19937 platform(20024);
    TileGrid grid(Homes());
    grid.Shuffle([&] { return uint32_t(platform()); });
    std::string tiles = Tiles(grid);
    EXPECT_NE(tiles, "012345678");
    std::sort(tiles.begin(), tiles.end());
    EXPECT_EQ(tiles, "012345678");
}

TEST(TileGrid, ALeftMoveSlidesItsLineTickByTick)
{
    TileGrid grid(Homes());
    grid.Rotate(EMove::kRight, 1);
    ASSERT_EQ(Tiles(grid), "012534678");
    ASSERT_TRUE(grid.Request(EMove::kLeft, 1));
    EXPECT_FALSE(grid.Request(EMove::kUp, 0)) << "a second request is dropped";
    EXPECT_FALSE(grid.Request(EMove::kLeft, 1));

    const TileGrid::TCell& left = grid.Cell(1, 0);
    const TileGrid::TCell& middle = grid.Cell(1, 1);
    const TileGrid::TCell& end = grid.Cell(1, 2);
    // The three tiles slide together from the first tick, with the sound.
    const TileGrid::TTick first = grid.Tick();
    EXPECT_TRUE(first.moveSoundStarts);
    EXPECT_FALSE(first.moveSoundStops || first.cameToRest);
    EXPECT_EQ(left.position.x, 95.0f);
    EXPECT_EQ(middle.position.x, 295.0f);
    EXPECT_EQ(end.position.x, 495.0f);
    EXPECT_TRUE(left.sliding && middle.sliding && end.sliding);
    EXPECT_FALSE(grid.Cell(0, 0).sliding || grid.Cell(2, 2).sliding);

    // 200 px at 5 a tick: the fortieth tick brings the middle tile into
    // the left cell, ends the move and turns the tiles.
    for (int tick = 2; tick <= 39; ++tick) {
        const TileGrid::TTick step = grid.Tick();
        EXPECT_FALSE(step.moveSoundStarts || step.moveSoundStops || step.cameToRest) << tick;
    }
    EXPECT_EQ(middle.position.x, 105.0f);
    EXPECT_EQ(Tiles(grid), "012534678") << "the tiles turn only when the slide ends";
    const TileGrid::TTick last = grid.Tick();
    EXPECT_TRUE(last.moveSoundStops && last.cameToRest);
    EXPECT_EQ(Tiles(grid), "012345678");
    for (const TileGrid::TCell* cell : {&left, &middle, &end}) {
        EXPECT_EQ(cell->position.x, cell->home.x);
        EXPECT_FALSE(cell->sliding);
    }
    EXPECT_FALSE(grid.IsBusy());
}

// The tile pushed past the grid's edge is drawn a second time one cell
// beyond the free end's tile, coming in there; no other tile wraps, and
// none at rest.
TEST(TileGrid, TheLeavingTileComesInAtTheOtherEnd)
{
    struct Case {
        EMove move;
        int line;
        int leavingRow, leavingColumn;
        float wrappedX, wrappedY;  // after ten ticks (50 px)
    };
    const Case cases[] = {
        {EMove::kLeft, 1, 1, 0, 650.0f, 210.0f},
        {EMove::kRight, 1, 1, 2, -50.0f, 210.0f},
        {EMove::kUp, 2, 0, 2, 500.0f, 420.0f},
        {EMove::kDown, 0, 2, 0, 100.0f, 0.0f},
    };
    for (const Case& c : cases) {
        TileGrid grid(Homes());
        TVec3 offset;
        ASSERT_TRUE(grid.Request(c.move, c.line));
        EXPECT_FALSE(grid.WrapOffset(c.leavingRow, c.leavingColumn, offset)) << "before the first tick";
        for (int tick = 0; tick < 10; ++tick)
            grid.Tick();
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const bool leaving = row == c.leavingRow && column == c.leavingColumn;
                EXPECT_EQ(grid.WrapOffset(row, column, offset), leaving) << int(c.move) << " " << row << column;
                if (!leaving)
                    continue;
                const TVec3& at = grid.Cell(row, column).position;
                EXPECT_EQ(at.x + offset.x, c.wrappedX) << int(c.move);
                EXPECT_EQ(at.y + offset.y, c.wrappedY) << int(c.move);
                EXPECT_EQ(offset.z, 0.0f);
            }
        }
        EXPECT_GT(TicksToRest(grid), 0);
        EXPECT_FALSE(grid.WrapOffset(c.leavingRow, c.leavingColumn, offset)) << "at rest";
    }
}

TEST(TileGrid, ASlideEndsWhereverTheHomesLie)
{
    // Homes need not lie a whole number of 5 px steps apart.
    struct Case {
        float columnStep;
        float rowStep;
        EMove move;
        int ticks;  // one a step, the last reaching or passing the cell
    };
    const Case cases[] = {
        {200.0f, 130.0f, EMove::kLeft, 40}, {218.0f, 136.0f, EMove::kLeft, 44}, {218.0f, 136.0f, EMove::kRight, 44},
        {218.0f, 136.0f, EMove::kUp, 28},   {218.0f, 136.0f, EMove::kDown, 28}, {218.0f, 0.0f, EMove::kDown, 1},
    };
    for (const Case& c : cases) {
        TileGrid grid(Homes(c.columnStep, c.rowStep));
        ASSERT_TRUE(grid.Request(c.move, 1));
        EXPECT_EQ(TicksToRest(grid), c.ticks) << c.columnStep << " " << c.rowStep << " " << int(c.move);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                EXPECT_EQ(grid.Cell(row, column).position.x, grid.Cell(row, column).home.x);
    }
}

TEST(TileGrid, RequestsOutsideTheGridAreRefused)
{
    TileGrid grid(Homes());
    for (int line : {-1, 3, INT32_MIN, INT32_MAX}) {
        for (EMove move : {EMove::kLeft, EMove::kRight, EMove::kUp, EMove::kDown})
            EXPECT_FALSE(grid.Request(move, line)) << line;
    }
    EXPECT_FALSE(grid.Request(EMove::kNone, 1));
    EXPECT_FALSE(grid.IsBusy());
    EXPECT_EQ(TicksToRest(grid, 30), -1);
}

TEST(TileGrid, SolvedIsReportedTheTickAfter)
{
    TileGrid grid(Homes());
    grid.Rotate(EMove::kDown, 2);
    ASSERT_TRUE(grid.Request(EMove::kUp, 2));
    TileGrid::TTick tick;
    for (int ticks = 0; !tick.cameToRest; ++ticks) {
        ASSERT_LT(ticks, 1000);
        tick = grid.Tick();
    }
    EXPECT_FALSE(tick.solved) << "the tick that brought the last tile home";
    EXPECT_TRUE(grid.Tick().solved);
    EXPECT_TRUE(grid.Tick().solved);

    // While a move runs the grid is not solved, even when in order.
    TileGrid busy(Homes());
    ASSERT_TRUE(busy.Request(EMove::kLeft, 0));
    EXPECT_FALSE(busy.Tick().solved);
    EXPECT_FALSE(busy.Tick().solved);
}

TEST(TileGrid, ASkipDuringAMoveLeavesTheTilesSolved)
{
    // Before the slide's first tick, at its first, midway and at its last
    // but one.
    for (int ticksBefore : {0, 1, 20, 39}) {
        TileGrid grid(Homes());
        grid.Rotate(EMove::kLeft, 0);
        grid.Rotate(EMove::kUp, 1);
        ASSERT_TRUE(grid.Request(EMove::kRight, 0));
        for (int tick = 0; tick < ticksBefore; ++tick)
            grid.Tick();
        grid.Skip();
        EXPECT_FALSE(grid.IsBusy());
        EXPECT_EQ(Tiles(grid), "012345678");
        EXPECT_FALSE(grid.Tick().solved);
        for (int tick = 0; tick < 80; ++tick)
            EXPECT_FALSE(grid.Tick().cameToRest);
        EXPECT_EQ(Tiles(grid), "012345678") << ticksBefore;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const TileGrid::TCell& cell = grid.Cell(row, column);
                EXPECT_EQ(cell.position.x, cell.home.x);
                EXPECT_FALSE(cell.sliding);
            }
        }
    }
}

TEST(TileGrid, TheSavedTextIsTheRestStateTheMoveLeaves)
{
    // The record of a cell at home (140, 85) holding tile 3.
    std::array<TVec3, TileGrid::kCells> homes = Homes();
    homes[4] = TVec3(140.0f, 85.0f, 1.0f);
    TileGrid example(homes);
    example.Rotate(EMove::kRight, 1);
    const std::string text = example.Save().CStr();
    const std::string first = "100.000000|80.000000|1.000000|100.000000|80.000000|1.000000|0|0|0|0|0;300.000000|";
    EXPECT_EQ(text.substr(0, first.size()), first);
    EXPECT_NE(text.find(";140.000000|85.000000|1.000000|140.000000|85.000000|1.000000|0|0|0|0|3;"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), ';'), 9);

    // A move is kept from its request on, while its tiles still slide: the
    // text is the one the grid holds once the move has ended.
    TileGrid ended(Homes());
    ended.Rotate(EMove::kRight, 1);
    ASSERT_TRUE(ended.Request(EMove::kLeft, 1));
    ASSERT_EQ(TicksToRest(ended), 40);
    const std::string afterTheMove = ended.Save().CStr();
    for (int ticks : {0, 1, 20, 39, 40}) {
        TileGrid moving(Homes());
        moving.Rotate(EMove::kRight, 1);
        ASSERT_TRUE(moving.Request(EMove::kLeft, 1));
        for (int tick = 0; tick < ticks; ++tick)
            moving.Tick();
        EXPECT_EQ(std::string(moving.Save().CStr()), afterTheMove) << ticks;
        TileGrid restored(Homes());
        ASSERT_TRUE(restored.Load(moving.Save()));
        EXPECT_EQ(Tiles(restored), "012345678") << ticks;
    }
}

TEST(TileGrid, OnlyNineWholeRecordsOfAPermutationAreReadBack)
{
    TileGrid saved(Homes());
    saved.Rotate(EMove::kUp, 0);
    saved.Rotate(EMove::kLeft, 2);
    const std::string good = saved.Save().CStr();
    const std::string cell = "1.000000|2.000000|1.000000|3.000000|4.000000|1.000000|0|0|0|0|";
    std::string midMove;  // positions off home, flags set: read back at rest
    for (int tile = 0; tile < 9; ++tile)
        midMove += "7.500000|2.000000|1.000000|3.000000|4.000000|1.000000|1|1|1|0|" + std::to_string(8 - tile) + ";";

    // Each damaged text leaves the grid as it was.
    std::vector<std::string> damaged = {
        "",
        good.substr(0, good.rfind(';', good.size() - 2) + 1),  // eight records
        good.substr(0, good.size() - 1),                       // the last ";" missing
        good + cell + "4;",                                    // ten records
        good + "x",
    };
    std::string twice = good;  // the last cell's tile is the first's
    twice[twice.size() - 2] = good[good.find(';') - 1];
    damaged.push_back(twice);
    // One field of the first record: 0 to 5 the coordinates, 6 to 8 the
    // flags, 9 reserved, 10 the tile.
    struct Field {
        std::vector<int> positions;
        const char* text;
    };
    const Field fields[] = {
        {{0, 5, 6, 9, 10}, "nan"},
        {{0, 5, 6, 9, 10}, "inf"},
        {{0, 2, 6, 9, 10}, "-inf"},
        {{0, 5, 6, 9, 10}, "1e30"},
        {{0, 5, 6, 9, 10}, ""},
        {{0, 5, 6, 9, 10}, "1.0x"},
        {{0, 5, 6, 9, 10}, "0x1"},
        {{0, 5, 6, 9, 10}, "1|1"},
        {{6, 7, 8}, "2"},
        {{8}, "-1"},
        {{10}, "9"},
        {{10}, "-1"},
        {{0, 4}, "100001"},
    };
    for (const Field& field : fields) {
        for (int position : field.positions) {
            std::string text = good;
            size_t start = 0;
            for (int bar = 0; bar < position; ++bar)
                start = text.find('|', start) + 1;
            const size_t stop = position == 10 ? text.find(';') : text.find('|', start);
            damaged.push_back(text.replace(start, stop - start, field.text));
        }
    }
    for (const std::string& text : damaged) {
        TileGrid grid(Homes());
        grid.Rotate(EMove::kDown, 1);
        EXPECT_FALSE(grid.Load(text.c_str())) << text;
        EXPECT_EQ(Tiles(grid), "072315648") << text;
    }

    TileGrid grid(Homes(50.0f, 50.0f));
    ASSERT_TRUE(grid.Load(good.c_str()));
    EXPECT_EQ(Tiles(grid), Tiles(saved));
    EXPECT_EQ(std::string(grid.Save().CStr()), good);
    ASSERT_TRUE(grid.Load(midMove.c_str()));
    EXPECT_EQ(Tiles(grid), "876543210");
    const TileGrid::TCell& first = grid.Cell(0, 0);
    EXPECT_EQ(first.position.x, 3.0f);
    EXPECT_EQ(first.home.y, 4.0f);
    EXPECT_FALSE(first.sliding);
    EXPECT_FALSE(grid.IsBusy());
}
