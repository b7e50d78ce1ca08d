/*
 * Turns trees of nodes into text and checks the layout, the escaping, and that reading the text
 * back gives the same values. Trees are made with AddChild, AddAttribute and AppendText or by
 * parsing a short text; ToString writes them, and Parse reads the result into a fresh node. The
 * file test loads plain, packed, broken and missing files instead and compares the trees.
 */
#include "core/settings/XmlContainer.h"
#include "core/settings/XmlEscape.h"
#include "core/settings/XmlNode.h"
#include "tests/core/support/FileTestHost.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(XmlWriter, LayoutOfAnElementWithAttributeAndChild)
{
    // An element without text or children is still written as an opening and a closing tag, each
    // on its own line, not in the short "/>" form.
    TXmlNode settings("settings");
    settings.AddAttribute("LowMemoryVideo", "1", true);
    settings.AddChild("Settings");
    EXPECT_STREQ(settings.ToString().CStr(), "<settings\n"
                                             "    LowMemoryVideo=\"1\">\n"
                                             "    <Settings>\n"
                                             "    </Settings>\n"
                                             "</settings>\n");
}

TEST(XmlWriter, LayoutOfAnElementWithAttributeAndText)
{
    TXmlNode root;
    // Parsing already turns the three blanks into one. The text is then written at the indent of
    // its own element, not one level deeper as a child would be.
    root.Parse("<note from=\"me\">some   text</note>");
    TXmlNode* note = root.FindChild("note");
    ASSERT_NE(note, nullptr);
    EXPECT_STREQ(note->ToString().CStr(), "<note\n"
                                          "    from=\"me\">\n"
                                          "some text\n"
                                          "</note>\n");
}

TEST(XmlWriter, NestingUnquotedValuesAndAnUnnamedRoot)
{
    TXmlNode root;
    TXmlNode* install = root.AddChild("install");
    // The last argument says whether the value is written in quotes, so this one comes out as
    // key=abc.
    install->AddAttribute("key", "abc", false);
    install->AddChild("data")->AppendText("x", 1);
    EXPECT_STREQ(root.ToString().CStr(), "<>\n"
                                         "    <install\n"
                                         "        key=abc>\n"
                                         "        <data>\n"
                                         "        x\n"
                                         "        </data>\n"
                                         "    </install>\n"
                                         "</>\n");
    // Read back, the unnamed root adds no level.
    TXmlNode again;
    // Kept in a variable so that the characters stay alive while Parse reads them.
    const TString text = root.ToString();
    again.Parse(text.CStr());
    ASSERT_NE(again.FindChild("install"), nullptr);
    EXPECT_STREQ(again.FindChild("install")->GetAttribute("key").CStr(), "abc");
}

TEST(XmlWriter, EscapesEverySpecialAndEveryByteOutsideAscii)
{
    EXPECT_STREQ(EscapeXml("caf\xC3\xA9").CStr(), "caf&#195;&#169;");
    EXPECT_STREQ(EscapeXml("<a href=\"x\">&'</a>").CStr(), "&lt;a href=&quot;x&quot;&gt;&amp;&apos;&lt;/a&gt;");
    EXPECT_STREQ(EscapeXml("tab\there").CStr(), "tab&#9;here");
    EXPECT_STREQ(EscapeXml("").CStr(), "");

    TString text = "&lt;x&gt; &#233;";
    // The length goes in as 16 and comes back as 5, because entities of 4, 4 and 6 characters
    // shrink to one byte each.
    int length = text.Length();
    bool beganWithEntity = false;
    UnescapeXml(text, length, &beganWithEntity);
    EXPECT_STREQ(text.CStr(), "<x> \xE9");
    EXPECT_EQ(length, 5);
    EXPECT_TRUE(beganWithEntity);
}

TEST(XmlWriter, RoundTripKeepsUtf8AndSpecials)
{
    const char* value = "\xC3\xA9t\xC3\xA9 <&> \"quoted\" 'single' \xE2\x82\xAC";
    TXmlNode root;
    TXmlNode* item = root.AddChild("item");
    item->AddAttribute("name", value, true);
    item->AddAttribute("plain", "a&b", false);
    // Only single blanks stand in this text, since the reader would shorten a run of them and the
    // comparison would fail.
    const char* text = "line <one> & \xF0\x9F\x8E\xB2";
    item->AppendText(text, int(strlen(text)));

    TXmlNode back;
    const TString written = item->ToString();
    back.Parse(written.CStr());
    TXmlNode* read = back.FindChild("item");
    ASSERT_NE(read, nullptr);
    // Starts false and is true after the first lookup, so each of the two lookups has to change it
    // to pass.
    bool quoted = false;
    EXPECT_STREQ(read->GetAttribute("name", &quoted).CStr(), value);
    EXPECT_TRUE(quoted);
    EXPECT_STREQ(read->GetAttribute("plain", &quoted).CStr(), "a&b");
    EXPECT_FALSE(quoted);
    EXPECT_STREQ(read->GetText().CStr(), text);
    // Writing what was read gives the same text again.
    EXPECT_STREQ(read->ToString().CStr(), written.CStr());
}

TEST(XmlWriter, SizeHintGrowsToTheLargestText)
{
    TXmlNode node("big");
    const std::string text(10000, 'x');
    node.AppendText(text.data(), int(text.size()));
    const TString first = node.ToString();
    // "<big>" and its line end, the text and its line end, then "</big>" with a line end: 10014 in
    // all.
    EXPECT_EQ(first.Length(), 5 + 1 + 10000 + 1 + 7);
    // The next text is reserved whole at once instead of growing by doubling.
    const TString second = node.ToString();
    EXPECT_STREQ(second.CStr(), first.CStr());
    // One more than the length, 10015, means no room to spare; growth by doubling would hardly
    // land there.
    EXPECT_EQ(second.Capacity(), first.Length() + 1);
}

using XmlLoad = FileLayerTest;

TEST_F(XmlLoad, PlainAndContainerFilesGiveTheSameTree)
{
    const std::string plain = "<settings fps=\"1\"><a>x</a></settings>";
    WriteBytes(UserFolder() + "/plain.xml", plain);
    WriteBytes(UserFolder() + "/packed.xml", PackZxml(plain));
    // Twenty bytes keep the 12-byte header and at most eight bytes of the stream, fewer than the
    // header promises.
    WriteBytes(UserFolder() + "/broken.xml", PackZxml(plain).substr(0, 20));

    TXmlNode fromPlain, fromPacked, fromBroken, fromMissing;
    fromPlain.Load("user:plain.xml");
    fromPacked.Load("user:packed.xml");
    fromBroken.Load("user:broken.xml");
    fromMissing.Load("user:missing.xml");
    EXPECT_STREQ(fromPlain.ToString().CStr(), fromPacked.ToString().CStr());
    ASSERT_NE(fromPacked.FindChild("settings"), nullptr);
    EXPECT_STREQ(fromPacked.FindChild("settings")->GetAttribute("fps").CStr(), "1");
    // A broken container leaves the tree as empty as a missing file does, with no half-read nodes.
    EXPECT_FALSE(fromBroken.HasChildren());
    EXPECT_FALSE(fromMissing.HasChildren());
}

}  // namespace
