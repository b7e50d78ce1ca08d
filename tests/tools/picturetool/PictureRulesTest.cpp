// The picture tool on a picture of 8x4 pixels: a two-rule list, a tint
// and the cuts of a shape's part and of the rest, frame sequences the
// framework reads, and bad rules named by file and line.
#include <gtest/gtest.h>

#include "core/anim/AnimatedTextureData.h"
#include "core/settings/XmlNode.h"
#include "tests/support/FileContents.h"
#include "tests/tools/support/ToolRun.h"
#include "tools/imaging/PngCodec.h"

namespace {

// Runs the built picturetool on short rule lists and checks the pictures and descriptions it
// writes. The constructor puts in.png into a scratch folder, tests add further inputs there, Run
// stores the rule list beside them and starts the tool, and Read loads an output back as channel
// values from 0 to 1. File names in the rules are relative to that folder. Inputs have to be
// written before Run, and tests that read outputs assert the exit status first, so that a refused
// list shows the tool's own message.
class PictureRules : public ::testing::Test {
protected:
    PictureRules()
    {
        // Left half opaque red, right half transparent.
        TImage image(8, 4);
        // Columns 4 to 7 are left as TImage made them; the tests count on those pixels being zero
        // in every channel.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                image.At(x, y)[0] = 1;
                image.At(x, y)[3] = 1;
            }
        std::string error;
        // EXPECT and not ASSERT: the fatal form returns from the function, which does not compile
        // in a constructor or in Read, which returns a value.
        EXPECT_TRUE(WritePng(scratch.Path() + "/in.png", image, error)) << error;
    }
    // Each call replaces r.rules, so a test may run several lists in turn. The file name matters:
    // the bad-rule test looks for it in the messages.
    TToolResult Run(const std::string& rules)
    {
        return RunTool(BuiltProgram("picturetool") + " " + scratch.Path() + " " + scratch.Write("r.rules", rules));
    }
    // A failed read is only recorded and an image still comes back, so callers assert its size
    // before they index pixels where that size is in question.
    TImage Read(const std::string& name)
    {
        TImage image;
        std::string error;
        EXPECT_TRUE(ReadPng(scratch.Path() + "/" + name, image, error)) << error;
        return image;
    }

    TScratchFolder scratch;
};

TEST_F(PictureRules, ATwoRuleListFitsAndMasks)
{
    // The text after # must be skipped, or the first rule would have too many words and the run
    // would fail.
    const TToolResult result = Run("fit small.png in.png 4 4   # the list picture\nmask in.mask.png in.png\n");
    ASSERT_EQ(result.status, 0) << result.said;
    const TImage small = Read("small.png");
    ASSERT_EQ(small.width, 4);
    ASSERT_EQ(small.height, 4);
    // Halved to 4x2 and centred: rows 1 and 2 hold it.
    EXPECT_FLOAT_EQ(small.At(0, 0)[3], 0);
    // Column 1 is made from source columns 2 and 3, both fully red, so halving blends in nothing
    // and the value stays exactly 1.
    EXPECT_FLOAT_EQ(small.At(1, 1)[3], 1);
    EXPECT_FLOAT_EQ(small.At(1, 1)[0], 1);
    EXPECT_FLOAT_EQ(small.At(3, 2)[3], 0);
    const TImage mask = Read("in.mask.png");
    EXPECT_FLOAT_EQ(mask.At(0, 0)[0], 1);
    EXPECT_FLOAT_EQ(mask.At(7, 3)[0], 0);
    // The mask itself is opaque: where the picture is transparent it has colour 0 but still alpha
    // 1.
    EXPECT_FLOAT_EQ(mask.At(7, 3)[3], 1);
}

TEST_F(PictureRules, AFittedSilhouetteIsOneColourOverTheFittedShape)
{
    const TToolResult result = Run("silhouette list.png in.png 4 4 colour=#204060\n");
    ASSERT_EQ(result.status, 0) << result.said;
    const TImage list = Read("list.png");
    ASSERT_EQ(list.width, 4);
    ASSERT_EQ(list.height, 4);
    // The red half, halved and centred, in the colour alone.
    const float ink[3] = {0x20 / 255.0f, 0x40 / 255.0f, 0x60 / 255.0f};
    // Only columns 0 and 1 come from the red half. The tolerance of 0.003 covers rounding to 8
    // bits, which is at most half of 1/255, about 0.002.
    for (int x = 0; x < 2; ++x)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(list.At(x, 1)[c], ink[c], 0.003f) << x << "," << c;
    EXPECT_FLOAT_EQ(list.At(1, 2)[3], 1);
    // Row 0 is the empty margin above the centred shape, and column 2 below comes from the
    // transparent half.
    EXPECT_FLOAT_EQ(list.At(1, 0)[3], 0);
    EXPECT_FLOAT_EQ(list.At(2, 1)[3], 0);
}

