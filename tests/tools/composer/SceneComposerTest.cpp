// The composer on a scene of 40x30 pixels with a drawing of our own: where
// an object lands, its shadow, the files it was made from, and bad lines
// named by file and line.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/FileContents.h"
#include "tests/tools/support/ToolRun.h"
#include "tools/imaging/PngCodec.h"

namespace {

// Runs the built composer program on small scenes and judges it by its exit status, by what it
// said and by the pixels of the PNG it wrote. Compose writes the scene as t.scene and names
// out.png and out.d as the outputs; Picture then reads out.png back. All of them work in one
// scratch folder under fixed names, so Picture belongs after a run that succeeded, and a second
// Compose in a test replaces the scene of the first. Tests that need another folder, no dependency
// file or a changed environment call RunTool themselves.
class SceneComposer : public ::testing::Test {
protected:
    // gtest builds the fixture anew for each test, so the box is on disk before the test's own
    // body runs.
    SceneComposer()
    {
        // A blue box twice as wide as high.
        drawing = scratch.Write("parts/box.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
                                                 "<rect width='20' height='10' fill='#0000ff'/></svg>");
    }
    TToolResult Compose(const std::string& scene)
    {
        // The scene is written while the command line is being put together, so it is in place
        // before the program starts.
        return RunTool(BuiltProgram("composer") + " " + scratch.Write("t.scene", scene) + " " + scratch.Path() +
                       "/out.png " + scratch.Path() + "/out.d");
    }
    TImage Picture()
    {
        TImage image;
        std::string error;
        // An ASSERT returns without a value and so cannot stand in a function that returns one;
        // after a failed read the test goes on with whatever is in the image.
        EXPECT_TRUE(ReadPng(scratch.Path() + "/out.png", image, error)) << error;
        return image;
    }

    TScratchFolder scratch;
    std::string drawing;
};

TEST_F(SceneComposer, AnObjectRestsOnItsPointWithItsShadowBehind)
{
    // x is the middle of the object and y its foot: with w=20 the 2:1 box is 10 high, which puts
    // it at 20-10=10 across and 25-10=15 down.
    const TToolResult result =
        Compose("size 40 30\nfill #ffffff\nshadow 3 3 0 1\ndrawing parts/box.svg x=20 y=25 w=20\n");
    ASSERT_EQ(result.status, 0) << result.said;
    const TImage picture = Picture();
    ASSERT_EQ(picture.width, 40);
    // The box covers x 10..29 and y 15..24; its shadow, 3 pixels down and right.
    const struct {
        int x, y;
        float red, blue;
    } cases[] = {{20, 20, 0, 1}, {11, 16, 0, 1}, {5, 20, 1, 1}, {20, 12, 1, 1}, {31, 26, 0, 0}, {12, 26, 1, 1}};
    // Red and blue are enough to tell the three apart: box 0 and 1, white ground 1 and 1, shadow 0
    // and 0. The shadow covers x 13..32 and y 18..27, so (31, 26) is shadow alone and (12, 26)
    // lies one pixel to its left.
    for (const auto& c : cases) {
        EXPECT_NEAR(picture.At(c.x, c.y)[0], c.red, 0.02) << c.x << "," << c.y;
        EXPECT_NEAR(picture.At(c.x, c.y)[2], c.blue, 0.02) << c.x << "," << c.y;
    }
    // The dependency file must name the drawing as well as the scene, or a build relying on it
    // would keep an old picture after the drawing changed.
    const std::string depfile = FileContents(scratch.Path() + "/out.d");
    EXPECT_NE(depfile.find(drawing), std::string::npos) << depfile;
    EXPECT_NE(depfile.find("t.scene"), std::string::npos) << depfile;
}

TEST_F(SceneComposer, APictureIsFittedIntoItsBoxAtItsOpacity)
{
    TImage red(4, 4);
    // Only red and alpha are set; the checks below need green and blue to have started at 0.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            red.At(x, y)[0] = red.At(x, y)[3] = 1;
    std::string error;
    ASSERT_TRUE(WritePng(scratch.Path() + "/red.png", red, error)) << error;
    // A picture's x and y are its top left corner, unlike a drawing's, so the two boxes cover x
    // 0..7 and 20..27. The point (6, 6) lies outside the 4 x 4 original and is red only if the
    // picture was enlarged.
    const TToolResult result =
        Compose("size 40 30\nfill #ffffff\npicture red.png x=0 y=0 w=8 h=8\npicture red.png x=20 y=0 w=8 h=8 "
                "opacity=0.25\n");
    ASSERT_EQ(result.status, 0) << result.said;
    const TImage picture = Picture();
    // Fitted into 8 x 8: red over the white; at a quarter, a pale pink.
    EXPECT_NEAR(picture.At(6, 6)[2], 0, 0.02);
    EXPECT_NEAR(picture.At(26, 6)[0], 1, 0.02);
    // A quarter of red, whose blue is 0, over three quarters of white gives 0.25*0 + 0.75*1 =
    // 0.75.
    EXPECT_NEAR(picture.At(26, 6)[2], 0.75, 0.02);
    EXPECT_NEAR(picture.At(12, 6)[2], 1, 0.02);
}

TEST_F(SceneComposer, AnObjectInSilhouetteIsItsShapeInOneInkWhateverTheLight)
{
    // The red light and the green tint would each change the colour of the box; neither may show
    // in the ink or on the white ground beside it.
    const TToolResult result = Compose("size 40 30\nfill #ffffff\nlight #ff0000 1\n"
                                       "drawing parts/box.svg x=20 y=25 w=20 tint=#00ff00 silhouette=#2a1c12\n");
    ASSERT_EQ(result.status, 0) << result.said;
    const TImage picture = Picture();
    const float ink[3] = {0x2a / 255.0f, 0x1c / 255.0f, 0x12 / 255.0f};
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(picture.At(20, 20)[c], ink[c], 0.01) << c;
        EXPECT_NEAR(picture.At(5, 20)[c], 1, 0.01) << c;
    }
}

