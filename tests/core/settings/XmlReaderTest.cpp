#include "core/settings/XmlContainer.h"
#include "core/settings/XmlNode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A compact picture of a tree: name, attributes (a quoted value in double
// quotes), "{text}" and the children in parentheses.
std::string Dump(TXmlNode& node)
{
    std::string out = node.GetName().CStr();
    TString name, value;
    node.ResetAttributeIterator();
    while (node.GetNextAttribute(name, value)) {
        bool quoted = false;
        node.GetAttribute(name.CStr(), &quoted);
        out += std::string(" ") + name.CStr() + "=" + (quoted ? "\"" : "") + value.CStr() + (quoted ? "\"" : "");
    }
    if (node.GetText().Length() > 0)
        out += std::string("{") + node.GetText().CStr() + "}";
    if (node.HasChildren()) {
        out += "(";
        TXmlNode* child;
        node.ResetChildIterator();
        bool first = true;
        while (node.GetNextChild(name, child)) {
            out += (first ? "" : ",") + Dump(*child);
            first = false;
        }
        out += ")";
    }
    return out;
}

std::string DumpParsed(const std::string& text)
{
    TXmlNode root;
    root.Parse(text.data(), text.size());
    return Dump(root);
}

TEST(XmlReader, Documents)
{
    const std::pair<const char*, const char*> cases[] = {
        // Unquoted and quoted values; runs of blanks in text become one.
        {"<a k=v q=\"two words\">one    two</a>", "(a k=v q=\"two words\"{one two})"},
        // "/" before ">", with or without a blank.
        {"<r><e/><f /><g x=1/></r>", "(r(e,f,g x=1))"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><s/>", "(?xml version=\"1.0\" encoding=\"UTF-8\",s)"},
        {"<!DOCTYPE html><!-- note --><a>x</a>", "(!DOCTYPE,!--,a{x})"},  // a lone word is no attribute
        // Entities make tag-like text; a byte reference gives that byte.
        {"<a>&lt;b&gt; caf&#233;</a>", "(a{<b> caf\xE9})"},
        {"<a>&amp;&quot;&apos; &unknown; &#; &#0; AT&T</a>", "(a{&\"' &unknown; &#; &#0; AT&T})"},
        {"<a>&#65xyz; &#321;</a>", "(a{A A})"},  // digits up to the ";", modulo 256
        // Quotes vanish from text; "=" and ">" stand apart.
        {"<a>say \"hi there\" a=b x>y</a>", "(a{say hi there a = b x > y})"},
        {"<a k=\"\"/>", "(a k=\"\")"},
        {"<a k=\"<b>=\"/>", "(a k=\"<b>=\")"},
        // Duplicates are kept; a later name replaces a pending one.
        {"<a k=1 k=2 lone other=3/>", "(a k=1 k=2 other=3)"},
        // Mismatched closing tags close the current element.
        {"<a><b>t</c>u</a>", "(a{u}(b{t}))"},
        // A closing tag at the top level ends the document.
        {"<a/></x><b/>", "(a)"},
        // The end of input inside a tag ends reading.
        {"<a><b k=", "(a(b))"},
        {"<a>text", "(a{text})"},
        // "<>" opens nothing: what follows belongs to the parent.
        {"<>\n<install key=1/>\n<data1 data=\"x\"/>\n</>", "(install key=1,data1 data=\"x\")"},
        {"", ""},
        {"   \n\t ", ""},
        {"loose text <a/>", "{loose text}(a)"},
    };
    for (const auto& [text, tree] : cases)
        EXPECT_EQ(DumpParsed(text), tree) << text;
}

TEST(XmlReader, LookupsOfMissingNames)
{
    TXmlNode root;
    root.Parse("<a k=v><b/></a>");
    TXmlNode* a = root.FindChild("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(root.FindChild("A"), nullptr);  // byte for byte
    EXPECT_EQ(a->FindChild("c"), nullptr);
    bool quoted = true;
    EXPECT_STREQ(a->GetAttribute("missing", &quoted).CStr(), "");
    EXPECT_TRUE(quoted);  // left alone
    EXPECT_STREQ(a->GetAttribute("missing", "fallback").CStr(), "fallback");
    EXPECT_STREQ(a->GetAttribute("k", "fallback").CStr(), "v");
}

TEST(XmlReader, ByteFFIsDataNotTheEnd)
{
    const std::string text = "<a k=\"\xFF\xFE\">x\xFFy<b/></a>";
    TXmlNode root;
    root.Parse(text.c_str());
    TXmlNode* a = root.FindChild("a");
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->GetAttribute("k").CStr(), "\xFF\xFE");
    EXPECT_STREQ(a->GetText().CStr(), "x\xFFy");
    EXPECT_NE(a->FindChild("b"), nullptr);
}

TEST(XmlReader, ContainerReadsLikePlainText)
{
    const std::string plain = "<?xml version=\"1.0\"?>\n<settings gamename=\"Tarnwick\" fps=1>\n"
                              "  <item>caf\xC3\xA9 &amp; more</item>\n</settings>\n";
    const std::string packed = PackZxml(plain);
    ASSERT_EQ(packed.substr(0, 4), "ZXML");
    ASSERT_NE(packed.find('\0'), std::string::npos);  // needs the length form of Parse
    EXPECT_EQ(DumpParsed(packed), DumpParsed(plain));
    EXPECT_EQ(DumpParsed(plain),
              "(?xml version=\"1.0\",settings gamename=\"Tarnwick\" fps=1(item{caf\xC3\xA9 & more}))");
}

std::string WithSizes(std::string container, uint32_t packed, uint32_t unpacked)
{
    for (int i = 0; i < 4; ++i) {
        container[4 + i] = char(packed >> (8 * i));
        container[8 + i] = char(unpacked >> (8 * i));
    }
    return container;
}

TEST(XmlReader, DamagedContainerGivesAnEmptyTree)
{
    const std::string plain = "<a><b k=1/></a>";
    const std::string good = PackZxml(plain);
    const uint32_t packedSize = uint32_t(good.size() - 12);
    std::string broken = good;
    broken[14] = char(broken[14] ^ 0x55);
    const std::pair<const char*, std::string> cases[] = {
        {"header only", "ZXML"},
        {"short header", good.substr(0, 10)},
        {"packed size beyond the data", WithSizes(good, packedSize + 1, uint32_t(plain.size()))},
        {"packed size huge", WithSizes(good, 0xFFFFFFFFu, uint32_t(plain.size()))},
        {"unpacked size huge", WithSizes(good, packedSize, 0xFFFFFFFFu)},
        {"unpacked size too small", WithSizes(good, packedSize, 4)},
        {"stream cut", WithSizes(good.substr(0, good.size() - 3), packedSize - 3, uint32_t(plain.size()))},
        {"broken stream", broken},
    };
    for (const auto& [what, bytes] : cases)
        EXPECT_EQ(DumpParsed(bytes), "") << what;
    EXPECT_EQ(DumpParsed(good), "(a(b k=1))");
    // Room to spare in the unpacked size reads only what was produced.
    EXPECT_EQ(DumpParsed(WithSizes(good, packedSize, 1000)), "(a(b k=1))");
}

TEST(XmlReader, DeepNestingStopsAtTheLimit)
{
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    deep += "bottom";
    TXmlNode root;
    root.Parse(deep.c_str());
    int depth = 0;
    for (TXmlNode* node = root.FindChild("a"); node; node = node->FindChild("a"))
        ++depth;
    EXPECT_GE(depth, 100);
    EXPECT_LE(depth, 1001);
    // Writing the tree back is bounded by the same depth.
    EXPECT_GT(root.ToString().Length(), 0);
}

}  // namespace
