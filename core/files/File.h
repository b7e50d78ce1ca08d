#pragma once

#include <cstdint>
#include <memory>

#include "core/files/FileData.h"

// A handle on one file named by its virtual name: a disk file, a pack member
// or a memory block.
class TFile {
public:
    TFile();
    ~TFile();
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

    // Reading modes need an existing file; writing modes make the missing
    // folders below the user or common data folder first. A failed open
    // leaves the handle empty.
    bool Open(TString name, int mode);
    void Close();
    bool IsOpen() const { return mData != nullptr; }

    void Seek(int32_t offset, int origin);
    uint32_t Length();
    int32_t Tell();  // -1 without a file
    uint32_t Read(void* buffer, uint32_t count);
    uint32_t Write(const void* buffer, uint32_t count);
    void Unget();
    bool IsEof();

private:
    std::unique_ptr<TFileData> mData;
};
