#pragma once

#include <cstdint>
#include <string>
#include <vector>

// How long a Standard MIDI File plays, in seconds: up to the latest end of
// its tracks, through every tempo change. Only files timed in ticks per
// quarter note (what abc2midi writes) are read; every length is checked
// against the bytes there are.
bool MidiSeconds(const std::vector<uint8_t>& bytes, double& seconds, std::string& error);
