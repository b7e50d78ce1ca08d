#pragma once

#include <cstddef>

#include "core/files/FileBlock.h"

// Registers a block of memory under a virtual name ("&address,length" in the
// name map); a null address forgets the name. The block must outlive every
// handle opened on it.
void RegisterMemoryFile(TString name, const void* address, size_t length);

// Reads a registered block; refuses writing modes (nothing could be kept).
class TMemoryFile : public TFileBlock {
public:
    bool Open(TString location, int mode) override;
    // Unlike a pack member, at the end as soon as the position reaches it.
    bool IsEof() override { return Tell() == Length(); }
};
