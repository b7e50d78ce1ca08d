#pragma once

#include <cstdint>
#include <memory>

#include "core/FileData.h"

class TFileMapData;

// Reads one member of a mounted pack straight from the pack's mapped view.
// Writing modes are refused: a member cannot keep what is written.
class TFlatFileMap : public TFileData {
public:
    TFlatFileMap();
    ~TFlatFileMap() override;

    bool Open(TString location, int mode) override;
    int Close() override;
    void Unget() override;
    void Seek(int32_t offset, int origin) override;
    uint32_t Length() override { return mLength; }
    uint32_t Tell() override { return mPosition; }
    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Write(const void* buffer, uint32_t count) override;
    // Set only once a read asked for more than was left.
    bool IsEof() override { return mEnd; }

private:
    int mMode = 0;
    const uint8_t* mBase = nullptr;
    uint32_t mLength = 0;
    uint32_t mPosition = 0;
    bool mEnd = true;
    std::shared_ptr<TFileMapData> mView;  // keeps the pack mapped while open
};
