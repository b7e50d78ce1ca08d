#pragma once

#include <memory>

#include "core/files/FileData.h"

class IHostFile;

// A file on disk. Text modes behave as on Windows: CR LF reads as LF and LF
// is written as CR LF, while positions and lengths count raw bytes.
class TDiskFileData : public TFileData {
public:
    TDiskFileData();
    ~TDiskFileData() override;

    bool Open(TString path, int mode) override;
    int Close() override;
    void Unget() override;
    void Seek(int32_t offset, int origin) override;
    uint32_t Length() override;
    uint32_t Tell() override;
    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Write(const void* buffer, uint32_t count) override;
    bool IsEof() override;

private:
    std::unique_ptr<IHostFile> mStream;
    int mLastByte = -1;
};