TEST_F(PictureRules, AnInkDrawingWashesTheShapeAndDrawsItsOutlineAndInnerEdgesInFullInk)
{
    // Opaque, red on the left five columns, blue on the right five.
    TImage parts(10, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) {
            parts.At(x, y)[x < 5 ? 0 : 2] = 1;
            parts.At(x, y)[3] = 1;
        }
    std::string error;
    ASSERT_TRUE(WritePng(scratch.Path() + "/parts.png", parts, error)) << error;
    // No box is given, so the output keeps the 10x6 size of its input. Here lines=0.5 is the
    // opacity of the wash between the lines.
    const TToolResult result = Run("silhouette ink.png parts.png colour=#204060 lines=0.5\n");
    ASSERT_EQ(result.status, 0) << result.said;
    const TImage ink = Read("ink.png");
    ASSERT_EQ(ink.width, 10);
    // The shape reaches the picture's borders, so its outline is the border pixels: (0, 2), (9, 3)
    // and (3, 0). The red and blue parts meet between columns 4 and 5, and the line takes column 4
    // alone; (5, 2) is wash again.
    const struct {
        int x, y;
        float alpha;
    } cases[] = {{2, 2, 0.5f}, {7, 3, 0.5f}, {0, 2, 1}, {9, 3, 1}, {3, 0, 1}, {4, 2, 1}, {4, 3, 1}, {5, 2, 0.5f}};
    for (const auto& at : cases) {
        const float* pixel = ink.At(at.x, at.y);
        EXPECT_NEAR(pixel[3], at.alpha, 0.003f) << at.x << "," << at.y;
        // Colour is stored multiplied by alpha, so it is divided out before comparing. At alpha
        // 0.5 that doubles the rounding error, hence the wider tolerance.
        EXPECT_NEAR(pixel[2] / pixel[3], 0x60 / 255.0f, 0.01f) << at.x << "," << at.y;
    }
}

TEST_F(PictureRules, ATintKeepsBrightnessAndACutTakesTheShapesPartOrTheRest)
{
    // A 2x2 shape, its left column opaque and its right one half covered,
    // laid over the red half's edge at (3, 1).
    TImage shape(2, 2);
    for (int y = 0; y < 2; ++y) {
        shape.At(0, y)[3] = 1;
        shape.At(1, y)[3] = 0.5f;
    }
    std::string error;
    ASSERT_TRUE(WritePng(scratch.Path() + "/shape.png", shape, error)) << error;
    const TToolResult result = Run("tint grey.png in.png colour=#ffffff\n"
                                   "cut part.png in.png shape.png x=3 y=1\n"
                                   "cut rest.png in.png shape.png x=3 y=1 away\n");
    ASSERT_EQ(result.status, 0) << result.said;

    const TImage grey = Read("grey.png");
    // Pure red has a brightness of about 0.3, so white tinted by it is a grey of 0.3 in each
    // channel.
    EXPECT_NEAR(grey.At(0, 0)[0], 0.3f, 0.01f);
    EXPECT_NEAR(grey.At(0, 0)[2], 0.3f, 0.01f);
    EXPECT_FLOAT_EQ(grey.At(0, 0)[3], 1);

    // A cut has the size of the shape. Its pixel (0, 1) is (3 + 0, 1 + 1) = (3, 2) of in.png, red
    // and fully covered; (1, 0) is (4, 1), already transparent.
    const TImage part = Read("part.png");
    ASSERT_EQ(part.width, 2);
    ASSERT_EQ(part.height, 2);
    EXPECT_FLOAT_EQ(part.At(0, 1)[0], 1);
    EXPECT_FLOAT_EQ(part.At(0, 1)[3], 1);
    // Over the transparent half: nothing, however covered.
    EXPECT_FLOAT_EQ(part.At(1, 0)[3], 0);

    // With "away" the result keeps the input's size and loses what the shape covers: (3, 1) goes,
    // while (3, 0) above it and (2, 2) beside it stay whole.
    const TImage rest = Read("rest.png");
    ASSERT_EQ(rest.width, 8);
    EXPECT_FLOAT_EQ(rest.At(3, 1)[3], 0);
    EXPECT_FLOAT_EQ(rest.At(3, 0)[3], 1);
    EXPECT_FLOAT_EQ(rest.At(2, 2)[3], 1);
}

