/*
 * Reads a text recipe into voices and mixes them into one mono sound. Parse takes the lines in
 * order, sets rate and peak and has ParseVoice check each tone or noise. Synthesise makes a silent
 * buffer as long as the latest voice end, lets Render add each voice into it and scales the result
 * to the peak. Tone frequencies are checked against the rate read so far, so a "rate" line belongs
 * before the tones.
 */
#include "tools/soundmaker/SoundRecipe.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <numbers>

namespace {

// No effect needs more; a longer one is a slip of a digit.
constexpr double kLongestSeconds = 10;

}  // namespace

bool SoundRecipe::Parse(const std::vector<TSourceLine>& lines)
{
    for (const TSourceLine& line : lines) {
        const std::string& word = line.words[0];
        double value;
        if (word == "rate") {
            if (!line.WordNumber(1, value))
                return false;
            if (value < 8000 || value > 96000 || value != std::floor(value))
                return line.Fail("the rate is whole samples per second, 8000 to 96000");
            rate = int(value);
        } else if (word == "peak") {
            if (!line.WordNumber(1, value))
                return false;
            if (value > 0 || value < -60)
                return line.Fail("the peak is in dBFS, from -60 to 0");
            peakDb = value;
        } else if (word == "tone" || word == "noise") {
            if (!ParseVoice(line))
                return false;
        } else {
            return line.Fail("unknown word \"" + word + "\"");
        }
    }
    if (voices.empty()) {
        std::fprintf(stderr, "%s: no voice (\"tone\" or \"noise\")\n",
                     lines.empty() ? "recipe" : lines[0].file.c_str());
        return false;
    }
    return true;
}

bool SoundRecipe::ParseVoice(const TSourceLine& line)
{
    TVoice voice;
    // Seeded by line number, so noises on different lines differ while the same recipe gives the
    // same sound; moving a line changes its noise.
    voice.seed = unsigned(line.number) * 2654435761u + 1;
    const bool tone = line.words[0] == "tone";
    if (tone) {
        static const char* const kWaves[] = {"sine", "square", "triangle", "saw"};
        if (line.words.size() != 3)
            return line.Fail("\"tone\" takes a wave and a frequency");
        const auto wave = std::find(std::begin(kWaves), std::end(kWaves), line.words[1]);
        if (wave == std::end(kWaves))
            return line.Fail("the wave is sine, square, triangle or saw");
        // The position in kWaves becomes the enum value, so the two have to keep the same order.
        voice.kind = TVoice::Kind(wave - std::begin(kWaves));
        // The start frequency is read first because it is the fallback for "to": without that
        // option the pitch holds still.
        if (!line.WordNumber(2, voice.hz) || !line.Number("to", voice.hz, voice.toHz))
            return false;
        if (voice.hz <= 0 || voice.toHz <= 0 || std::max(voice.hz, voice.toHz) >= rate / 2.0)
            return line.Fail("frequencies lie between 0 and half the rate");
    } else {
        voice.kind = TVoice::kNoise;
        if (line.words.size() != 1)
            return line.Fail("\"noise\" takes options only");
        if (!line.Number("cutoff", 0, voice.cutoff))
            return false;
        if (voice.cutoff < 0)
            return line.Fail("the cutoff is a frequency above 0");
    }
    const std::vector<std::string> common = {"at", "for", "gain", "attack", "decay", "release"};
    std::vector<std::string> known = common;
    known.push_back(tone ? "to" : "cutoff");
    if (!line.OnlyOptions(known) || !line.Number("at", 0, voice.at) || !line.RequiredNumber("for", voice.length) ||
        !line.Number("gain", 1, voice.gain) || !line.Number("attack", 0, voice.attack) ||
        !line.Number("decay", 0, voice.decay) || !line.Number("release", 0.005, voice.release))
        return false;
    if (voice.at < 0 || voice.length <= 0 || voice.at + voice.length > kLongestSeconds)
        return line.Fail("a voice lies within the first 10 seconds and lasts a while");
    // Decay is left out of the sum because it is a time constant, not a stretch of the voice.
    if (voice.attack < 0 || voice.decay < 0 || voice.release < 0 || voice.attack + voice.release > voice.length)
        return line.Fail("attack and release fit in the voice's length, none below 0");
    voices.push_back(voice);
    return true;
}

void SoundRecipe::Render(const TVoice& voice, int rate, std::vector<float>& mix)
{
    const size_t first = size_t(std::lround(voice.at * rate));
    const size_t count = size_t(std::lround(voice.length * rate));
    double phase = 0, smooth = 0;
    unsigned noise = voice.seed;
    // One-pole low pass for noise: how far each sample moves toward the new value.
    const double follow = voice.cutoff > 0 ? 1 - std::exp(-2 * std::numbers::pi * voice.cutoff / rate) : 1;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        double sample;
        if (voice.kind == TVoice::kNoise) {
            noise = noise * 1664525u + 1013904223u;
            // The top 24 bits become a value from -1 to just under 1, and smooth moves part of the
            // way there: about 0.13 of the gap for a 1000 Hz cutoff at 44100.
            smooth += (double(noise >> 8) / double(1u << 23) - 1 - smooth) * follow;
            sample = smooth;
        } else {
            // The glide is even in pitch, not in hertz: from 440 to 880 the halfway point is about
            // 622.
            const double hz = voice.hz * std::pow(voice.toHz / voice.hz, t / voice.length);
            // Summing the steps keeps the wave unbroken while the frequency changes.
            phase = std::fmod(phase + hz / rate, 1.0);
            switch (voice.kind) {
            case TVoice::kSquare:
                sample = phase < 0.5 ? 0.7 : -0.7;
                break;
            case TVoice::kTriangle:
                sample = 4 * std::abs(phase - 0.5) - 1;
                break;
            case TVoice::kSaw:
                sample = (2 * phase - 1) * 0.8;
                break;
            default:
                sample = std::sin(2 * std::numbers::pi * phase);
            }
        }
        // Rises in a line to 1 during the attack, then falls to about 0.37 of its level with each
        // decay time that passes; a decay of 0 holds it at 1.
        double envelope = 1;
        if (voice.attack > 0 && t < voice.attack)
            envelope = t / voice.attack;
        else if (voice.decay > 0)
            envelope = std::exp(-(t - voice.attack) / voice.decay);
        // The release multiplies the level reached, so the end fades without a click: with a
        // release of 0.1 s, the level is halved 0.05 s before the end.
        const double left = voice.length - t;
        if (voice.release > 0 && left < voice.release)
            envelope *= left / voice.release;
        // Start and length are rounded apart, so their sum can pass the buffer: 1.5 and 1.5
        // samples round to 2 + 2, while the end is 3.
        if (first + i < mix.size())
            mix[first + i] += float(sample * envelope * voice.gain);
    }
}

TPcmSound SoundRecipe::Synthesise() const
{
    double end = 0;
    for (const TVoice& voice : voices)
        end = std::max(end, voice.at + voice.length);
    TPcmSound sound;
    sound.rate = rate;
    sound.channels = 1;
    sound.samples.assign(size_t(std::lround(end * rate)), 0.0f);
    for (const TVoice& voice : voices)
        Render(voice, rate, sound.samples);
    // Summed voices may pass 1 and are brought back here, so a voice's gain counts only relative
    // to the other voices.
    NormalisePeak(sound, peakDb);
    return sound;
}
