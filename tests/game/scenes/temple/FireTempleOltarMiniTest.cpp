// The fire altar's small puzzle on the scene kit: moves from the screen
// script's functions with their sound and the glows of the tiles at home,
// the grid drawn whole mid-slide, the finish on the tick after the solve
// (and none once finished), move numbers refused before anything starts,
// the skip during a move, and the tiles saved as a move leaves them while
// it still slides and read back, or refused when damaged.

#include <array>
#include <string>

#include "game/scenario/GameScenario.h"
#include "game/scenes/temple/FireTempleOltarMini.h"
#include "tests/game/scenes/support/LastCellDraws.h"
#include "tests/game/scenes/support/SceneKit.h"
#include "tests/game/scenes/temple/support/TileDigits.h"

namespace {

using EMove = TileGrid::EMove;

constexpr const char* kSwap = "SwapToModal('scripts/fire_temple.lua')";
// Homes 40 px apart: a move slides 8 ticks.
constexpr int kMoveTicks = 8;
// Every draw aimed at the last cell: ten turns down of column 2, so that
// "Up(2)" solves the puzzle.
constexpr const char* kShuffled = "018342675";

// A tile's colour; the picture's centre is its home.
uint32_t TileColour(int tile) { return 0xFF802000u + uint32_t(tile); }
TVec3 Home(int tile) { return TVec3(float(40 + 40 * (tile % 3)), float(40 + 40 * (tile / 3)), 1.0f); }

class FireTempleOltarMini : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        for (int tile = 0; tile < 9; ++tile)
            AddPicture("images/tiles/t" + std::to_string(tile) + ".png", 40, 40, TileColour(tile));
        for (int frame = 0; frame < 3; ++frame)
            AddPicture("images/glow/e01" + std::string("00") + std::to_string(frame) + ".png", 30, 30, 0x80FFC000u);
        AddSounds(std::array{"Move", "bgeff"});
        Run("function SwapToModal(s) gSwapped = s end");
        SetState("FireTempleMiniFinished", "0");
        SetState("Fire_temple_oltar_mini_items", "");
        SetState("Fire_temple_oltar_mini_save", "0");
    }

    // The altar: nine 40 px tiles from (20, 20) filling their cells, the
    // glow, the two sounds and the skip buttons.
    CFireTempleOltarMini* Open()
    {
        std::string table = "scenarioID = 20024, specialSprites = { ";
        for (int tile = 0; tile < 9; ++tile)
            table += "'t" + std::to_string(tile) + "', 'images/tiles/t" + std::to_string(tile) + "', " +
                     std::to_string(20 + 40 * (tile % 3)) + ", " + std::to_string(20 + 40 * (tile / 3)) + ", 0, 0, ";
        table += "}, specialanims = { 'e01', 'images/glow/e01', 0, 0, 3, 0, 0, 0, 0, 0 }, "
                 "scenario_BgEffect_List = { 'Move', 'audio/Move.ogg', 'bgeff', 'audio/bgeff.ogg' }, "
                 "Window{ name = 'SkipWaterTempleDoor', x = 150, y = 150, w = 100, h = 40 },"
                 "Window{ name = 'SkipWaterTempleDoorDisabled', x = 150, y = 150, w = 100, h = 40 },";
        CFireTempleOltarMini* altar = OpenScene<CFireTempleOltarMini>("fire_templewindow_mini", table);
        if (altar)
            Played(altar);
        return altar;
    }

    // The glows that play, by name, with where each stands.
    static std::string Glows(CFireTempleOltarMini* altar)
    {
        std::string glows;
        for (const auto& anim : altar->GetScenario()->mSpecialAnims)
            if (anim->playing)
                glows += std::string(anim->name.CStr()) + "@" + std::to_string(anim->x) + "," +
                         std::to_string(anim->y) + " ";
        return glows;
    }

    TLastCellDraws draws;
};

}  // namespace

