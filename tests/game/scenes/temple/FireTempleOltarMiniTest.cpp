// The fire altar's small puzzle on the scene kit: moves from the screen
// script's functions with their sound and the glows of the tiles at home,
// the finish on the tick after the solve (and none once finished), move
// numbers refused before anything starts, the skip during a move, and the
// tiles saved when the window goes and read back, or refused when damaged.

#include <string>

#include "game/scenario/GameScenario.h"
#include "game/scenes/temple/FireTempleOltarMini.h"
#include "tests/core/support/OggWriter.h"
#include "tests/game/scenes/support/LastCellDraws.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

using EMove = TileGrid::EMove;

constexpr const char* kSwap = "SwapToModal('scripts/fire_temple.lua')";
// Homes 40 px apart: a slide takes 8 ticks, a whole move 29.
constexpr int kMoveTicks = 29;
// Every draw aimed at the last cell: ten turns down of column 2, so that
// "Up(2)" solves the puzzle.
constexpr const char* kShuffled = "018342675";

TVec3 Home(int tile) { return TVec3(float(30 + 40 * (tile % 3)), float(30 + 40 * (tile / 3)), 1.0f); }

std::string Tiles(const TileGrid& grid)
{
    std::string tiles;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            tiles += char('0' + grid.Cell(row, column).tile);
    return tiles;
}

class FireTempleOltarMini : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        for (int tile = 0; tile < 9; ++tile)
            AddPicture("images/tiles/t" + std::to_string(tile) + ".png", 20, 20, 0xFF802000u + uint32_t(tile));
        for (int frame = 0; frame < 3; ++frame)
            AddPicture("images/glow/e01" + std::string("00") + std::to_string(frame) + ".png", 30, 30, 0x80FFC000u);
        TTone tone;
        tone.seconds = 0.1;
        AddFile("audio/Move.ogg", EncodeTone(tone));
        AddFile("audio/bgeff.ogg", EncodeTone(tone));
        Run("function SwapToModal(s) gSwapped = s end");
        SetState("FireTempleMiniFinished", "0");
        SetState("Fire_temple_oltar_mini_items", "");
        SetState("Fire_temple_oltar_mini_save", "0");
    }

    // The altar: nine 20 px tiles from (20, 20), 40 px apart, the glow, the
    // two sounds and the skip buttons.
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
    EXPECT_TRUE(altar->Grid().Cell(1, 0).leaving);
    EXPECT_FALSE(altar->Grid().Cell(0, 0).leaving) << "a second request is dropped";

    Ticks(altar, 10);
    EXPECT_EQ(Played(altar), "");
    Ticks(altar, 1);
    EXPECT_EQ(Played(altar), "Move");
    Ticks(altar, kMoveTicks - 12);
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
            EXPECT_TRUE(altar->Grid().Cell(c.leavingRow, c.leavingColumn).leaving) << c.call;
        }
        Leave();
    }
}

TEST_F(FireTempleOltarMini, ASkipDuringASlideStopsItsSoundAndSolves)
{
    CFireTempleOltarMini* altar = Open();
    ASSERT_NE(altar, nullptr);
    Run("Left(0)");
    Ticks(altar, 14);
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

TEST_F(FireTempleOltarMini, TheTilesAreSavedAtRestAndReadBackWhole)
{
    CFireTempleOltarMini* altar = Open();
    ASSERT_NE(altar, nullptr);
    Run("Up(2)");
    Ticks(altar, 14);
    // Drawn mid-slide, the tiles' sprites keep their homes.
    DrawWindows();
    const TVec2 home = altar->GetScenario()->mSpecialSprites[5]->sprite->spec.GetPosition();
    EXPECT_EQ(home.x, 110.0f);
    EXPECT_EQ(home.y, 70.0f);
    Leave();
    EXPECT_EQ(Key("Fire_temple_oltar_mini_save"), "1");
    TileGrid atRest({Home(0), Home(1), Home(2), Home(3), Home(4), Home(5), Home(6), Home(7), Home(8)});
    atRest.Rotate(EMove::kDown, 2);
    EXPECT_EQ(Key("Fire_temple_oltar_mini_items"), atRest.Save().CStr());

    // Read back as saved, the move not under way; a damaged text is left
    // for the shuffle, and logged.
    atRest.Rotate(EMove::kLeft, 0);
    const std::string good = atRest.Save().CStr();
    struct Case {
        std::string text;
        const char* tiles;
        size_t logged;
    };
    for (const Case& c : {Case{good, "180342675", 0}, Case{"0|0|1;" + good, kShuffled, 1}}) {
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
