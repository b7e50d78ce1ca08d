// A message box's words laid out inside the screen: no line longer than the
// screen holds, whatever the words and however long a path among them, and
// no more lines than fit; the words kept whole and in order where they fit.

#include <gtest/gtest.h>

#include "host/window/BoxText.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

// Splits as getline does: an empty text gives no lines at all, an empty line in the middle is
// kept, and a newline at the very end adds none.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Characters, a UTF-8 sequence each.
size_t Length(const std::string& line)
{
    // Bytes of the form 10xxxxxx continue a character and are not counted, so "é", the bytes C3
    // A9, has length 1.
    size_t length = 0;
    for (char c : line)
        length += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return length;
}

std::string UnclaimedText(const std::string& folder)
{
    return "The game could not claim its data folder \"" + folder +
           "\" (Permission denied), so it cannot make sure that no other copy of it is using the folder. It ends "
           "without saving anything.";
}

std::string Repeated(const std::string& piece, size_t times)
{
    std::string out;
    while (times-- > 0)
        out += piece;
    return out;
}

TEST(BoxTextTest, EveryLineFitsWhateverTheText)
{
    const std::string texts[] = {
        "",
        "The game is already running.",
        UnclaimedText("/home/player/.local/share/Kobrel/Tarnwick Trail"),
        UnclaimedText("/home/" + Repeated("a-very-long-folder-name/", 40) + "Tarnwick Trail"),
        UnclaimedText("/" + Repeated("x", 4000)),
        UnclaimedText("/home/" + Repeated("é/ü", 300)),
        Repeated("word ", 2000),
        "first line\nsecond\n\nafter an empty one",
    };
    for (const std::string& text : texts) {
        // The last two sizes are too small to be of use. The checks below therefore allow at least
        // one line and four columns, even when 0 by 0 is asked for.
        for (const auto& [columns, lines] : {std::pair<size_t, size_t>{76, 37}, {36, 14}, {4, 1}, {0, 0}}) {
            const std::vector<std::string> laidOut = Lines(FitBoxText(text, columns, lines));
            SCOPED_TRACE(text.substr(0, 80) + " in " + std::to_string(columns) + "x" + std::to_string(lines));
            EXPECT_LE(laidOut.size(), std::max<size_t>(lines, 1));
            for (const std::string& line : laidOut)
                EXPECT_LE(Length(line), std::max<size_t>(columns, 4)) << line;
        }
    }
}

TEST(BoxTextTest, WordsBreakBetweenThemAndAPathAfterASlash)
{
    EXPECT_EQ(FitBoxText("The game is already running.", 76, 37), "The game is already running.");
    // "one two" takes 7 of the 9 columns and "three" would not fit after it; "three four" needs
    // 10, so it breaks as well.
    EXPECT_EQ(FitBoxText("one two three four", 9, 10), "one two\nthree\nfour");
    EXPECT_EQ(FitBoxText("kept\n\nbreaks", 20, 10), "kept\n\nbreaks");
    // The first line is 10 characters long, and "player/" would take it past 12. The slash stays
    // at the end of its line.
    EXPECT_EQ(FitBoxText("in \"/home/player/games/Tarnwick\" now", 12, 10),
              "in \"/home/\nplayer/\ngames/\nTarnwick\"\nnow");
    // A word with no slash that is longer than the line is cut at the full width.
    EXPECT_EQ(FitBoxText("abcdefghij", 4, 10), "abcd\nefgh\nij");
}

TEST(BoxTextTest, TooManyLinesGiveUpAPathsMiddleFirst)
{
    // The path has 1404 characters, while five lines of 40 hold 200 at most. Its start and the
    // words after it must survive, with dots for what was left out.
    const std::string path = "/" + Repeated("folder/", 200) + "end";
    const std::string fitted = FitBoxText("Its folder \"" + path + "\" is gone.", 40, 5);
    const std::vector<std::string> lines = Lines(fitted);
    ASSERT_LE(lines.size(), 5u);
    EXPECT_EQ(lines.front().rfind("Its folder \"/folder/", 0), 0u) << fitted;
    EXPECT_NE(fitted.find("..."), std::string::npos) << fitted;
    EXPECT_EQ(lines.back().substr(lines.back().size() - 8), "is gone.") << fitted;

    const std::vector<std::string> cut = Lines(FitBoxText(Repeated("word ", 100), 10, 3));
    // With no path to shorten, the end of the text is given up: "word wo" and three dots fill the
    // 10 columns exactly.
    EXPECT_EQ(cut, (std::vector<std::string>{"word word", "word word", "word wo..."}));
}

}  // namespace
