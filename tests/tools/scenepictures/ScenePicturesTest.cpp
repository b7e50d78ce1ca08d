// What a scene table asks the build for, on a tiny screen: the rules of its
// item pictures and its screen picture's composition as the game draws the
// scene at its start, and a malformed table named by file and line.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/FileContents.h"
#include "tests/tools/support/ToolRun.h"
#include "tools/imaging/PngCodec.h"

namespace {

// Writes small Lua scene scripts and plain pictures into a scratch folder, runs the scene picture
// tools on them and compares the text files they leave. Make runs the whole build command for a
// screen, with item pictures and the composed picture, while Run starts scenepictures alone in one
// mode, "rules" or "screen". Scripts go under sources, pictures under root, and results are read
// from work. The script, and the pictures whose sizes the scene needs, must be in place before a
// run, because positions and sizes in the expected scene follow from them.
class ScenePictures : public ::testing::Test {
protected:
    // The empty file makes the root folder, so that tests which write no picture still pass the
    // tool an existing one.
    ScenePictures() { scratch.Write("root/.folder", ""); }

    // Only size and opacity count for these tests, so each picture is plain opaque black of the
    // given size.
    void Picture(const std::string& name, int width, int height)
    {
        TImage image(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.At(x, y)[3] = 1;
        std::string error;
        // Writing an empty file first gives the full path and makes the folders the name needs;
        // WritePng then replaces that file.
        EXPECT_TRUE(WritePng(scratch.Write("root/" + name, ""), image, error)) << error;
    }

    // The build's command for one screen.
    TToolResult Make(const std::string& screen)
    {
        // The command gets the three programs it drives, then the folders and the screen's name.
        // Unlike Run it writes no script, so the test must have stored scripts/<screen>.lua
        // already.
        return RunTool(std::string(TW_SOURCE_DIR) + "/tools/scenepictures/make-scene-pictures " +
                       BuiltProgram("scenepictures") + " " + BuiltProgram("picturetool") + " " +
                       BuiltProgram("composer") + " " + Sources() + " " + Root() + " " + screen + " " + Work());
    }

    TToolResult Run(const std::string& mode, const std::string& script)
    {
        // The script always becomes room.lua and replaces the one before it, which lets a test run
        // many scripts in one folder. The screen asked for is always "room".
        scratch.Write("sources/scripts/room.lua", script);
        return RunTool(BuiltProgram("scenepictures") + " " + mode + " " + Sources() + " " + Root() + " room " + Work());
    }

    std::string Sources() const { return scratch.Path() + "/sources"; }
    std::string Root() const { return scratch.Path() + "/root"; }
    // No test makes this folder before a run; the tools have to manage without it.
    std::string Work() const { return scratch.Path() + "/work"; }

    TScratchFolder scratch;
};

TEST_F(ScenePictures, ATableGivesItsItemPicturesAndItsScreenPictureAsTheSceneStarts)
{
    // The table holds more than plain values: a function with its own braces, commas and ends, and
    // a call beside the window. The reader has to get past both and still find the fields of the
    // window named "room".
    scratch.Write("sources/scripts/room.lua",
                  "MakeDialog{\n"
                  "  roomwindow{ name = \"room\", x = 0, y = 0, w = 64, h = 48,\n"
                  "    bgimage = \"images/backgrounds/room/bare\", BGw = 64, BGh = 48,\n"
                  "    OnShow = function() if ready then Go{ 1, 2 } end end,\n"
                  "    BGlayers = { 0, \"images/backgrounds/room/back\", 0, 0,\n"
                  "                 1, \"images/backgrounds/room/front\", 0, 40 },\n"
                  "    sprites = { \"images/backgrounds/room/sign\", 2, 2, 1, 0,\n"
                  "                \"images/backgrounds/room/lamp\", 40, 2, 0, 0,\n"
                  "                \"images/backgrounds/room/smoke\", 1, 1, 0, 1 },\n"
                  "    ItemList = {\n"
                  "      \"vase_shd\", \"\", 20, 30, \"room/vase_shd\", 0, 99, 1, \"\", \"\", \"\", \"\",\n"
                  "      \"cup\", \"\", 10, 20, \"room/cup\", 0, 3, 1, \"moveInventory\", \"\", \"\", \"room/cup\",\n"
                  "      \"vase\", \"\", 22, 30, \"room/vase\", 1, 1, 1, \"\", \"\", \"\", \"\",\n"
                  "      \"jug\", \"\", 30, 10, \"room/jug_70\", 0, 2, 0, \"\", \"\", \"\", \"key\",\n"
                  "      \"bell\", \"\", 50, 10, \"library/bell\", 0, 3, 1, \"\", \"\", \"\", \"\",\n"
                  "    } },\n"
                  "  SceneBars()\n"
                  "}\n");
    // This rule makes the room's cup from a larger one in the library. The cup's list and
    // inventory pictures are therefore expected to be drawn from the 20x16 library picture and not
    // from the 10x8 copy.
    scratch.Write("sources/images/sprites/room/room.rules",
                  "fit images/sprites/room/cup.png images/sprites/library/cup.png 10 8\n");
    Picture("images/backgrounds/room/bare.png", 32, 24);
    Picture("images/backgrounds/room/back.png", 64, 48);
    Picture("images/backgrounds/room/front.png", 64, 8);
    Picture("images/backgrounds/room/sign.png", 6, 4);
    Picture("images/backgrounds/room/lamp.png", 4, 4);
    Picture("images/sprites/library/cup.png", 20, 16);
    Picture("images/sprites/library/bell.png", 4, 4);
    Picture("images/sprites/room/cup.png", 10, 8);
    // No vase_shd.png is written here. The build has to make it from the vase before it lays out
    // the screen, and the shadow's 6x10 in the scene is the vase's size.
    Picture("images/sprites/room/vase.png", 6, 10);
    Picture("images/sprites/room/jug_70.png", 5, 5);

    const TToolResult result = Make("room");
    ASSERT_EQ(result.status, 0) << result.said;
    // The shadow is a silhouette of the item whose name it has without "_shd", and gets no list
    // picture itself. A list picture is named after the item and not after its sprite: jug.png is
    // drawn from jug_70.png. The bell, whose sprite is in the library, gets none.
    EXPECT_EQ(FileContents(Work() + "/room.rules"),
              "# The item pictures scripts/room.lua asks for (made by scenepictures).\n"
              "silhouette images/sprites/room/vase_shd.png images/sprites/room/vase.png colour=#120a04 "
              "opacity=0.45\n"
              "silhouette images/listsprites/room/cup.png images/sprites/library/cup.png 50 50 colour=#2a1c12 "
              "lines=0.6\n"
              "fit images/inventorysiluet/room/cup.png images/sprites/library/cup.png 48 48 enlarge\n"
              "silhouette images/listsprites/room/vase.png images/sprites/room/vase.png 50 50 colour=#2a1c12 "
              "lines=0.6\n"
              "silhouette images/listsprites/room/jug.png images/sprites/room/jug_70.png 50 50 colour=#2a1c12 "
              "lines=0.6\n");
    const std::string root = Root() + "/images/";
    // Pictures stand in drawing order, from back to front. The bare background is centred in its
    // 64x48 area: (64 - 32) / 2 = 16 and (48 - 24) / 2 = 12. The sprites follow by their fourth
    // value, so the lamp with 0 comes before the sign with 1, and the smoke, whose fifth value is
    // 1, is left out. Then each layer is followed by its own items, the vase after the front layer
    // 1. The jug is missing because its eighth value is 0.
    EXPECT_EQ(FileContents(Work() + "/room.scene"),
              "# The screen picture of scripts/room.lua as the scene starts (made by scenepictures).\n"
              "size 64 48\n"
              "picture " +
                  root +
                  "backgrounds/room/bare.png x=16 y=12 w=32 h=24\n"
                  "picture " +
                  root +
                  "backgrounds/room/lamp.png x=40 y=2 w=4 h=4\n"
                  "picture " +
                  root +
                  "backgrounds/room/sign.png x=2 y=2 w=6 h=4\n"
                  "picture " +
                  root +
                  "backgrounds/room/back.png x=0 y=0 w=64 h=48\n"
                  "picture " +
                  root +
                  "sprites/room/vase_shd.png x=20 y=30 w=6 h=10\n"
                  "picture " +
                  root +
                  "sprites/room/cup.png x=10 y=20 w=10 h=8\n"
                  "picture " +
                  root +
                  "sprites/library/bell.png x=50 y=10 w=4 h=4\n"
                  "picture " +
                  root +
                  "backgrounds/room/front.png x=0 y=40 w=64 h=8\n"
                  "picture " +
                  root + "sprites/room/vase.png x=22 y=30 w=6 h=10\n");
    TImage made;
    std::string error;
    // The composed picture goes into the background folder under the screen's own name.
    ASSERT_TRUE(ReadPng(root + "backgrounds/room/room.png", made, error)) << error;
    EXPECT_EQ(made.width, 64);
    EXPECT_EQ(made.height, 48);
    ASSERT_TRUE(ReadPng(root + "listsprites/room/jug.png", made, error)) << error;
    EXPECT_EQ(made.width, 50);
    // The list shows the jug's shape in a wash of one dark ink.
    EXPECT_NEAR(made.At(25, 25)[0] / made.At(25, 25)[3], 0x2a / 255.0f, 0.003f);
    // The point (25, 25) is inside the jug and off its outline, so it shows the wash of lines=0.6
    // and not full ink.
    EXPECT_NEAR(made.At(25, 25)[3], 0.6f, 0.003f);

    // A screen that names its own picture keeps it: nothing is laid together.
    scratch.Write("sources/scripts/study.lua",
                  "MakeDialog{ studywindow{ name = \"study\", w = 64, h = 48,\n"
                  "  Bitmap{ name = \"background\", image = \"images/backgrounds/study/study\" } } }\n");
    // The study picture the script names is not written anywhere, and the build must still
    // succeed, because it has nothing to compose from it.
    const TToolResult study = Make("study");
    ASSERT_EQ(study.status, 0) << study.said;
    // Without an ItemList the rules are the heading line alone.
    EXPECT_EQ(FileContents(Work() + "/study.rules"),
              "# The item pictures scripts/study.lua asks for (made by scenepictures).\n");
    EXPECT_EQ(FileContents(Work() + "/study.scene"), "");
    EXPECT_EQ(FileContents(Work() + "/study.stamp"), "");
    // The .d file lists what the result was made from, so the script itself has to be in it.
    EXPECT_NE(FileContents(Work() + "/study.d").find("scripts/study.lua"), std::string::npos);
}

TEST_F(ScenePictures, ALayerTheSceneStartsWithHiddenStaysOutOfTheScreenPictureButItsItemsDoNot)
{
    // Here the window is not wrapped in MakeDialog and has no bgimage: it is found by its name,
    // and the scene begins with layer 0.
    scratch.Write("sources/scripts/room.lua",
                  "w{ name = \"room\", w = 64, h = 48,\n"
                  "  BGlayers = { 0, \"images/backgrounds/room/back\", 0, 0,\n"
                  "               1, \"images/backgrounds/room/door\", 20, 0,\n"
                  "               2, \"images/backgrounds/room/front\", 0, 40 },\n"
                  "  startsHidden = { 1 },\n"
                  "  ItemList = { \"cup\", \"\", 10, 20, \"room/cup\", 1, 3, 1, \"\", \"\", \"\", \"\" } }\n");
    Picture("images/backgrounds/room/back.png", 64, 48);
    // The door picture does exist, so its absence from the scene can only come from startsHidden.
    Picture("images/backgrounds/room/door.png", 20, 40);
    Picture("images/backgrounds/room/front.png", 64, 8);
    Picture("images/sprites/room/cup.png", 10, 8);

    const TToolResult result = Make("room");
    ASSERT_EQ(result.status, 0) << result.said;
    const std::string root = Root() + "/images/";
    // The cup belongs to the hidden layer 1 and keeps that layer's place in the order, after the
    // back and before the front.
    EXPECT_EQ(FileContents(Work() + "/room.scene"),
              "# The screen picture of scripts/room.lua as the scene starts (made by scenepictures).\n"
              "size 64 48\n"
              "picture " +
                  root +
                  "backgrounds/room/back.png x=0 y=0 w=64 h=48\n"
                  "picture " +
                  root +
                  "sprites/room/cup.png x=10 y=20 w=10 h=8\n"
                  "picture " +
                  root + "backgrounds/room/front.png x=0 y=40 w=64 h=8\n");
}

TEST_F(ScenePictures, APuzzleLaysTheFirstSixPiecesOnItsTrayCentredInTheirRectangles)
{
    // Each piece is five values: picture, x, y, width and height of its rectangle. There are seven
    // pieces, one more than the tray shows.
    scratch.Write("sources/scripts/room.lua",
                  "MakeDialog{ roomwindow{ name = \"room\", w = 64, h = 48, scenarioID = 1,\n"
                  "  bgimage = \"images/backgrounds/room/board\", BGw = 64, BGh = 48,\n"
                  "  fecniSprites = { \"images/pieces/a\", 1, 2, 10, 7, \"images/pieces/b\", 20, 2, 8, 8,\n"
                  "    \"images/pieces/b\", 30, 2, 8, 8, \"images/pieces/b\", 40, 2, 8, 8,\n"
                  "    \"images/pieces/b\", 50, 2, 8, 8, \"images/pieces/b\", 1, 20, 8, 8,\n"
                  "    \"images/pieces/seventh\", 20, 20, 8, 8 } } }\n");
    Picture("images/backgrounds/room/board.png", 64, 48);
    Picture("images/pieces/a.png", 6, 4);
    // No picture is written for the seventh piece, so the run below also fails if the tool asks
    // for the size of a piece it does not show.
    Picture("images/pieces/b.png", 8, 8);
    // Run writes its argument to room.lua, so the script is read back and handed over unchanged.
    // The text is complete in memory before the file is replaced.
    ASSERT_EQ(Run("screen", FileContents(Sources() + "/scripts/room.lua")).status, 0);
    const std::string scene = FileContents(Work() + "/room.scene");
    const std::string root = Root() + "/images/";
    // The first piece's middle is (1 + 5, 2 + 3).
    EXPECT_NE(
        scene.find("backgrounds/room/board.png x=0 y=0 w=64 h=48\npicture " + root + "pieces/a.png x=3 y=3 w=6 h=4\n"),
        std::string::npos)
        << scene;
    // The sixth piece fills its rectangle exactly, so centring leaves it at the rectangle's
    // corner. It is the last one that may appear.
    EXPECT_NE(scene.find("pieces/b.png x=1 y=20 w=8 h=8\n"), std::string::npos) << scene;
    EXPECT_EQ(scene.find("seventh"), std::string::npos) << scene;
}

TEST_F(ScenePictures, AGridPuzzleShowsEveryPieceAwayFromHomeUnderItsNetAndItsLight)
{
    // Four pieces of 10 x 10 in two rows, the cells' corners at (10 + 10 c,
    // 5 + 10 r): with a number the build does not read before each piece
    // (the museum plan's) and without.
    const char* const pieceLists[] = {
        "0, 0, 0, 10, 5, \"room/p0\", 0, 0, 1, 20, 5, \"room/p1\",\n"
        "    0, 1, 0, 10, 15, \"room/p2\", 0, 1, 1, 20, 15, \"room/p3\"",
        "0, 0, 10, 5, \"room/p0\", 0, 1, 20, 5, \"room/p1\",\n"
        "    1, 0, 10, 15, \"room/p2\", 1, 1, 20, 15, \"room/p3\""};
    // The net is 20x20, as large as the two by two cells of 10 that it covers; the light is as
    // large as the window.
    Picture("images/backgrounds/room/board.png", 64, 48);
    Picture("images/backgrounds/room/net.png", 20, 20);
    Picture("images/backgrounds/room/light.png", 64, 48);
    for (int k = 0; k < 4; ++k)
        Picture("images/sprites/room/p" + std::to_string(k) + ".png", 10, 10);
    // Both forms of the list describe the same puzzle, so one set of expectations serves them.
    // Each pass overwrites the script and the scene of the pass before.
    for (const char* pieces : pieceLists) {
        SCOPED_TRACE(pieces);
        scratch.Write("sources/scripts/room.lua",
                      std::string("MakeDialog{ roomwindow{ name = \"room\", w = 64, h = 48, scenarioID = 1,\n"
                                  "  bgimage = \"images/backgrounds/room/board\", BGw = 64, BGh = 48,\n"
                                  "  PuzzleItems = { ") +
                          pieces +
                          " },\n"
                          "  PuzzleNet = \"images/backgrounds/room/net\",\n"
                          "  PuzzleLight = \"images/backgrounds/room/light\" } }\n");
        ASSERT_EQ(Run("screen", FileContents(Sources() + "/scripts/room.lua")).status, 0);
        const std::string scene = FileContents(Work() + "/room.scene");
        const std::string root = Root() + "/images/";
        std::set<std::string> cells;
        for (int k = 0; k < 4; ++k) {
            const std::string line = "picture " + root + "sprites/room/p" + std::to_string(k) + ".png x=";
            const size_t at = scene.find(line);
            ASSERT_NE(at, std::string::npos) << scene;
            // Cuts out the text between "x=" and " w=", such as "20 y=5", which names the cell the
            // piece was laid in.
            const std::string cell = scene.substr(at + line.size(), scene.find(" w=", at) - at - line.size());
            // A piece's home is worked out from its number: piece 3 has column 3 % 2 = 1 and row 3
            // / 2 = 1, so "20 y=15" is the one cell it must not be in.
            EXPECT_NE(cell, std::to_string(10 + 10 * (k % 2)) + " y=" + std::to_string(5 + 10 * (k / 2))) << k;
            cells.insert(cell);
        }
        // Four different cells from four pieces mean that no two share one and none lies off the
        // grid. Together with the check above, the pieces are shuffled and none is left at home.
        EXPECT_EQ(cells, (std::set<std::string>{"10 y=5", "20 y=5", "10 y=15", "20 y=15"}));
        // The net over the pieces, its corner on the first piece's cell;
        // the light over all at the window's corner, as faint as the
        // puzzle draws it.
        const size_t net = scene.find("backgrounds/room/net.png x=10 y=5 w=20 h=20\n");
        ASSERT_NE(net, std::string::npos) << scene;
        EXPECT_GT(net, scene.find("p3.png")) << scene;
        EXPECT_GT(scene.find("backgrounds/room/light.png x=0 y=0 w=64 h=48 opacity=0.7\n"), net) << scene;
        // A failed find gives npos, which is larger than any position and would satisfy the
        // comparison above, so the light's line is also checked to be there.
        EXPECT_NE(scene.find("backgrounds/room/light.png x=0 y=0 w=64 h=48 opacity=0.7\n"), std::string::npos)
            << scene;
    }
}

TEST_F(ScenePictures, AWindowASharedBuilderMakesIsReadAsTheScriptBuildsIt)
{
    // The window is built inside a function in mainloop.lua, with joined strings and values taken
    // from its argument. A reader that only looked for literal tables in room.lua would find no
    // window at all.
    scratch.Write("sources/scripts/mainloop.lua",
                  "function Room( t )\n"
                  "  local folder = \"images/backgrounds/room/\"\n"
                  "  return roomwindow{ name = \"room\", w = 64, h = 48, bgimage = folder .. \"bare\", BGw = 64, BGh = 48,\n"
                  "    sprites = { folder .. \"lamp\", t.lamp[1], t.lamp[2], 0, 0 } }\n"
                  "end\n");
    Picture("images/backgrounds/room/bare.png", 64, 48);
    Picture("images/backgrounds/room/lamp.png", 4, 4);

    // The lamp's y of -2 has to reach the scene as it is: a picture may start outside the window.
    const TToolResult result = Run("screen", "MakeDialog{\n  Room{ lamp = { 40, -2 } },\n}\n");
    ASSERT_EQ(result.status, 0) << result.said;
    const std::string root = Root() + "/images/";
    EXPECT_EQ(FileContents(Work() + "/room.scene"),
              "# The screen picture of scripts/room.lua as the scene starts (made by scenepictures).\n"
              "size 64 48\n"
              "picture " +
                  root +
                  "backgrounds/room/bare.png x=0 y=0 w=64 h=48\n"
                  "picture " +
                  root + "backgrounds/room/lamp.png x=40 y=-2 w=4 h=4\n");
    // The shared script is listed too, since a change in it changes this screen's picture without
    // touching room.lua.
    EXPECT_NE(FileContents(Work() + "/room.d").find("sources/scripts/mainloop.lua"), std::string::npos);

    // What the builder made wrong is named at the line that called it.
    const TToolResult wrong = Run("rules", "MakeDialog{\n  Room{ lamp = { 5000, 2 } },\n}\n");
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.said.find("scripts/room.lua:2: sprites record 1, x: a whole number from -4096 to 4096, not 5000"),
              std::string::npos)
        << wrong.said;
}

TEST_F(ScenePictures, AMalformedTableIsNamedByFileAndLine)
{
    const struct {
        const char* mode;
        const char* script;
        const char* said;
    } cases[] = {
        {"rules", "MakeDialog{ w{ name = \"hall\" } }", "room.lua:1: no window table holds name = \"room\""},
        {"rules",
         "w{ name = \"room\",\n ItemList = { \"cup\", \"\", \"10\", 20, \"room/cup\", 0, 3, 1, \"\", \"\", \"\", \"\" "
         "} }",
         "room.lua:2: ItemList record 1, x: a number, not \"10\""},
        {"rules", "w{ name = \"room\",\n BGlayers = { 0, \"images/backgrounds/room/back\", 0 } }",
         "room.lua:2: BGlayers holds 3 values, not whole records of 4"},
        {"rules", "w{ name = \"room\", sprites = {\n \"images/x\", 5000, 0, 0, 0 } }",
         "room.lua:2: sprites record 1, x: a whole number from -4096 to 4096, not 5000"},
        {"rules", "w{ name = \"room\",\n bgimage = \"images/../../up\" }",
         "room.lua:2: bgimage: \"images/../../up\" is no picture name"},
        {"rules", "w{ name = \"room\", w = 64,\n w = 32 }", "room.lua:2: \"w\" is given twice"},
        {"rules", "w{ name = \"room\",\n startsHidden = { \"1\" } }",
         "room.lua:2: startsHidden record 1, layer: a number, not \"1\""},
        {"rules", "w{ name = \"room\",\n PuzzleItems = { 0, 10, 5, \"room/p0\" } }",
         "room.lua:2: PuzzleItems record 1: 3 numbers before its picture"},
        {"rules", "w{ name = \"room\", PuzzleItems = {\n 0, 0, 10, 5, \"room/p0\", 1 } }",
         "room.lua:2: PuzzleItems: numbers after the last piece's picture"},
        {"rules", "w{ name = \"room\", h = 48,\n x = f(1 }", "room.lua:2: an unbalanced \"}\""},
        {"rules", "w{ name = \"room\", h = 48", "room.lua:1: the window's table is not closed"},
        {"rules", "w{ name = \"room\",\n bgimage = 'open }", "room.lua:2: an unfinished string"},
        {"screen", "w{ name = \"room\", w = 64, h = 48,\n bgimage = \"images/none\" }",
         "room.lua:2: no built picture images/none.png"},
    };
    for (const auto& c : cases) {
        const TToolResult result = Run(c.mode, c.script);
        EXPECT_EQ(result.status, 1) << c.script;
        // The path is matched from "scripts/" on, because what stands before it depends on the
        // scratch folder.
        EXPECT_NE(result.said.find(std::string("scripts/") + c.said), std::string::npos) << result.said;
    }
}

}  // namespace
