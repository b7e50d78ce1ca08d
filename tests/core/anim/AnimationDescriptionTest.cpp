/*
 * Checks how a TAnimatedTextureData is filled from either of its two descriptions, binary .anm
 * bytes or an XML sequence. The binary cases build their bytes with TAnmWriter and pass them
 * through the ReadAnm helper; the XML cases use the fixture's Read, which parses text into a node
 * tree first. In both, a missing script is replaced by a generated one that names the frames by
 * number, and the largest frame width and height are gathered on the way. They differ when there
 * are no frames: the binary reader accepts that, the XML one logs it and fails.
 */
#include "core/anim/AnimatedTextureData.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/Log.h"
#include "core/settings/XmlNode.h"
#include "tests/core/anim/support/AnmWriter.h"
#include "tests/core/support/FileTestHost.h"
#include "tests/support/FileContents.h"

namespace {

// The bytes go in by pointer and size because the format holds zero bytes, at which a C string
// would end. Some callers pass a temporary that is gone before the checks run, so the description
// has to own whatever it keeps.
bool ReadAnm(TAnimatedTextureData& data, const std::string& bytes)
{
    return data.ReadAnm(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(AnmDescriptionTest, Version2ReadsEveryField)
{
    TAnmWriter file;
    file.Header(2, 2);
    // A version 2 frame starts with its registration point, then x, y, width, height and alpha;
    // the six transform floats, the name and the anchor count follow.
    file.Int(5).Int(6).Int(10).Int(20).Int(30).Int(40).Float(0.25f);
    file.Float(2).Float(0).Float(0).Float(3).Float(7).Float(8).Str("first").Int(2);
    // The two anchors counted above, each an x, a y and a name. Negative positions and an empty
    // name are legal.
    file.Int(11).Int(12).Str("hand").Int(-1).Int(-2).Str("");
    file.Frame(2, 40, 50, 0.5f);
    file.Tag("SCRP").Str("function Go() end");

    TAnimatedTextureData data("walk.anm");
    ASSERT_TRUE(ReadAnm(data, file.bytes));
    EXPECT_STREQ(data.name.CStr(), "walk");
    EXPECT_STREQ(data.source.CStr(), "walk.fla");
    EXPECT_EQ(data.imageRegX, 1);
    EXPECT_EQ(data.imageHeight, 32);
    EXPECT_STREQ(data.imageName.CStr(), "sheet.png");
    EXPECT_STREQ(data.maskName.CStr(), "");
    ASSERT_EQ(data.GetFrameCount(), 2);
    const TAnimFrame& first = data.frames[0];
    EXPECT_EQ(first.regX, 5);
    EXPECT_EQ(first.regY, 6);
    EXPECT_EQ(first.x, 10);
    EXPECT_EQ(first.y, 20);
    EXPECT_EQ(first.w, 30);
    EXPECT_EQ(first.h, 40);
    EXPECT_FLOAT_EQ(first.alpha, 0.25f);
    EXPECT_TRUE(first.HasTransform());
    EXPECT_FLOAT_EQ(first.transform[3], 3);
    EXPECT_FLOAT_EQ(first.transform[5], 8);
    EXPECT_STREQ(first.name.CStr(), "first");
    ASSERT_EQ(first.anchors.size(), 2u);
    EXPECT_EQ(first.anchors[0].y, 12);
    EXPECT_STREQ(first.anchors[0].name.CStr(), "hand");
    EXPECT_EQ(first.anchors[1].x, -1);
    EXPECT_FALSE(data.frames[1].HasTransform());
    EXPECT_FLOAT_EQ(data.frames[1].alpha, 0.5f);
    // Each side is maximised on its own: the width of 50 comes from the second frame, the height
    // of 40 from the first.
    EXPECT_EQ(data.largestWidth, 50);
    EXPECT_EQ(data.largestHeight, 40);
    EXPECT_STREQ(data.script.CStr(), "function Go() end");
}

TEST(AnmDescriptionTest, Version1SkipsFourFloatsAndHasNoAlpha)
{
    TAnmWriter file;
    file.Header(1, 1).Frame(1, 9, 12);
    TAnimatedTextureData data("walk.anm");
    ASSERT_TRUE(ReadAnm(data, file.bytes));
    EXPECT_STREQ(data.imageName.CStr(), "sheet.png");
    ASSERT_EQ(data.GetFrameCount(), 1);
    EXPECT_EQ(data.frames[0].x, 9);
    EXPECT_EQ(data.frames[0].w, 12);
    // Version 1 stores no alpha, so the frame comes out opaque.
    EXPECT_FLOAT_EQ(data.frames[0].alpha, 1.0f);
}

TEST(AnmDescriptionTest, MissingScriptGivesTheDefaultAndPastEndFieldsReadZero)
{
    TAnimatedTextureData data("walk.anm");
    ASSERT_TRUE(ReadAnm(data, TAnmWriter().Header(2, 3).Frame(2, 0, 8).Frame(2, 8, 8).Frame(2, 16, 8).bytes));
    // Frames are numbered from 1 in scripts, so three frames give 1,2,3 and not 0,1,2.
    EXPECT_STREQ(data.script.CStr(), "function DoAnim()\n    delay(60);\n    frames{1,2,3};\nend\n");

    // The last frame breaks off after its x: the rest of it reads as 0.
    TAnmWriter cut;
    // Three ints follow the one whole frame: registration 1 and 2, then x 30. The count of 2 is
    // still accepted, whereas a count of 3 over a single frame is refused in the next test.
    cut.Header(2, 2).Frame(2, 5, 8).Int(1).Int(2).Int(30);
    ASSERT_TRUE(ReadAnm(data, cut.bytes));
    ASSERT_EQ(data.GetFrameCount(), 2);
    EXPECT_EQ(data.frames[1].x, 30);
    EXPECT_EQ(data.frames[1].w, 0);
    // A transform that was cut off is all zeros, not the identity.
    EXPECT_FLOAT_EQ(data.frames[1].transform[0], 0);
    EXPECT_EQ(data.largestWidth, 8);

    // The same object is read a third time, so the frames and script of the earlier reads must
    // give way. With no frames the generated script has no frames line at all.
    ASSERT_TRUE(ReadAnm(data, TAnmWriter().Header(2, 0).bytes));
    EXPECT_EQ(data.GetFrameCount(), 0);
    EXPECT_STREQ(data.script.CStr(), "function DoAnim()\n    delay(60);\nend\n");
}

TEST(AnmDescriptionTest, RefusesWrongTagsAndCountsTheFileCannotHold)
{
    const std::string good = TAnmWriter().Header(2, 1).Frame(2, 0, 8).bytes;
    std::string wrongImageTag = good;
    // If the tag were not found, replace would throw on the npos position, so this relies on the
    // header writing IMGN.
    wrongImageTag.replace(wrongImageTag.find("IMGN"), 4, "IMGX");
    struct TCase {
        const char* what;
        std::string bytes;
    };
    // Counts and lengths must be weighed against the bytes that remain. 0x40000000 frames times a
    // frame size that is a multiple of 4 wraps to 0 in 32 bits, so a product taken that way would
    // seem to fit. The anchor case ends right after its count of 1000000, and the last case
    // announces 100 script bytes with only 5 behind them.
    const std::vector<TCase> cases = {
        {"empty file", ""},
        {"wrong first tag", "ANIX" + good.substr(4)},
        {"wrong image tag", wrongImageTag},
        {"breaks off inside the header", good.substr(0, 30)},
        {"breaks off before the frames tag", good.substr(0, good.find("FRMS"))},
        {"name longer than the file", TAnmWriter().Tag("ANIM").Int(0).Int(2).Int(0x7fffffff).bytes},
        {"frame count past the bytes", TAnmWriter().Header(2, 0x40000000).Frame(2, 0, 8).bytes},
        {"three frames where one fits", TAnmWriter().Header(2, 3).Frame(2, 0, 8).bytes},
        {"anchor count past the bytes", TAnmWriter()
                                            .Header(1, 1)
                                            .Int(0)
                                            .Int(0)
                                            .Int(0)
                                            .Int(0)
                                            .Int(1)
                                            .Int(1)
                                            .Float(0)
                                            .Float(0)
                                            .Float(0)
                                            .Float(0)
                                            .Float(0)
                                            .Float(0)
                                            .Str("a")
                                            .Int(1000000)
                                            .bytes},
        {"script longer than the file", TAnmWriter().Header(2, 0).Tag("SCRP").Int(100).bytes + "short"},
    };
    for (const TCase& test : cases) {
        TAnimatedTextureData data("bad.anm");
        EXPECT_FALSE(ReadAnm(data, test.bytes)) << test.what;
    }
}

class XmlDescriptionTest : public FileLayerTest {
protected:
    // The log goes into the host's folder, where LogText can read back what ReadXml reports. The
    // destructor unsets it before the base fixture is torn down.
    XmlDescriptionTest() { SetLogFolder((host.Root() + "/log").c_str()); }
    ~XmlDescriptionTest() override { SetLogFolder(nullptr); }

    // The result is that of ReadXml alone; what Parse made of the text is not looked at. The node
    // tree dies on return while the tests go on reading data, so nothing in data may point into
    // it.
    bool Read(TAnimatedTextureData& data, const char* text)
    {
        TXmlNode document;
        document.Parse(text);
        return data.ReadXml(document);
    }
    static std::string LogText() { return FileContents(GetLogPath()); }
};

// Registration and transform carry over from the frame before, not from the img node: the first
// frame has 0, 0 although img says 4, 5, and the third repeats the second's 10, 11 and its
// transform. Alpha does not carry over, so the empty attribute gives 1 and not 0.5. Nodes other
// than frame and anchor are passed over, which leaves three frames and two anchors.
TEST_F(XmlDescriptionTest, FramesInheritRegistrationAndTransform)
{
    TAnimatedTextureData data("anims/spin.xml");
    ASSERT_TRUE(Read(data, R"(<sequence name="spin" source="spin.fla">
  <img name="spin.png" mask="spin_mask.png" w="128" h="64" regx="4" regy="5"/>
  <framelist>
    <frame x="0" y="0" w="32" h="32" name="a"/>
    <frame x="32" y="0" w="32" h="48" regx="10" regy="11" xform="2 0.5 -1 3" alpha="0.5">
      <anchor name="tip" x="7" y="8"/><note/><anchor name="tail" x="-3" y="0"/>
    </frame>
    <other/>
    <frame x="64" y="0" w="40" h="32" alpha=""/>
  </framelist>
  <script luascript="function DoAnim() frames{3,2,1} end"/>
</sequence>)"));
    EXPECT_STREQ(data.name.CStr(), "spin");
    EXPECT_STREQ(data.maskName.CStr(), "spin_mask.png");
    EXPECT_EQ(data.imageRegY, 5);
    ASSERT_EQ(data.GetFrameCount(), 3);
    const TAnimFrame& first = data.frames[0];
    EXPECT_EQ(first.regX, 0);
    EXPECT_EQ(first.regY, 0);
    EXPECT_FALSE(first.HasTransform());
    const TAnimFrame& second = data.frames[1];
    EXPECT_EQ(second.regX, 10);
    // The xform has four numbers; the two places it leaves out are 0.
    const float fourNumbers[6] = {2, 0.5f, -1, 3, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(second.transform[i], fourNumbers[i]) << i;
    EXPECT_FLOAT_EQ(second.alpha, 0.5f);
    ASSERT_EQ(second.anchors.size(), 2u);
    EXPECT_STREQ(second.anchors[1].name.CStr(), "tail");
    EXPECT_EQ(second.anchors[1].x, -3);
    const TAnimFrame& third = data.frames[2];
    EXPECT_EQ(third.regX, 10);
    EXPECT_EQ(third.regY, 11);
    EXPECT_FLOAT_EQ(third.transform[1], 0.5f);
    EXPECT_FLOAT_EQ(third.alpha, 1.0f);
    EXPECT_EQ(data.largestWidth, 40);
    EXPECT_EQ(data.largestHeight, 48);
    EXPECT_STREQ(data.script.CStr(), "function DoAnim() frames{3,2,1} end");
}

TEST_F(XmlDescriptionTest, ScriptTextAndDefaultScript)
{
    TAnimatedTextureData data("a.xml");
    // A script may be the text of its node instead of a luascript attribute. The second read has
    // no script node, and its default must replace the text kept from the first.
    ASSERT_TRUE(Read(data, R"(<sequence><img name="a.png"/><framelist><frame w="1" h="1"/></framelist>
<script>function DoAnim() delay(5) end</script></sequence>)"));
    EXPECT_STREQ(data.script.CStr(), "function DoAnim() delay(5) end");
    ASSERT_TRUE(Read(data, R"(<sequence><img name="a.png"/><framelist><frame w="1"/><frame w="2"/></framelist>
</sequence>)"));
    EXPECT_STREQ(data.script.CStr(), "function DoAnim()\n    delay(60);\n    frames{1,2};\nend\n");
}

TEST_F(XmlDescriptionTest, EachMissingNodeIsLoggedAndFails)
{
    struct TCase {
        const char* text;
        const char* line;
    };
    // From the second case on, each text gets one node further before something is missing. The
    // last has a framelist, but its image child does not count as a frame.
    const TCase cases[] = {
        {"<animation/>", "Animation broken.xml does not contain a sequence node"},
        {"<sequence><framelist><frame w='1'/></framelist></sequence>",
         "Animation broken.xml does not contain an img node"},
        {"<sequence><img name='a.png'/></sequence>", "Animation broken.xml does not contain a framelist node"},
        {"<sequence><img name='a.png'/><framelist><image/></framelist></sequence>",
         "Animation broken.xml does not contain any frames!"},
    };
    for (const TCase& test : cases) {
        TAnimatedTextureData data("broken.xml");
        EXPECT_FALSE(Read(data, test.text)) << test.text;
        // The search covers the whole log. The four messages differ, so one from an earlier case
        // cannot satisfy a later one.
        EXPECT_NE(LogText().find(test.line), std::string::npos) << test.line;
    }
}

}  // namespace