TEST_F(SceneComposer, DrawingsRenderedTogetherComeOutEachCutAndSized)
{
    // A red square in the middle of an empty page, and one drawing at two
    // sizes besides a third too large to share a sheet with the others.
    scratch.Write("parts/dot.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'>"
                                   "<rect x='15' y='15' width='10' height='10' fill='#ff0000'/></svg>");
    // The boxes to expect are x 10..29, y 10..19; x 60..99, y 20..39; x 145..154, y 20..29 for the
    // dot; and x 50..949, y 60..509 for the large one.
    const TToolResult result = Compose("size 1000 520\nfill #ffffff\n"
                                       "drawing parts/box.svg x=20 y=20 w=20\n"
                                       "drawing parts/box.svg x=80 y=40 w=40\n"
                                       "drawing parts/dot.svg x=150 y=30 h=10\n"
                                       "drawing parts/box.svg x=500 y=510 w=900\n");
    ASSERT_EQ(result.status, 0) << result.said;
    const TImage picture = Picture();
    const struct {
        int x, y;
        float red, blue;
    } cases[] = {{20, 15, 0, 1},  {8, 15, 1, 1},    {31, 15, 1, 1},  {80, 30, 0, 1},   {58, 30, 1, 1},
                 {150, 25, 1, 0}, {143, 25, 1, 1},  {150, 32, 1, 1}, {500, 300, 0, 1}, {52, 62, 0, 1},
                 {47, 300, 1, 1}, {952, 300, 1, 1}, {500, 57, 1, 1}};
    // Many of the points lie two or three pixels inside or outside an edge, such as (52, 62) and
    // (47, 300) for the large box, so a drawing cut a little off its place on the sheet shows up
    // here.
    for (const auto& c : cases) {
        EXPECT_NEAR(picture.At(c.x, c.y)[0], c.red, 0.02) << c.x << "," << c.y;
        EXPECT_NEAR(picture.At(c.x, c.y)[2], c.blue, 0.02) << c.x << "," << c.y;
    }
}

// A scene's own drawing and one named by its full path trade places on
// the sheets when the scene's folder sorts on the other side of the other
// drawing's: the picture must not follow where the source tree was cloned.
TEST_F(SceneComposer, TheSameSceneComposedInAnotherFolderIsTheSamePicture)
{
    // Fractional centres and radii give soft edges, where even a shift of part of a pixel changes
    // the colours.
    const std::string curves = "<svg xmlns='http://www.w3.org/2000/svg' width='37' height='23'>"
                               "<ellipse cx='17.3' cy='11.6' rx='15.1' ry='9.7' fill='#3a7d2c'/>"
                               "<circle cx='9.4' cy='8.2' r='4.3' fill='#d04010'/></svg>";
    const std::string other = scratch.Write("b/other.svg", curves);
    std::string pictures[2];
    const char* folders[] = {"a", "c"};
    for (int i = 0; i < 2; ++i) {
        // The other drawing stays in "b", so the scene's own drawing sorts before it in the first
        // round and after it in the second.
        const std::string folder = folders[i];
        scratch.Write(folder + "/own.svg", curves);
        const std::string scene = scratch.Write(folder + "/t.scene", "size 90 40\nfill #ffffff\n"
                                                                     "drawing own.svg x=22 y=35 w=41\n"
                                                                     "drawing " +
                                                                         other + " x=66 y=33 w=43\n");
        const std::string out = scratch.Path() + "/" + folder + "/out.png";
        // No dependency file is named here; the composer must do without that argument.
        const TToolResult result = RunTool(BuiltProgram("composer") + " " + scene + " " + out);
        ASSERT_EQ(result.status, 0) << result.said;
        pictures[i] = FileContents(out);
    }
    // Two empty files would also be equal, so this check keeps the next one from passing on
    // nothing.
    EXPECT_FALSE(pictures[0].empty());
    // The files are compared byte for byte, and a plain truth check keeps their binary contents
    // out of the failure message.
    EXPECT_TRUE(pictures[0] == pictures[1]) << "the pictures differ";
}

