#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Sound being made: interleaved float samples from -1 to 1.
struct TPcmSound {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;

    size_t Frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
};

// A RIFF WAVE file of 16-bit PCM, mono or stereo (what fluidsynth and sox
// write). Every chunk length is checked against the bytes there are.
bool DecodeWav(const std::vector<uint8_t>& bytes, TPcmSound& sound, std::string& error);
bool ReadWav(const std::string& path, TPcmSound& sound, std::string& error);

// Scales the sound so its loudest sample is at the given level in dBFS.
void NormalisePeak(TPcmSound& sound, double peakDb);
