/*
 * Hands memory blocks to the file layer by way of text: the address and size are written into the
 * name map as decimals, and Open parses them back before attaching the block for reading.
 */
#include "core/files/MemoryFile.h"

#include <cstdint>

#include "core/files/FileNameMap.h"

void RegisterMemoryFile(TString name, const void* address, size_t length)
{
    // A length above UINT32_MAX drops the name as well, because Open parses lengths only up to
    // that value.
    if (!address || length > UINT32_MAX) {
        GetFileNameMap().Erase(name);
        return;
    }
    GetFileNameMap().Set(name,
                         TString::Format("&%lu,%lu", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(address)),
                                         static_cast<unsigned long>(length)));
}

bool TMemoryFile::Open(TString location, int mode)
{
    Close();
    if (mode >= kWriteBinary || location.CharAt(0) != '&')
        return false;
    const char* p = location.CStr() + 1;
    uint64_t address = 0, length = 0;
    if (!ParseDecimal(p, UINTPTR_MAX, address) || address == 0 || !ParseDecimalBehind(p, ',', UINT32_MAX, length))
        return false;
    Attach(reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(address)), static_cast<uint32_t>(length), mode);
    return true;
}
