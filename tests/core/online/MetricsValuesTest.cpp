// Statistics values and blocks: what each value reads from the recorder at
// the moment its record is written, and blocks sharing their values.

#include "core/online/MetricsRecorder.h"
#include "core/online/StatusBlock.h"
#include "tests/core/online/support/MetricsFixture.h"

namespace {

// Each test fills a TStatusBlock with values and reads it back through Texts, which returns one
// text per value in the order they were added. The recorder is a member of the fixture, so each
// test starts with an empty one.
class MetricsValues : public MetricsFixture {
protected:
    std::vector<std::string> Texts(const TStatusBlock& block)
    {
        std::vector<std::string> texts;
        block.CollectValues(recorder, texts);
        return texts;
    }
    TMetricsRecorder recorder{Services()};
};

TEST_F(MetricsValues, EachKindReadsTheRecorderWhenAsked)
{
    TStatusBlock block("Values");
    block.AddValue(std::make_shared<TStatusValue>("level"));
    block.AddValue(std::make_shared<TStatusValue>("never"));
    block.AddValue(std::make_shared<TElapsedTimeValue>("running"));
    block.AddValue(std::make_shared<TElapsedTimeValue>("stopped"));
    block.AddValue(std::make_shared<TElapsedTimeValue>("untimed"));
    block.AddValue(std::make_shared<TConstValue>("beta"));

    At(1000);
    recorder.StoreValue("level", "3");
    recorder.UpdateTimer("running", "1");
    recorder.UpdateTimer("elapsed-time-stopped", "61500");
    At(3999);
    // The running timer has gone 3999 - 1000 = 2999 ms, cut to 2 whole seconds, and the stored
    // 61500 gives 61. A value never stored reads as an empty text, but a timer never started reads
    // as 0.
    EXPECT_EQ(Texts(block), (std::vector<std::string>{"3", "", "2", "61", "0", "beta"}));
    At(4000);
    recorder.StoreValue("level", "4");
    EXPECT_EQ(Texts(block)[0], "4");
    // One millisecond later the timer reaches 3000 ms, so the same block now answers 3.
    EXPECT_EQ(Texts(block)[2], "3");
    // Looking values up adds no entries.
    EXPECT_EQ(recorder.FindValue("never"), nullptr);
}

TEST_F(MetricsValues, CopiedBlocksShareTheirValues)
{
    auto value = std::make_shared<TConstValue>("shared");
    // Watches the value without owning it. Once the pointer is moved into the first block and that
    // block is gone, the copy is the one owner left to keep it alive.
    std::weak_ptr<TGameStateValue> watch = value;
    auto original = std::make_unique<TStatusBlock>("A");
    original->AddValue(std::move(value));
    TStatusBlock copy(*original);
    copy.SetName("B");
    original.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(Texts(copy), std::vector<std::string>{"shared"});
    EXPECT_EQ(copy.GetName(), "B");
    EXPECT_TRUE(Texts(TStatusBlock("Empty")).empty());
}

}  // namespace
