// The text source format every content tool reads: words, options, quotes,
// comments that leave colours alone, flags, and complaints naming the line.
#include <gtest/gtest.h>

#include "tools/common/SourceLine.h"

namespace {

TEST(SourceText, LinesSplitIntoWordsAndOptions)
{
    std::vector<TSourceLine> lines;
    ASSERT_TRUE(ParseSourceText("a.scene",
                                "# a comment line\n"
                                "\n"
                                "light #ffd49a 0.28   # warm\n"
                                "text \"Prof's #1 study\" x=10 font=\"DejaVu Serif\" bold\n"
                                "   \t\r\n"
                                "\"a=b\" c=\n",
                                lines));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].number, 3);
    // The "#" of #ffd49a belongs to a word, while the one before "warm" starts a comment; inside
    // quotes, as in "#1", it is plain text.
    EXPECT_EQ(lines[0].words, (std::vector<std::string>{"light", "#ffd49a", "0.28"}));
    EXPECT_EQ(lines[1].number, 4);
    EXPECT_EQ(lines[1].words, (std::vector<std::string>{"text", "Prof's #1 study", "bold"}));
    EXPECT_EQ(lines[1].options.at("x"), "10");
    EXPECT_EQ(lines[1].options.at("font"), "DejaVu Serif");
    // WithFlags turns the bare word "bold" into an option, so three words become two in the line
    // it returns.
    const TSourceLine flagged = lines[1].WithFlags({"bold"});
    EXPECT_EQ(flagged.words.size(), 2u);
    EXPECT_TRUE(flagged.HasOption("bold"));
    // A quoted word holding '=' stays a word; an empty value is an option.
    EXPECT_EQ(lines[2].words, (std::vector<std::string>{"a=b"}));
    EXPECT_EQ(lines[2].options.at("c"), "");
}

TEST(SourceText, BadTextAndBadValuesNameTheFileAndLine)
{
    std::vector<TSourceLine> lines;
    testing::internal::CaptureStderr();
    // Complaints go to stderr, so each expected failure is captured separately; GetCapturedStderr
    // also ends the capture, and the next check has to start a new one.
    EXPECT_FALSE(ParseSourceText("b.rules", "fit a b 1 1\nfit \"a b 1 1\n", lines));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "b.rules:2: unclosed quote\n");

    lines.clear();
    ASSERT_TRUE(ParseSourceText("c.scene", "\n\nclipart x=1e x1=2 tint=#12345g\n", lines));
    const TSourceLine& line = lines[0];
    double number;
    float colour[3];
    const float white[3] = {1, 1, 1};
    // The lambdas capture nothing, which lets them convert to the plain function pointer. "1e"
    // fails because the whole value must be a number, and its exponent has no digits. WordNumber
    // counts words from 0 but its message counts from 1, so index 1 is reported as word 2.
    const struct {
        bool (*check)(const TSourceLine&);
        const char* message;
    } cases[] = {
        {[](const TSourceLine& l) {
             double v;
             return l.Number("x", 0, v);
         },
         "c.scene:3: \"x\" needs a number, not \"1e\"\n"},
        {[](const TSourceLine& l) {
             double v;
             return l.RequiredNumber("y", v);
         },
         "c.scene:3: missing \"y=\"\n"},
        {[](const TSourceLine& l) {
             return l.OnlyOptions({"x", "tint"});
         },
         "c.scene:3: unknown option \"x1\"\n"},
        {[](const TSourceLine& l) {
             double v;
             return l.WordNumber(1, v);
         },
         "c.scene:3: missing word 2 after \"clipart\"\n"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(c.check(line));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    }
    testing::internal::CaptureStderr();
    // A colour that is present but malformed, here with "g" as its last digit, is an error and
    // does not fall back to white.
    EXPECT_FALSE(line.Colour("tint", white, colour));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "c.scene:3: \"tint\" needs a colour #rrggbb\n");
    // An absent option is no error: the call succeeds and hands back the default 2.5, unlike the
    // malformed "1e" above.
    EXPECT_TRUE(line.Number("missing", 2.5, number));
    EXPECT_EQ(number, 2.5);
}

}  // namespace
