// Ogg Vorbis data through libvorbisfile over the file layer: how names find
// files, which kind of source a sound becomes, lengths and reads, and what a
// file that is no Ogg Vorbis stream, or a damaged one, gives.

#include "core/base/Log.h"
#include "core/files/File.h"
#include "core/settings/Config.h"
#include "core/sound/MemDataSource.h"
#include "core/sound/OggCallbacks.h"
#include "core/sound/OggDataSource.h"
#include "tests/core/support/SoundFixture.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Adds helpers that drain a source to its bytes and measure their level, so that tests can compare
// lengths and loudness as numbers.
class OggSource : public SoundTest {
protected:
    // Every PCM byte the source gives, read in pieces of the size.
    static std::vector<uint8_t> ReadAll(TSoundDataSource& source, uint32_t piece = 65536)
    {
        // Each round adds room for one piece, reads at the position reached so far and cuts the
        // buffer back to what came. A short read does not end the loop, only a read of 0 does. For
        // 44100 bytes in full pieces of 10000 that makes four whole reads, one of 4100 and a last
        // one of 0.
        std::vector<uint8_t> bytes;
        for (;;) {
            size_t have = bytes.size();
            bytes.resize(have + piece);
            uint32_t got = source.Read(bytes.data() + have, static_cast<uint32_t>(have), piece);
            bytes.resize(have + got);
            if (got == 0)
                return bytes;
        }
    }

    static double Rms(const std::vector<uint8_t>& bytes)
    {
        const auto* samples = reinterpret_cast<const int16_t*>(bytes.data());
        // Samples are 16-bit, and those of all channels are counted together. An odd last byte
        // would be left out.
        size_t count = bytes.size() / 2;
        double sum = 0;
        for (size_t i = 0; i < count; ++i)
            sum += double(samples[i]) * samples[i];
        // Empty data gives 0 instead of a division by zero.
        return count ? std::sqrt(sum / count) : 0;
    }
};

TEST_F(OggSource, ANameOpensByItsExtensionOrWithEachRegisteredOneAdded)
{
    WriteTone("music/theme.ogg", {22050, 1, 0.2});
    // One ending may be added to a name: "fx/click.wav" finds this file through ".ogg", but
    // "fx/click" would need two and finds nothing. An ending is not exchanged either, so
    // "music/theme.wav" does not find theme.ogg.
    WriteTone("fx/click.wav.ogg", {22050, 1, 0.2});
    const struct {
        const char* name;
        bool opens;
    } cases[] = {{"music/theme.ogg", true}, {"music/theme", true},     {"fx/click.wav", true},
                 {"fx/click", false},       {"music/none.ogg", false}, {"music/theme.wav", false}};
    for (const auto& c : cases)
        EXPECT_EQ(OpenSoundDataSource(c.name, true) != nullptr, c.opens) << c.name;
    EXPECT_EQ(LogText(), "");  // a missing file is no failure of its own
}

TEST_F(OggSource, ShortSoundsAskedInMemoryAreDecodedWholeAndEverythingElseWhilePlaying)
{
    WriteTone("short.ogg", {22050, 1, 1.5});
    WriteTone("long.ogg", {22050, 1, 2.5});
    // Asked for in memory, 1.5 seconds are decoded whole and 2.5 seconds are not, unless
    // keepogguncompressed is set. Asking for a stream outweighs that setting, as the last case
    // shows.
    const struct {
        const char* name;
        bool stream;
        bool keepUncompressed;
        bool whole;
    } cases[] = {
        {"short.ogg", false, false, true}, {"long.ogg", false, false, false}, {"long.ogg", false, true, true},
        {"short.ogg", true, false, false}, {"short.ogg", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.stream ? " streamed" : " in memory") +
                     (c.keepUncompressed ? " keepogguncompressed" : ""));
        // Written for each case, also when it is "0", so that the value of the case before does
        // not carry over.
        SetConfig("keepogguncompressed", c.keepUncompressed ? "1" : "0");
        std::shared_ptr<TSoundDataSource> source = OpenSoundDataSource(c.name, c.stream);
        ASSERT_TRUE(source);
        // Both casts are checked, so a source of some third kind would fail too.
        EXPECT_EQ(dynamic_cast<TMemDataSource*>(source.get()) != nullptr, c.whole);
        EXPECT_EQ(dynamic_cast<TOggDataSource*>(source.get()) != nullptr, !c.whole);
    }
}