TEST_F(FireTempleOltarMini, AMoveSlidesWithItsSoundAndLightsEveryTileAtHome)
{
    // Row 1 holds (5, 3, 4); row 2 none of its own tiles.
    TileGrid saved({Home(0), Home(1), Home(2), Home(3), Home(4), Home(5), Home(6), Home(7), Home(8)});
    saved.Rotate(EMove::kRight, 1);
    saved.Rotate(EMove::kLeft, 2);
    SetState("Fire_temple_oltar_mini_items", saved.Save().CStr());
    SetState("Fire_temple_oltar_mini_save", "1");
    CFireTempleOltarMini* altar = Open();
    ASSERT_NE(altar, nullptr);
    ASSERT_EQ(Tiles(altar->Grid()), "012534786");
    EXPECT_EQ(Glows(altar), "");
    EXPECT_FALSE(altar->IsSkipArmed());

    Run("Left(1)");
    EXPECT_TRUE(altar->IsSkipArmed());
    Run("Up(0)");
    Ticks(altar, 1);
    EXPECT_EQ(Played(altar), "Move");
    EXPECT_TRUE(altar->Grid().Cell(1, 0).sliding);
    EXPECT_FALSE(altar->Grid().Cell(0, 0).sliding) << "a second request is dropped";
    Ticks(altar, kMoveTicks - 2);
    EXPECT_EQ(Glows(altar), "");
    Ticks(altar, 1);
    EXPECT_FALSE(altar->Grid().IsBusy());
    EXPECT_EQ(Tiles(altar->Grid()), "012345786");
    EXPECT_EQ(Glows(altar), "e01@140,85 e02@358,85 e03@576,85 e04@140,221 e05@358,221 e06@576,221 ");
    Ticks(altar, 2);
    EXPECT_EQ(texts.Take(), "");
}

TEST_F(FireTempleOltarMini, TheSolveFinishesOnTheNextTickUnlessFinishedBefore)
{
    for (const char* finished : {"0", "1"}) {
        SetState("FireTempleMiniFinished", finished);
        SetState("Fire_temple_oltar_mini_save", "0");
        CFireTempleOltarMini* altar = Open();
        ASSERT_NE(altar, nullptr);
        ASSERT_EQ(Tiles(altar->Grid()), kShuffled);
        Run("Up(2)");
        Ticks(altar, kMoveTicks);
        ASSERT_EQ(Tiles(altar->Grid()), "012345678");
        EXPECT_EQ(texts.Take(), "") << "the tick that brought the last tile home";
        Ticks(altar, 1);
        EXPECT_EQ(texts.Take(), finished == std::string("0") ? kSwap : "") << finished;
        EXPECT_EQ(Key("FireTempleMiniFinished"), "1");
        Leave();
    }
}

TEST_F(FireTempleOltarMini, MoveNumbersOutsideTheGridStartNothing)
{
    struct Case {
        const char* call;
        int leavingRow;  // -1: refused
        int leavingColumn;
    };
    const Case cases[] = {
        {"Left(3)", -1, 0},  {"Right(-1)", -1, 0}, {"Up(0/0)", -1, 0},   {"Down(1e30)", -1, 0}, {"Left(-1e30)", -1, 0},
        {"Up(2^31)", -1, 0}, {"Left(2.9)", 2, 0},  {"Down(-0.5)", 2, 0}, {"Right('1')", 1, 2},  {"Up()", 0, 0},
    };
    for (const Case& c : cases) {
        CFireTempleOltarMini* altar = Open();
        ASSERT_NE(altar, nullptr);
        Run(c.call);
        const bool started = c.leavingRow >= 0;
        EXPECT_EQ(altar->IsSkipArmed(), started) << c.call;
        EXPECT_EQ(altar->Grid().IsBusy(), started) << c.call;
        if (started) {
            Ticks(altar, 1);
            TVec3 wrap;
            EXPECT_TRUE(altar->Grid().WrapOffset(c.leavingRow, c.leavingColumn, wrap)) << c.call;
        }
        Leave();
    }
}

