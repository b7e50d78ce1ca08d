/*
 * Turns float PCM into the bytes of an Ogg Vorbis file with the sound tool's encoder. EncodeTone
 * computes a sine and passes it to EncodeOgg, which ends the whole process if encoding fails, so
 * callers have no error to check.
 */
#include "tests/core/support/OggWriter.h"

#include <cmath>
#include <cstdlib>

#include "tools/soundmaker/OggWriter.h"

std::string EncodeOgg(const std::vector<float>& samples, int channels, int rate, float quality, int serial)
{
    TPcmSound sound;
    sound.channels = channels;
    sound.rate = rate;
    sound.samples = samples;
    std::string bytes, error;
    if (!EncodeOggVorbis(sound, quality, serial, bytes, error))
        std::abort();
    return bytes;
}

std::string EncodeTone(const TTone& tone)
{
    // Rounded to the nearest frame: 0.5 seconds at 44100 gives 22050 frames, which is 44100
    // samples with two channels.
    const size_t frames = static_cast<size_t>(std::llround(tone.seconds * tone.rate));
    std::vector<float> samples(frames * tone.channels);
    for (size_t i = 0; i < frames; ++i) {
        float value = tone.amplitude * static_cast<float>(std::sin(2 * M_PI * tone.frequency * i / tone.rate));
        for (int c = 0; c < tone.channels; ++c)
            samples[i * tone.channels + c] = value;
    }
    return EncodeOgg(samples, tone.channels, tone.rate, 0.3f, tone.serial);
}
