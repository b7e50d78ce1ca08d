#pragma once

#include <vector>

#include "tools/common/SourceLine.h"
#include "tools/soundmaker/PcmSound.h"

// A sound effect written as text, one voice a line, mixed and brought to a
// peak level:
//   rate 44100                 samples per second (default 44100)
//   peak -3                    the mix's loudest sample, in dBFS (default -3)
//   tone WAVE HZ [to=HZ]       sine, square, triangle or saw; to= glides
//   noise [cutoff=HZ]          white noise, softened above cutoff
// and for each voice: at= (start, s), for= (length, s), gain=, attack= (s),
// decay= (s, an exponential fall after the attack), release= (s, the fade
// at its end, 5 ms by default so that nothing clicks).
class SoundRecipe {
public:
    bool Parse(const std::vector<TSourceLine>& lines);
    TPcmSound Synthesise() const;

private:
    struct TVoice {
        enum Kind { kSine, kSquare, kTriangle, kSaw, kNoise } kind = kSine;
        double hz = 0, toHz = 0, cutoff = 0;
        double at = 0, length = 0, gain = 1, attack = 0, decay = 0, release = 0.005;
        unsigned seed = 1;
    };
    bool ParseVoice(const TSourceLine& line);
    static void Render(const TVoice& voice, int rate, std::vector<float>& mix);

    int rate = 44100;
    double peakDb = -3;
    std::vector<TVoice> voices;
};
