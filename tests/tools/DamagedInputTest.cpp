// The tools' readers of outside bytes refuse damaged input with a reason
// and never read past what they were given.
#include <gtest/gtest.h>

#include "tools/imaging/PngCodec.h"
#include "tools/soundmaker/MidiLength.h"
#include "tools/soundmaker/PcmSound.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::string Le32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

// A WAVE of 16-bit PCM with the given samples.
std::string Wave(int channels, const std::string& data, uint32_t dataLength)
{
    const std::string format = std::string("\x01\x00", 2) + char(channels) + '\0' + Le32(44100) +
                               Le32(44100u * 2 * uint32_t(channels)) + char(2 * channels) + '\0' +
                               std::string("\x10\x00", 2);
    return "RIFF" + Le32(36 + uint32_t(data.size())) + "WAVEfmt " + Le32(16) + format + "data" + Le32(dataLength) +
           data;
}

// One track of 480 ticks a quarter at 60 quarters a minute, ending after ticks.
std::string Midi(const std::string& track)
{
    return std::string("MThd\0\0\0\x06\0\0\0\x01\x01\xe0", 14) + "MTrk" + std::string{0, 0, 0, char(track.size())} +
           track;
}

TEST(DamagedInput, WaveFilesAreReadWithinTheirBytes)
{
    TPcmSound sound;
    std::string error;
    ASSERT_TRUE(DecodeWav(Bytes(Wave(2, std::string("\x00\x40\x00\xc0\x01\x00", 6), 6)), sound, error)) << error;
    EXPECT_EQ(sound.channels, 2);
    // A half frame at the end is dropped.
    ASSERT_EQ(sound.samples.size(), 2u);
    EXPECT_FLOAT_EQ(sound.samples[0], 0.5f);
    EXPECT_FLOAT_EQ(sound.samples[1], -0.5f);
    // Writers that could not go back leave a length past the end: the bytes there count.
    ASSERT_TRUE(DecodeWav(Bytes(Wave(1, std::string("\x00\x20", 2), 1000000)), sound, error)) << error;
    ASSERT_EQ(sound.samples.size(), 1u);
    EXPECT_FLOAT_EQ(sound.samples[0], 0.25f);

    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not RIFF", "RIFX" + Le32(4) + "WAVE"},
        {"eight-bit",
         [] {
             std::string w = Wave(1, "ab", 2);
             w[34] = 8;
             return w;
         }()},
        {"five channels", Wave(5, "abcdefghij", 10)},
        {"no data", "RIFF" + Le32(4) + "WAVE"},
        {"a chunk past the end", "RIFF" + Le32(20) + "WAVEjunk" + Le32(99) + "xy"},
    };
    for (const auto& c : cases) {
        TPcmSound bad;
        EXPECT_FALSE(DecodeWav(Bytes(c.bytes), bad, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(DamagedInput, MidiLengthsFollowTempoAndRefuseCutTracks)
{
    double seconds = 0;
    std::string error;
    // Tempo 1 s a quarter, a note on and off 960 ticks apart, end.
    const std::string track = std::string("\x00\xff\x51\x03\x0f\x42\x40", 7) + std::string("\x00\x90\x3c\x40", 4) +
                              std::string("\x87\x40\x3c\x00", 4) + std::string("\x00\xff\x2f\x00", 4);
    ASSERT_TRUE(MidiSeconds(Bytes(Midi(track)), seconds, error)) << error;
    EXPECT_DOUBLE_EQ(seconds, 2.0);

    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"no header", "MTrk"},
        {"a track cut inside an event", Midi(std::string("\x00\x90\x3c", 3))},
        {"a meta event past its track", Midi(std::string("\x00\xff\x51\x7f\x01", 5))},
        {"running status before any status", Midi(std::string("\x00\x3c\x40", 3))},
        {"a quantity of five bytes", Midi(std::string("\x81\x81\x81\x81\x01\x90\x3c\x40", 8))},
        {"a missing track", std::string("MThd\0\0\0\x06\0\0\0\x02\x01\xe0", 14)},
        {"SMPTE timing", std::string("MThd\0\0\0\x06\0\0\0\x00\xe7\x28", 14)},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(MidiSeconds(Bytes(c.bytes), seconds, error)) << c.what;
}

TEST(DamagedInput, PicturesThatAreNoPngAreRefused)
{
    TImage image;
    std::string error;
    for (const std::string& bytes : {std::string(), std::string("\x89PNG\r\n\x1a\n", 8), std::string("GIF89a")})
        EXPECT_FALSE(DecodePng(Bytes(bytes), image, error)) << bytes.size();
}

}  // namespace
