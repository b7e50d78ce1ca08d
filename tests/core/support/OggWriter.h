#pragma once
// Ogg Vorbis files made by the tests themselves (libvorbisenc): any PCM, or a
// tone. Vorbis is lossy, so tests compare lengths, levels and pitches, not
// bytes; the sample count is kept exactly.

#include <string>
#include <vector>

// Samples in -1..1, channels interleaved. Files made with other serial
// numbers can be chained one after the other.
std::string EncodeOgg(const std::vector<float>& samples, int channels, int rate, float quality = 0.3f, int serial = 1);

struct TTone {
    int rate = 44100;
    int channels = 1;
    double seconds = 1.0;
    double frequency = 440.0;
    float amplitude = 0.5f;
    int serial = 1;
};

// A sine tone, the same on every channel.
std::string EncodeTone(const TTone& tone);
