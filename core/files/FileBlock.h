#pragma once

#include <cstdint>

#include "core/files/FileData.h"

// File data read straight from a block of memory that the file does not own:
// the common part of memory files and pack members. Nothing written is kept.
class TFileBlock : public TFileData {
public:
    int Close() override;
    void Unget() override;
    // A position outside the block (also one before its start) becomes the
    // length.
    void Seek(int32_t offset, int origin) override;
    uint32_t Length() override { return mLength; }
    uint32_t Tell() override { return mPosition; }
    // In text mode every CR byte is dropped, so the count returned may be
    // below the bytes taken.
    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Write(const void* buffer, uint32_t count) override;
    // Set only once a read asked for more than was left; a seek or an unget
    // inside the block clears it.
    bool IsEof() override { return mEnd; }

protected:
    void Attach(const uint8_t* base, uint32_t length, int mode);

    // Reads the decimal digits at p into value and moves p behind them; false
    // without a digit or when the number passes limit.
    static bool ParseDecimal(const char*& p, uint64_t limit, uint64_t& value);
    // The same for the number behind the next separator at or after p.
    static bool ParseDecimalBehind(const char*& p, char separator, uint64_t limit, uint64_t& value);

private:
    const uint8_t* mBase = nullptr;
    uint32_t mLength = 0;
    uint32_t mPosition = 0;
    int mMode = 0;
    bool mEnd = true;
};
