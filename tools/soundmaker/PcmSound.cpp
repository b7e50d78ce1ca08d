/*
 * Turns WAV bytes into float samples and sets their level. DecodeWav walks the chunks in file
 * order, takes rate and channels from "fmt ", skips chunks it does not know and returns once it
 * has converted the first "data" chunk. The sound is filled in along the way, so it may be partly
 * changed when decoding fails.
 */
#include "tools/soundmaker/PcmSound.h"

#include <algorithm>
#include <cmath>

#include "tools/common/FileBytes.h"

namespace {

uint32_t Read32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Read16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

}  // namespace

bool DecodeWav(const std::vector<uint8_t>& bytes, TPcmSound& sound, std::string& error)
{
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE") {
        error = "not a RIFF WAVE file";
        return false;
    }
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id(bytes.begin() + long(at), bytes.begin() + long(at) + 4);
        const size_t length = Read32(&bytes[at + 4]);
        const size_t body = at + 8;
        // Some writers put 0 or the largest length in a data chunk they
        // could not go back to; the bytes there are what counts.
        const size_t available = bytes.size() - body;
        if (id == "fmt ") {
            if (length < 16 || length > available) {
                error = "short format chunk";
                return false;
            }
            const uint16_t format = Read16(&bytes[body]);
            sound.channels = Read16(&bytes[body + 2]);
            sound.rate = int(Read32(&bytes[body + 4]));
            const uint16_t bits = Read16(&bytes[body + 14]);
            // 0xfffe is the extensible header, which fluidsynth writes for 16-bit PCM too.
            if ((format != 1 && format != 0xfffe) || bits != 16 || sound.channels < 1 || sound.channels > 2 ||
                sound.rate < 8000 || sound.rate > 192000) {
                error = "only 16-bit PCM, mono or stereo, 8 to 192 kHz";
                return false;
            }
            haveFormat = true;
        } else if (id == "data") {
            // The frame size below depends on the channel count, so the format has to come first.
            if (!haveFormat) {
                error = "data before the format";
                return false;
            }
            // An oversized length shrinks to what is there, and a broken last frame is dropped:
            // length 0 with 1003 bytes left in stereo gives 250 frames, 500 samples.
            const size_t usable = std::min(length == 0 ? available : length, available);
            const size_t frameBytes = size_t(sound.channels) * 2;
            const size_t count = usable / frameBytes * size_t(sound.channels);
            sound.samples.resize(count);
            // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
            for (size_t i = 0; i < count; ++i)
                sound.samples[i] = float(int16_t(Read16(&bytes[body + 2 * i]))) / 32768.0f;
            return true;
        }
        if (length > available) {
            error = "a chunk runs past the end";
            return false;
        }
        // Chunks start on even offsets, so an odd length is followed by a pad byte it does not
        // count.
        at = body + length + (length & 1);
    }
    error = "no data chunk";
    return false;
}

bool ReadWav(const std::string& path, TPcmSound& sound, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, bytes, error))
        return false;
    if (!DecodeWav(bytes, sound, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

void NormalisePeak(TPcmSound& sound, double peakDb)
{
    float peak = 0;
    for (float sample : sound.samples)
        peak = std::max(peak, std::abs(sample));
    // Silence has no peak to scale and would divide by zero.
    if (peak == 0)
        return;
    // For -6 dB the target is about 0.501, so a peak of 0.25 gives a gain of about 2. One gain for
    // both channels keeps their balance.
    const float gain = float(std::pow(10.0, peakDb / 20.0)) / peak;
    for (float& sample : sound.samples)
        sample *= gain;
}
