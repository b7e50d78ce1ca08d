// The spooler fills blocks from a source: the rest of a block after the end
// is silence, a looping read continues from the start, and a loop over a
// source that gives nothing ends instead of reading for ever.

#include "core/sound/StreamSpooler.h"
#include "tests/core/support/SoundFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <tuple>
#include <vector>

namespace {

// One row of the table. The source's announced length and the bytes it really gives are separate,
// so that a source that runs dry early can be told from one that ends where it said. In each row
// the result is true just when delivered equals count.
struct TCase {
    const char* what;
    uint32_t length;       // announced bytes
    uint32_t deliverable;  // bytes the source really gives
    uint32_t count;
    bool loop;
    bool result;
    uint32_t delivered;
    uint32_t period;  // the block repeats the source's first bytes of this length; 0: no data
};

class SpoolerRead : public ::testing::TestWithParam<TCase> {};

TEST_P(SpoolerRead, FillsTheBlock)
{
    const TCase c = GetParam();
    auto source = std::make_shared<TPatternSource>(c.length);
    source->deliverable = c.deliverable;
    TStreamSpooler spooler(source);
    // The filler is not zero, so the silence expected behind the data has to be written by Read
    // and can't be left over from the vector.
    std::vector<uint8_t> block(c.count, 0xEE);
    // No row expects this value, so a Read that leaves it unset fails even where 0 is expected.
    uint32_t delivered = 12345;
    EXPECT_EQ(spooler.Read(c.count, block.data(), delivered, c.loop), c.result);
    EXPECT_EQ(delivered, c.delivered);
    std::vector<uint8_t> pattern(c.length);
    source->Read(pattern.data(), 0, c.length);
    for (uint32_t i = 0; i < c.count; ++i) {
        // Looping over 100 bytes in a block of 250, byte 230 must equal pattern[30]; without the
        // loop, bytes 100 to 159 of a 160-byte block must be 0. A period of 0 is tested first,
        // which keeps the modulo from dividing by zero and the empty pattern from being indexed.
        uint8_t expected = c.period && (c.loop || i < c.delivered) ? pattern[i % c.period] : 0;
        ASSERT_EQ(block[i], expected) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpoolerRead,
    ::testing::Values(TCase{"the end inside the block", 100, UINT32_MAX, 160, false, false, 100, 100},
                      TCase{"the end at the block's end", 160, UINT32_MAX, 160, false, true, 160, 160},
                      TCase{"a loop wraps inside the block", 100, UINT32_MAX, 250, true, true, 250, 100},
                      TCase{"a loop over nothing", 0, UINT32_MAX, 64, true, false, 0, 0},
                      TCase{"a loop over a source that gives nothing", 100, 0, 64, true, false, 0, 0},
                      TCase{"a loop over a source that stops early", 100, 40, 100, true, true, 100, 40},
                      TCase{"a source that stops early", 100, 40, 100, false, false, 40, 40}),
    [](const auto& info) {
        std::string name = info.param.what;
        // GoogleTest takes only letters, digits and underscores in a parameter's name, and names
        // must differ within the suite, so two rows may not differ in punctuation alone.
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(Spooler, ABlockAfterTheEndIsSilenceAndReportsTheEnd)
{
    TStreamSpooler spooler(std::make_shared<TPatternSource>(160));
    std::vector<uint8_t> block(160);
    uint32_t delivered = 0;
    // This read uses up exactly the source's 160 bytes and still succeeds; the end shows only in
    // the next read.
    EXPECT_TRUE(spooler.Read(160, block.data(), delivered, false));
    EXPECT_FALSE(spooler.Read(160, block.data(), delivered, false));
    EXPECT_EQ(delivered, 0u);
    EXPECT_EQ(block, std::vector<uint8_t>(160, 0));
}

TEST(Spooler, SeekGoesToWholeSampleFramesOfTheTime)
{
    auto stereo = std::make_shared<TPatternSource>(400000, 44100, 2);
    auto mono = std::make_shared<TPatternSource>(400000, 11025, 1);
    std::vector<uint8_t> block(2);
    uint32_t delivered = 0;
    // The positions are bytes. Half a second of 16-bit stereo at 44100 is 22050 frames of 4 bytes,
    // so 88200; 0.1 s of mono at 11025 is 1102.5 frames, cut to 1102, so 2204.
    for (auto [source, seconds, position] : {std::tuple{stereo, 0.5f, 88200u}, std::tuple{mono, 0.1f, 2204u}}) {
        TStreamSpooler spooler(source);
        spooler.Seek(seconds);
        spooler.Read(2, block.data(), delivered, false);
        int16_t sample = static_cast<int16_t>(block[0] | block[1] << 8);
        // SampleAt counts 16-bit samples over both channels, hence the halved byte position: 88200
        // becomes sample 44100.
        EXPECT_EQ(sample, TPatternSource::SampleAt(position / 2));
        spooler.Rewind();
        spooler.Read(2, block.data(), delivered, false);
        EXPECT_EQ(static_cast<int16_t>(block[0] | block[1] << 8), TPatternSource::SampleAt(0));
    }
}

}  // namespace