TEST_F(PictureRules, FrameSequencesAreDescriptionsTheFrameworkReads)
{
    // The empty file is there for its folder, which has to exist before the tool writes into it.
    scratch.Write("anims/.folder", "");
    const TToolResult result = Run("frames anims/shine.xml in.png shine 20 delay=40\n"
                                   "frames anims/fade.xml in.png fade 3 from=0.5 to=1\n");
    ASSERT_EQ(result.status, 0) << result.said;
    const TImage sheet = Read("anims/shine.png");
    EXPECT_LE(sheet.width, 1024);
    // Twenty frames of 8x4 are 640 pixels, so the sheet may be arranged in any rows and columns
    // but has no spare cells.
    EXPECT_EQ(sheet.width * sheet.height, 20 * 8 * 4);

    const struct {
        const char* xml;
        int frames;
        float lastAlpha;
    } cases[] = {{"anims/shine.xml", 20, 1.0f}, {"anims/fade.xml", 3, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        TXmlNode document;
        document.Parse(FileContents(scratch.Path() + "/" + c.xml).c_str());
        TAnimatedTextureData data(c.xml);
        ASSERT_TRUE(data.ReadXml(document));
        // Asserted, because the checks below index the last frame by this count.
        ASSERT_EQ(data.GetFrameCount(), c.frames);
        EXPECT_EQ(data.GetFrame(c.frames - 1)->w, 8);
        EXPECT_FLOAT_EQ(data.GetFrame(c.frames - 1)->alpha, c.lastAlpha);
    }
    TXmlNode fade;
    fade.Parse(FileContents(scratch.Path() + "/anims/fade.xml").c_str());
    TAnimatedTextureData data("fade.xml");
    ASSERT_TRUE(data.ReadXml(fade));
    // The fade runs from 0.5 on the first of its three frames to 1 on the last, which the table
    // above checks.
    EXPECT_FLOAT_EQ(data.GetFrame(0)->alpha, 0.5f);
    EXPECT_STREQ(data.imageName.CStr(), "fade.png");
}

TEST_F(PictureRules, ABadRuleStopsTheToolNamingItsLine)
{
    // Each message is a fragment searched for in the output, so the folder before r.rules and the
    // reason after "cannot read" are left open.
    const struct {
        const char* rule;
        const char* message;
    } cases[] = {
        {"fit a.png in.png 4", "r.rules:2: \"fit\" takes OUTPUT INPUT WIDTH HEIGHT"},
        {"blur a.png in.png", "r.rules:2: unknown operation \"blur\""},
        {"fit a.png gone.png 4 4", "r.rules:2: cannot read"},
        {"glow a.png in.png radius=big", "r.rules:2: \"radius\" needs a number"},
        {"frames a.png in.png shine 4", "r.rules:2: the output of \"frames\" is an \".xml\" description"},
        {"frames a.xml in.png wobble 4", "r.rules:2: unknown kind \"wobble\""},
        {"frames a.xml in.png shine 200", "r.rules:2: a sequence has 2 to 64 frames"},
        {"cut a.png in.png", "r.rules:2: \"cut\" takes OUTPUT INPUT SHAPE"},
        {"cut a.png in.png gone.png", "r.rules:2: cannot read"},
        {"silhouette a.png in.png 4", "r.rules:2: \"silhouette\" takes OUTPUT INPUT [WIDTH HEIGHT]"},
        {"silhouette a.png in.png 0 4", "r.rules:2: a box must be at least one pixel"},
    };
    for (const auto& c : cases) {
        const TToolResult result = Run(std::string("mask m.png in.png\n") + c.rule + "\n");
        EXPECT_EQ(result.status, 1) << c.rule;
        EXPECT_NE(result.said.find(c.message), std::string::npos) << c.rule << ": " << result.said;
    }
}

}  // namespace