TEST_F(OggSource, TheLengthCountsEverySampleAndReadsEndThere)
{
    const TTone tones[] = {{22050, 1, 1.0, 440}, {44100, 2, 0.5, 1000}, {11025, 2, 0.3, 300}};
    for (const TTone& tone : tones) {
        // The number in the trace joins rate and channels: 44100 and 2 show as 441002.
        SCOPED_TRACE(tone.rate * 10 + tone.channels);
        WriteTone("tone.ogg", tone);
        for (bool stream : {true, false}) {
            std::shared_ptr<TSoundDataSource> source = OpenSoundDataSource("tone.ogg", stream);
            ASSERT_TRUE(source);
            // Frames times channels times two bytes: half a second at 44100 in stereo is 22050
            // frames and 88200 bytes. Rounding is needed because a length in seconds need not fall
            // on a whole frame, which is also why the duration may be off by one frame.
            const uint64_t length = uint64_t(std::llround(tone.seconds * tone.rate)) * tone.channels * 2;
            EXPECT_EQ(source->GetLength(), length);
            EXPECT_EQ(source->GetRate(), tone.rate);
            EXPECT_EQ(source->GetChannels(), tone.channels);
            EXPECT_NEAR(source->GetDuration(), tone.seconds, 1.0 / tone.rate);
            std::vector<uint8_t> pcm = ReadAll(*source, 10000);
            EXPECT_EQ(pcm.size(), length);
            // A sine at half of full scale has a level of 16383.5 / sqrt(2), about 11585. The
            // margin of 800 allows for the lossy coding.
            EXPECT_NEAR(Rms(pcm), 0.5 * 32767 / std::sqrt(2.0), 800);
            std::vector<uint8_t> tail(100);
            // A read that reaches past the end gives just the 40 bytes left, and one that starts
            // at the end gives 0.
            EXPECT_EQ(source->Read(tail.data(), uint32_t(length - 40), 100), 40u);
            EXPECT_EQ(source->Read(tail.data(), uint32_t(length), 100), 0u);
        }
    }
}

TEST_F(OggSource, AReadFromAnyPositionGivesWhatReadingThroughGives)
{
    WriteTone("tone.ogg", {44100, 2, 1.0, 523});
    // Opened as a stream so that the reads go through the decoder and its seeking, not through
    // samples already in memory.
    std::shared_ptr<TSoundDataSource> source = OpenSoundDataSource("tone.ogg", true);
    ASSERT_TRUE(source);
    std::vector<uint8_t> through = ReadAll(*source);
    // The order jumps forward and back, so the source cannot pass by reading straight on. Each
    // position is a multiple of 4, the size of a stereo frame, and the last 4000 bytes asked for
    // end at 174000, inside the 176400 of the sound.
    for (uint32_t position : {100000u, 4u, 170000u, 0u}) {
        std::vector<uint8_t> piece(4000);
        ASSERT_EQ(source->Read(piece.data(), position, 4000), 4000u);
        EXPECT_TRUE(std::equal(piece.begin(), piece.end(), through.begin() + position)) << position;
    }
}

