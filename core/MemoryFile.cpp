/*
 * Lets a block of memory be opened like a file. RegisterMemoryFile writes the block's address and
 * length as decimal text into the name map, and Open parses such a location back into mBase and
 * mLength, copying no bytes. Read and Seek then move mPosition within the block.
 */
#include "core/MemoryFile.h"

#include <cstdint>

#include "core/FileBlock.h"
#include "core/FileNameMap.h"

void RegisterMemoryFile(TString name, const void* address, size_t length)
{
    // Open parses the length with the same limit, so a longer block could not be opened; its name
    // is erased, even if registered before.
    if (!address || length > UINT32_MAX) {
        GetFileNameMap().Erase(name);
        return;
    }
    GetFileNameMap().Set(name, TString::Format("&%lu,%lu",
                                               static_cast<unsigned long>(reinterpret_cast<uintptr_t>(address)),
                                               static_cast<unsigned long>(length)));
}

bool TMemoryFile::Open(TString location, int mode)
{
    Close();
    mMode = mode;
    if (mode >= kWriteBinary || location.CharAt(0) != '&')
        return false;
    const char* p = location.CStr() + 1;
    uint64_t address = 0, length = 0;
    if (!ParseFileDecimal(p, UINTPTR_MAX, address) || address == 0)
        return false;
    const char* comma = std::strchr(p, ',');
    if (!comma)
        return false;
    p = comma + 1;
    if (!ParseFileDecimal(p, UINT32_MAX, length))
        return false;
    mBase = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(address));
    mLength = static_cast<uint32_t>(length);
    mPosition = 0;
    return true;
}

int TMemoryFile::Close()
{
    // With mBase null ReadFileBlock returns 0, and position and length both 0 make IsEof true.
    mBase = nullptr;
    mPosition = 0;
    mLength = 0;
    return 0;
}

void TMemoryFile::Unget()
{
    Seek(-1, kSeekCurrent);
}

void TMemoryFile::Seek(int32_t offset, int origin)
{
    SeekFileBlock(mLength, mPosition, offset, origin);
}

uint32_t TMemoryFile::Read(void* buffer, uint32_t count)
{
    return ReadFileBlock(mBase, mLength, mPosition, buffer, count, mMode == kReadText);
}

uint32_t TMemoryFile::Write(const void*, uint32_t)
{
    return 0;
}