TEST_F(FireTempleOltarMini, ASkipDuringASlideStopsItsSoundAndSolves)
{
    CFireTempleOltarMini* altar = Open();
    ASSERT_NE(altar, nullptr);
    Run("Left(0)");
    Ticks(altar, 4);
    Run("SkipWaterTempleDoorGame()");
    EXPECT_EQ(Played(altar), "");
    EXPECT_EQ(Tiles(altar->Grid()), "012345678");
    EXPECT_FALSE(altar->Grid().IsBusy());
    Ticks(altar, 1);
    EXPECT_EQ(texts.Take(), "");
    Ticks(altar, 1);
    EXPECT_EQ(texts.Take(), kSwap);
    EXPECT_EQ(Glows(altar), "") << "the skip lights nothing";
}

// Mid-slide every pixel of the grid is a tile's: the tile pushed past the
// left edge is cut there and comes in at the right, and nothing of it shows
// beyond the grid.
TEST_F(FireTempleOltarMini, ASlidingRowLeavesNoCellEmpty)
{
    CFireTempleOltarMini* altar = Open();
    ASSERT_NE(altar, nullptr);
    ASSERT_EQ(Tiles(altar->Grid()), kShuffled);
    const auto colour = [](int tile) { return TileColour(tile); };
    // Row 1 holds tiles 3, 4 and 2; 20 px on, they cover 20..40, 40..80
    // and 80..120, tile 3 again 120..140.
    Run("Left(1)");
    Ticks(altar, 4);
    DrawWindows();
    const TArgbImage frame = Frame();
    constexpr int y = 80;
    for (int x = 20; x < 140; ++x) {
        const int tile = x < 40 ? 3 : x < 80 ? 4 : x < 120 ? 2 : 3;
        EXPECT_EQ(frame.At(x, y), colour(tile)) << "x " << x;
    }
    for (const int x : {10, 19, 140, 150})
        EXPECT_NE(frame.At(x, y), colour(3)) << "x " << x << " beyond the grid";
    // The rows at rest are drawn where they stand.
    EXPECT_EQ(frame.At(30, 40), colour(0));
    EXPECT_EQ(frame.At(130, 120), colour(5));
}

TEST_F(FireTempleOltarMini, TheTilesAreSavedAsTheMoveLeavesThemAndReadBackWhole)
{
    CFireTempleOltarMini* altar = Open();
    ASSERT_NE(altar, nullptr);
    Run("Up(2)");
    Ticks(altar, 4);
    // Drawn mid-slide, the tiles' sprites keep their homes.
    DrawWindows();
    const TVec2 home = altar->GetScenario()->mSpecialSprites[5]->sprite->spec.GetPosition();
    EXPECT_EQ(home.x, 120.0f);
    EXPECT_EQ(home.y, 80.0f);
    // Kept as the move leaves them while they still slide, and at the close.
    TileGrid moved({Home(0), Home(1), Home(2), Home(3), Home(4), Home(5), Home(6), Home(7), Home(8)});
    EXPECT_EQ(Key("Fire_temple_oltar_mini_items"), moved.Save().CStr());
    Leave();
    EXPECT_EQ(Key("Fire_temple_oltar_mini_save"), "1");
    EXPECT_EQ(Key("Fire_temple_oltar_mini_items"), moved.Save().CStr());

    // Read back as saved, the move not under way; a damaged text is left
    // for the shuffle, and logged.
    moved.Rotate(EMove::kLeft, 0);
    const std::string good = moved.Save().CStr();
    struct Case {
        std::string text;
        const char* tiles;
        size_t logged;
    };
    for (const Case& c : {Case{good, "120345678", 0}, Case{"0|0|1;" + good, kShuffled, 1}}) {
        SetState("Fire_temple_oltar_mini_items", c.text.c_str());
        const size_t before = LogCount("saved tiles are damaged");
        altar = Open();
        ASSERT_NE(altar, nullptr);
        EXPECT_EQ(Tiles(altar->Grid()), c.tiles);
        EXPECT_FALSE(altar->Grid().IsBusy());
        EXPECT_EQ(LogCount("saved tiles are damaged"), before + c.logged);
        Leave();
    }
}
