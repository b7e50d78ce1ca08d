#pragma once

#include <cstddef>
#include <cstdint>

#include "core/FileData.h"

// Registers a block of memory under a virtual name ("&address,length" in the
// name map); a null address forgets the name. The block must outlive every
// handle opened on it.
void RegisterMemoryFile(TString name, const void* address, size_t length);

// Reads a registered block; refuses writing modes (nothing could be kept).
class TMemoryFile : public TFileData {
public:
    bool Open(TString location, int mode) override;
    int Close() override;
    void Unget() override;
    void Seek(int32_t offset, int origin) override;
    uint32_t Length() override { return mLength; }
    uint32_t Tell() override { return mPosition; }
    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Write(const void* buffer, uint32_t count) override;
    bool IsEof() override { return mPosition == mLength; }

private:
    const uint8_t* mBase = nullptr;
    uint32_t mPosition = 0;
    uint32_t mLength = 0;
    int mMode = 0;
};
