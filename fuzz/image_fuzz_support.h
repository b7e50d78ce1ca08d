// Shared by the image decoder harnesses: the input as a memory file, so it
// reaches the decoder through the file layer as an asset would.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/files/MemoryFile.h"

class TFuzzImageFile {
public:
    static constexpr const char* kName = "fuzz-input.img";

    TFuzzImageFile(const uint8_t* data, size_t size)
    {
        static const uint8_t kNothing = 0;
        RegisterMemoryFile(kName, size ? data : &kNothing, size);
    }
    ~TFuzzImageFile() { RegisterMemoryFile(kName, nullptr, 0); }
    TFuzzImageFile(const TFuzzImageFile&) = delete;
    TFuzzImageFile& operator=(const TFuzzImageFile&) = delete;
};
