// soundmaker synth RECIPE OUT.ogg   a sound effect from its text recipe
// soundmaker encode IN.wav OUT.ogg  a finished 16-bit WAVE (music) as Ogg Vorbis
// soundmaker frames TUNE.mid RATE    prints how many samples at RATE the tune lasts
// The first two encode with a fixed stream serial, so two builds give the same bytes.
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/common/FileBytes.h"
#include "tools/common/SourceLine.h"
#include "tools/soundmaker/MidiLength.h"
#include "tools/soundmaker/OggWriter.h"
#include "tools/soundmaker/SoundRecipe.h"

namespace {

// Effects are short and heard often, music is long: both near transparent.
constexpr float kEffectQuality = 0.5f;
constexpr float kMusicQuality = 0.3f;

bool Encode(const std::string& path, const TPcmSound& sound, float quality)
{
    std::string error;
    if (WriteOggVorbis(path, sound, quality, error))
        return true;
    std::fprintf(stderr, "soundmaker: %s\n", error.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc == 4 ? argv[1] : "";
    if (mode == "synth") {
        std::vector<TSourceLine> lines;
        SoundRecipe recipe;
        if (!ReadSourceFile(argv[2], lines) || !recipe.Parse(lines))
            return 1;
        return Encode(argv[3], recipe.Synthesise(), kEffectQuality) ? 0 : 1;
    }
    if (mode == "encode") {
        TPcmSound sound;
        std::string error;
        if (!ReadWav(argv[2], sound, error)) {
            std::fprintf(stderr, "soundmaker: %s\n", error.c_str());
            return 1;
        }
        return Encode(argv[3], sound, kMusicQuality) ? 0 : 1;
    }
    if (mode == "frames") {
        std::vector<uint8_t> bytes;
        const int rate = std::atoi(argv[3]);
        double seconds = 0;
        std::string error = "the rate must be above 0";
        if (rate <= 0 || !ReadFileBytes(argv[2], bytes, error) || !MidiSeconds(bytes, seconds, error)) {
            std::fprintf(stderr, "soundmaker: %s: %s\n", argv[2], error.c_str());
            return 1;
        }
        std::printf("%lld\n", std::llround(seconds * rate));
        return 0;
    }
    std::fprintf(stderr, "usage: soundmaker synth RECIPE OUT.ogg | soundmaker encode IN.wav OUT.ogg | "
                         "soundmaker frames TUNE.mid RATE\n");
    return 2;
}