TEST_F(SceneComposer, ADrawingAloneIsRenderedAtItsOwnSizeOrTheOneGiven)
{
    const std::string out = scratch.Path() + "/out.png";
    // Without a size the drawing's own 20 x 10 holds. A zero, a height left out and a size that is
    // no number are faults of the command line and end with status 2.
    const struct {
        std::string size;
        int status, width, height;
    } cases[] = {{"", 0, 20, 10}, {" 40 20", 0, 40, 20}, {" 0 20", 2, 0, 0}, {" 40", 2, 0, 0}, {" 40 x", 2, 0, 0}};
    for (const auto& c : cases) {
        // Without this, Picture could read the file of the case before and pass although this run
        // wrote nothing.
        std::remove(out.c_str());
        const TToolResult result = RunTool(BuiltProgram("composer") + " " + drawing + " " + out + c.size);
        ASSERT_EQ(result.status, c.status) << c.size << ": " << result.said;
        if (c.status != 0)
            continue;
        const TImage picture = Picture();
        EXPECT_EQ(picture.width, c.width) << c.size;
        EXPECT_EQ(picture.height, c.height) << c.size;
        EXPECT_NEAR(picture.At(c.width / 2, c.height / 2)[2], 1, 0.01) << c.size;
    }
    // A drawing that cannot be read ends with 1, apart from the 2 of a wrong command line.
    const TToolResult missing = RunTool(BuiltProgram("composer") + " " + scratch.Path() + "/none.svg " + out);
    EXPECT_EQ(missing.status, 1) << missing.said;
}

TEST_F(SceneComposer, ABadLineStopsTheComposerNamingIt)
{
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"drawing parts/box.svg x=1 y=2", "t.scene:3: give either \"w=\" or \"h=\""},
        {"drawing parts/gone.svg x=1 y=2 w=4", "t.scene:3: cannot read"},
        {"clipart x=1 y=2 w=4", "t.scene:3: \"clipart\" takes one file name"},
        {"text \"Hello\" x=1 y=2 size=9 font=Arial", "t.scene:3: text uses the DejaVu families only"},
        {"text \"TURN EACH DIAL\" x=1 y=2 size=14 font=\"DejaVu Serif\" bold",
         "t.scene:3: text under 18 px is drawn in DejaVu Sans: a serif face's hairlines vanish at that size"},
        {"size 10 10", "t.scene:3: the size is given twice"},
        {"light #ffd49a", "t.scene:3: \"light\" takes a colour"},
        {"drawing parts/box.svg x=1 y=2 w=4 silhouette=dark", "t.scene:3: \"silhouette\" needs a colour #rrggbb"},
        {"paint 1 2", "t.scene:3: unknown word \"paint\""},
    };
    for (const auto& c : cases) {
        // Each bad line comes after the size and the fill, which makes it the third line of the
        // scene and explains the 3 in the messages.
        const TToolResult result = Compose(std::string("size 40 30\nfill #ffffff\n") + c.line + "\n");
        EXPECT_EQ(result.status, 1) << c.line;
        EXPECT_NE(result.said.find(c.message), std::string::npos) << c.line << ": " << result.said;
    }
    // This fault needs a scene that does not begin with its size, so it cannot go through the loop
    // above.
    const TToolResult first = Compose("fill #ffffff\n");
    EXPECT_NE(first.said.find("t.scene:1: \"size W H\" must come first"), std::string::npos) << first.said;
}

// Without gdk-pixbuf's SVG loader librsvg draws no nested drawing, so every
// sheet comes out empty: the composer says what is missing before it blames
// a drawing.
TEST_F(SceneComposer, ARendererThatCannotNestDrawingsIsNamedAtOnce)
{
    const std::string noLoaders = scratch.Write("loaders.cache", "");
    // The variable is set in front of the command and so holds for this one run only.
    const TToolResult result = RunTool("GDK_PIXBUF_MODULE_FILE=" + noLoaders + " " + BuiltProgram("composer") + " " +
                                       scratch.Write("t.scene", "size 40 30\ndrawing parts/box.svg x=20 y=25 w=20\n") +
                                       " " + scratch.Path() + "/out.png");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.said.find("install librsvg2-common"), std::string::npos) << result.said;
    // Naming the box would send the reader to a drawing that has nothing wrong with it.
    EXPECT_EQ(result.said.find("box.svg"), std::string::npos) << result.said;
}

}  // namespace
