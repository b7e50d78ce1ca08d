// The command line as one text and its arguments: joined as a Windows user
// writes it, and split back into the same arguments whatever they hold, so
// that an option is read from an argument of its own and never from inside
// another's value.

#include <gtest/gtest.h>

#include "host/system/CommandLine.h"

namespace {

using TArguments = std::vector<std::string>;

TEST(CommandLineTest, JoinedAsAWindowsUserWritesIt)
{
    const struct {
        TArguments arguments;
        std::string line;
    } cases[] = {
        {{}, ""},
        {{"-wd=/tmp", "--multiple"}, "-wd=/tmp --multiple"},
        {{"two words", ""}, "\"two words\" \"\""},
        {{"-wd=/my games", "-url=x"}, "-wd=\"/my games\" -url=x"},
        {{"a b=c"}, "\"a b=c\""},
        {{"-wd=say \"hi\""}, "-wd=\"say \\\"hi\\\"\""},
        {{"-wd=C:\\my games\\"}, "-wd=\"C:\\my games\\\\\""},
        {{"-wd=C:\\games\\"}, "-wd=C:\\games\\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JoinCommandLine(c.arguments), c.line);
}

TEST(CommandLineTest, SplitIntoTheArgumentsThatWereJoined)
{
    const TArguments cases[] = {
        {},
        {""},
        {"", "", "x"},
        {"-wd=/games/--multiple", "-host=/bin/a --multiple"},
        {"options=a=x y&b=2", "--cheat", "code word"},
        {"-wd=\"/my games\"", "a b=c"},
        {"quote\"inside", "\"", "\"\"", "\\", "\\\\", "\\\"", "ends\\", "ends \\", "tab\there"},
        {"-wd=C:\\my games\\", "C:\\x\\\\\"y"},
        {"=", "=\"", "a=b=c d", "-wd=\\\"--multiple\\\""},
    };
    for (const TArguments& arguments : cases) {
        const std::string line = JoinCommandLine(arguments);
        EXPECT_EQ(SplitCommandLine(line), arguments) << line;
    }
}

TEST(CommandLineTest, SplitsALineWrittenByHand)
{
    const struct {
        std::string line;
        TArguments arguments;
    } cases[] = {
        {"  prog   -wd=a\tb  ", {"prog", "-wd=a", "b"}},
        {"-wd=\"C:/My Games/x\" -y", {"-wd=C:/My Games/x", "-y"}},
        {"-wd=\"unclosed folder", {"-wd=unclosed folder"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\"\"", {""}},
        {"C:\\path\\ x", {"C:\\path\\", "x"}},
        {"\\\\\"a b\"", {"\\a b"}},
        {"\\\\\\\"a b", {"\\\"a", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.arguments) << c.line;
}

}  // namespace
