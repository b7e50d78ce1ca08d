// Measures the input as the MIDI file abc2midi writes for the music tool.
#include "tools/soundmaker/MidiLength.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    double seconds = 0;
    std::string error;
    MidiSeconds(std::vector<uint8_t>(data, data + size), seconds, error);
    return 0;
}
