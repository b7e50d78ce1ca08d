// The statistics handler's timers and records on the fake clock: what the
// values do to the timers, how records are encoded, and the time file.

#include "core/online/MetricsRecorder.h"
#include "tests/core/online/support/MetricsFixture.h"
#include "tests/support/FileContents.h"

#include <cstdint>

namespace {

// Each test starts inside a running session, with timers read as numbers through the handler.
class MetricsRecords : public MetricsFixture {
protected:
    void SetUp() override { StartSession(); }
    // The answer is padded with spaces on the left, which stoi skips.
    int Timer(const char* name) { return std::stoi(Get((std::string("elapsed-time-") + name).c_str())); }
};

TEST_F(MetricsRecords, TimersRunWhileTheValueIsNotZero)
{
    // Each step moves the clock, perhaps sets the value, then reads the timer. Started at 1000 and
    // stopped at 5000 it holds 4000; started again at 10000 it goes on from there and reads 5000
    // at 11000. "restart" sets it back to 0 and lets it run.
    struct Step {
        uint32_t at;
        const char* value;  // null: only read
        int expected;
    } steps[] = {
        {1000, "1", 0},         {4000, nullptr, 3000}, {5000, "0", 4000},
        {7000, nullptr, 4000},  {10000, "2", 4000},    {11000, "3", 5000},  // another non-zero value runs on
        {12000, nullptr, 6000}, {13000, "00", 7000},                        // "00" is no stop
        {14000, nullptr, 8000}, {20000, "restart", 0}, {20500, nullptr, 500},
        {21000, "0", 1000},     {22000, "0", 1000},  // a stopped timer stays stopped
    };
    for (const Step& step : steps) {
        At(step.at);
        if (step.value)
            Set("tick", step.value);
        EXPECT_EQ(Timer("tick"), step.expected) << step.at;
    }
}

TEST_F(MetricsRecords, ElapsedTimeNamesSetAndReadTimers)
{
    At(1000);
    Set("score", "10");
    At(2500);
    // 2500 - 1000 is 1500, right-aligned in twelve characters.
    EXPECT_EQ(Get("elapsed-time-score"), "        1500");
    Set("elapsed-time-level", "90000");
    EXPECT_EQ(Get("elapsed-time-level"), "       90000");
    // The number must fit 32 bits; otherwise the timer is 0.
    Set("elapsed-time-level", "99999999999");
    EXPECT_EQ(Get("elapsed-time-level"), "           0");
    EXPECT_EQ(Get("elapsed-time-unknown"), "           0");
    // Names without the full "elapsed-time-" prefix get back the text that was passed in.
    EXPECT_EQ(Get("score", "10"), "10");
    EXPECT_EQ(Get("elapsed", "as is"), "as is");
}

TEST_F(MetricsRecords, FieldsAndTagsAreEncodedSoTheLineStaysWhole)
{
    // A field stays bare only if it starts with a digit and holds no comma or line break; "-5" and
    // the empty text are therefore quoted. Quotes inside are doubled either way, as in 3""a.
    const std::pair<const char*, const char*> fields[] = {
        {"3\"a", "3\"\"a"},   {"a\"b", "\"a\"\"b\""}, {"12,5", "\"12,5\""},     {"", "\"\""},       {"42", "42"},
        {"beta", "\"beta\""}, {"-5", "\"-5\""},       {"7\r\n8", "\"7\r\n8\""}, {"9\n", "\"9\n\""},
    };
    for (auto [text, encoded] : fields)
        EXPECT_EQ(TMetricsRecorder::EncodeField(text), encoded) << text;
    // Tags follow another rule: they are bare unless they hold a comma, a quote or a line break,
    // whatever their first character.
    const std::pair<const char*, const char*> tags[] = {
        {"LevelEnd", "LevelEnd"}, {"Level End", "Level End"}, {"Level,End", "\"Level,End\""},
        {"a\"b", "\"a\"\"b\""},   {"a\rb", "\"a\rb\""},       {"3,1", "\"3,1\""},
    };
    for (auto [tag, encoded] : tags)
        EXPECT_EQ(TMetricsRecorder::EncodeTag(tag), encoded) << tag;
}

TEST_F(MetricsRecords, AStatusBlockGivesTheExampleLine)
{
    // The timer runs from 1000 to 84500, which is 83500 ms and is written as 83 whole seconds. The
    // 754 before the fields is the play time at 754000 ms.
    Set("level", "3");
    At(1000);
    Set("leveltime", "1");
    At(84500);
    Set("leveltime", "0");
    At(754000);
    Define("begin-status", "LevelEnd", {{"add-state", "level"}, {"add-timer", "leveltime"}, {"add-value", "beta"}});
    EXPECT_EQ(FileContents(MetricsPath()), "LevelEnd,09.12.2026,14:03:07,754,3,83,\"beta\"\r\n");
}

TEST_F(MetricsRecords, AnOutputFileNameGoesBesideTheTimeFile)
{
    Set("outputfile", "stats.txt");
    Define("begin-status", "One", {});
    // A leading slash does not lead out of the user folder.
    Set("outputfile", "/more.txt");
    Define("begin-status", "Two", {});
    EXPECT_EQ(FileContents(UserFolder() + "/stats.txt").substr(0, 4), "One,");
    EXPECT_EQ(FileContents(UserFolder() + "/more.txt").substr(0, 4), "Two,");
    EXPECT_FALSE(Exists(MetricsPath()));
    EndSession();
    // Only the records move to the chosen file; the time file keeps its name.
    EXPECT_TRUE(Exists(TimePath()));
}

TEST(MetricsNumbers, ReadLikeAtoiWithinThirtyTwoBits)
{
    // Text without a number gives 0, so an empty result means only that the number does not fit 32
    // bits.
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {"30", 30},
        {" 7x", 7},
        {"x", 0},
        {"", 0},
        {"-12", -12},
        {"+4", 4},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (auto [text, number] : cases)
        EXPECT_EQ(TMetricsRecorder::ParseNumber(text), number) << text;
}

// Leaves out the automatic session start, because the time file must be in place before the
// session begins.
class TimeFile : public MetricsFixture {};

TEST_F(TimeFile, OnlyAFileOfExactlyFourBytesCounts)
{
    // The length is given because the text holds zero bytes, which would otherwise end it early.
    const std::string bytes("\x60\xEA\x00\x00\x01", 5);  // 60000 ms
    for (size_t length = 0; length <= 5; ++length) {
        WriteBytes(TimePath(), bytes.substr(0, length));
        StartSession();
        EXPECT_EQ(handler->Recorder().GetEarlierPlayTime(), length == 4 ? 60000u : 0u) << length;
        At(1000);
        EndSession();
        // The exit writes the total back, 4 bytes, whatever was there.
        const std::string saved = FileContents(TimePath());
        // One second is added to what counted: 61000 is 48 EE 00 00, and 1000 alone is E8 03 00
        // 00.
        EXPECT_EQ(saved, length == 4 ? std::string("\x48\xEE\x00\x00", 4) : std::string("\xE8\x03\x00\x00", 4))
            << length;
        // Back to the start, so that the next round's session again lasts 1000 ms.
        At(0);
    }
}

}  // namespace
