// Reads the input as the WAVE file the music tool takes from fluidsynth and sox.
#include "tools/soundmaker/PcmSound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TPcmSound sound;
    std::string error;
    DecodeWav(std::vector<uint8_t>(data, data + size), sound, error);
    return 0;
}