// Refused however it is opened, and told once a run: a screen asks for its
// sounds again each time it is shown.
TEST_F(OggSource, AFileThatIsNoOggVorbisStreamIsRefusedWithALogLineOnce)
{
    const std::string ogg = EncodeTone({22050, 1, 1.0});
    // The three files fail in different ways: bytes of another kind, no bytes at all, and the
    // first 200 bytes of a real stream.
    const struct {
        const char* file;
        std::string bytes;
    } cases[] = {
        {"text.ogg", std::string("This is no sound at all, only words.", 36)},
        {"empty.ogg", std::string()},
        {"cut.ogg", ogg.substr(0, 200)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        WriteAsset(c.file, c.bytes);
        SetLogFolder((host.Root() + "/log").c_str());
        // Two rounds, each streamed and in memory, make four refused opens for a single log line.
        for (int shown = 0; shown < 2; ++shown)
            for (bool stream : {true, false})
                EXPECT_FALSE(OpenSoundDataSource(c.file, stream));
        EXPECT_EQ(LogCount(std::string("OGG file ") + c.file + " could not be opened"), 1);
    }
}

TEST_F(OggSource, ACutOrDamagedStreamIsRefusedOrGivesOnlyTheSamplesItDecodes)
{
    const std::string ogg = EncodeTone({44100, 2, 6.0, 1000});
    // Ogg pages begin with "OggS", so the last match is taken as the start of the last page, and
    // the cut falls halfway through that page.
    const size_t lastPage = ogg.rfind("OggS");
    const std::string cut = ogg.substr(0, lastPage + (ogg.size() - lastPage) / 2);
    std::string damaged = ogg;
    // Changes 300 bytes from the middle on. The pages they belong to no longer match their
    // checksums, while the headers at the front stay whole.
    for (size_t i = ogg.size() / 2; i < ogg.size() / 2 + 300; ++i)
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
    for (const std::string& bytes : {cut, damaged}) {
        SCOPED_TRACE(&bytes == &cut ? "cut" : "damaged");
        WriteAsset("hurt.ogg", bytes);
        SetLogFolder((host.Root() + "/log").c_str());
        for (bool stream : {true, false}) {
            std::shared_ptr<TSoundDataSource> source = OpenSoundDataSource("hurt.ogg", stream);
            if (!source) {
                EXPECT_NE(&bytes, &cut);
                EXPECT_EQ(LogCount("OGG file hurt.ogg could not be opened"), 1);
                continue;
            }
            std::vector<uint8_t> pcm = ReadAll(*source);
            // The length is stated apart from the decoding, so a hurt stream may give fewer bytes
            // than that but not more, and it must give some.
            EXPECT_LE(pcm.size(), source->GetLength());
            EXPECT_GT(pcm.size(), 0u);
            std::shared_ptr<TSoundDataSource> whole = TMemDataSource::Create(*source);
            ASSERT_TRUE(whole);
            // Every byte the whole decode holds was written by the decoder.
            EXPECT_EQ(ReadAll(*whole).size(), whole->GetLength());
            // 44100 frames of two channels and two bytes are 176400 bytes a second, so the
            // duration has to follow from the bytes really held.
            EXPECT_NEAR(whole->GetDuration(), whole->GetLength() / 176400.0, 1e-9);
        }
    }
}

TEST_F(OggSource, AChainedStreamInAnotherFormatEndsTheData)
{
    // The first part is mono and makes 11025 frames, or 22050 bytes. The stereo part would add
    // 44100 bytes in a layout that the stated channel count does not describe, so reading has to
    // stop before it.
    WriteAsset("chained.ogg", EncodeTone({22050, 1, 0.5, 440, 0.5f, 1}) + EncodeTone({22050, 2, 0.5, 440, 0.5f, 2}));
    std::shared_ptr<TSoundDataSource> source = OpenSoundDataSource("chained.ogg", true);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->GetChannels(), 1);
    EXPECT_EQ(ReadAll(*source).size(), 22050u);  // the mono half second only
}

TEST_F(OggSource, FileCallbacksGiveWholeItemsAndRefuseSeeksOutsideTheFile)
{
    WriteAsset("ten.bin", "0123456789");
    // Made with new and not deleted by the test: close_func is the last call to get the pointer.
    // The same goes for the memory object below.
    auto* file = new TFile;
    ASSERT_TRUE(file->Open("ten.bin", kReadBinary));
    char items[12] = {};
    // The result counts items, as fread does: ten bytes hold two whole items of four.
    EXPECT_EQ(kOggFileCallbacks.read_func(items, 4, 3, file), 2u);
    EXPECT_EQ(kOggFileCallbacks.tell_func(file), 8);  // the partial item is read again later
    EXPECT_EQ(kOggFileCallbacks.seek_func(file, 20, SEEK_SET), -1);
    EXPECT_EQ(kOggFileCallbacks.seek_func(file, 3, 99), 0);  // an unknown origin counts from the start
    // Eleven back from the end would be one before the start. The refused seek leaves the position
    // at 3.
    EXPECT_EQ(kOggFileCallbacks.seek_func(file, -11, SEEK_END), -1);
    EXPECT_EQ(kOggFileCallbacks.tell_func(file), 3);
    EXPECT_EQ(kOggFileCallbacks.seek_func(file, -2, SEEK_END), 0);
    EXPECT_EQ(kOggFileCallbacks.tell_func(file), 8);
    EXPECT_EQ(kOggFileCallbacks.close_func(file), 0);

    // The memory callbacks answer two seeks differently from the file ones: a position past the
    // end is moved to the end, where the file refuses it, and an unknown origin is refused, where
    // the file counts from the start.
    auto* memory = new TOggMemory{{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}, 0};
    EXPECT_EQ(kOggMemoryCallbacks.read_func(items, 4, 3, memory), 2u);
    EXPECT_EQ(kOggMemoryCallbacks.tell_func(memory), 8);
    EXPECT_EQ(kOggMemoryCallbacks.seek_func(memory, 100, SEEK_SET), 0);  // clamped to the end
    EXPECT_EQ(kOggMemoryCallbacks.tell_func(memory), 10);
    EXPECT_EQ(kOggMemoryCallbacks.seek_func(memory, 0, 99), -1);
    EXPECT_EQ(kOggMemoryCallbacks.close_func(memory), 0);
}

}  // namespace
