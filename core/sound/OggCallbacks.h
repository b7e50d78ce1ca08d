#pragma once
// The byte sources libvorbisfile decodes from: a TFile, or a copy of a file
// in memory. The decoder owns its source and deletes it through the close
// callback. Reads return whole items; seeks the source cannot make fail.

#include <vorbis/vorbisfile.h>

#include <cstddef>
#include <cstdint>
#include <vector>

struct TOggMemory {
    std::vector<uint8_t> bytes;
    size_t position = 0;
};

// The source is a TFile* made with new.
extern const ov_callbacks kOggFileCallbacks;
// The source is a TOggMemory* made with new.
extern const ov_callbacks kOggMemoryCallbacks;
