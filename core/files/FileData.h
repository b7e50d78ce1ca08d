#pragma once

#include <cstdint>

#include "core/base/String.h"

// Open modes of files; any other value is taken as kReadText.
enum EFileMode {
    kReadBinary = 0,
    kReadText = 1,
    kWriteBinary = 2,
    kWriteText = 3,
    kAppendBinary = 4,
    kAppendText = 5,
};

// Seek origins of files.
enum EFileSeek {
    kSeekCurrent = 0,
    kSeekStart = 1,
    kSeekEnd = 2,
};

// What a file handle reads and writes: a disk file, a pack member or a memory
// block. Without an open file every operation gives 0 and IsEof true.
class TFileData {
public:
    virtual ~TFileData() = default;

    // path is a resolved location, not a virtual name.
    virtual bool Open(TString path, int mode) = 0;
    virtual int Close() = 0;
    // Puts back the last byte read.
    virtual void Unget() = 0;
    virtual void Seek(int32_t offset, int origin) = 0;
    virtual uint32_t Length() = 0;
    virtual uint32_t Tell() = 0;
    virtual uint32_t Read(void* buffer, uint32_t count) = 0;
    virtual uint32_t Write(const void* buffer, uint32_t count) = 0;
    virtual bool IsEof() = 0;
};
