/*
 * Gives file access to one stretch of a mounted pack, named by a location of the form
 * "@index:offset,length". Open turns that text into a base pointer and a length inside the pack's
 * view; Read and Seek then work on these through the FileBlock helpers and share mPosition. The
 * end flag is kept apart from the position.
 */
#include "core/FlatFileMap.h"

#include <cstring>

#include "core/FileBlock.h"
#include "core/FileMapData.h"
#include "core/Log.h"
#include "core/PackFiles.h"

TFlatFileMap::TFlatFileMap() = default;

TFlatFileMap::~TFlatFileMap() = default;

bool TFlatFileMap::Open(TString location, int mode)
{
    // A refused Open thus leaves the handle closed, with nothing to read.
    Close();
    if (mode >= kWriteBinary || location.CharAt(0) != '@')
        return false;

    // "@2:100,50" names bytes 100 to 149 of pack 2.
    const char* p = location.CStr() + 1;
    uint64_t index = 0;
    std::shared_ptr<TFileMapData> view;
    if (!ParseFileDecimal(p, INT32_MAX, index) || !GetMountedPack(static_cast<int>(index), view))
        return false;
    if (!view || !view->Data()) {
        TraceLog("error reading %s from flat file", location.CStr());
        return false;
    }

    const char* colon = std::strchr(p, ':');
    if (!colon)
        return false;
    p = colon + 1;
    // Each is held to 32 bits, so their 64-bit sum cannot wrap before it is tested against the
    // view's size.
    uint64_t offset = 0, length = 0;
    if (!ParseFileDecimal(p, UINT32_MAX, offset))
        return false;
    const char* comma = std::strchr(p, ',');
    if (!comma)
        return false;
    p = comma + 1;
    if (!ParseFileDecimal(p, UINT32_MAX, length))
        return false;
    // The pack may have changed since its directory was read.
    if (offset + length > view->Size()) {
        TraceLog("error reading %s from flat file", location.CStr());
        return false;
    }

    mMode = mode;
    mView = std::move(view);
    mBase = mView->Data() + offset;
    mLength = static_cast<uint32_t>(length);
    mPosition = 0;
    mEnd = false;
    return true;
}

int TFlatFileMap::Close()
{
    mBase = nullptr;
    mLength = 0;
    mPosition = 0;
    mEnd = true;
    mView.reset();
    return 0;
}

void TFlatFileMap::Unget()
{
    Seek(-1, kSeekCurrent);
    mEnd = false;
}

void TFlatFileMap::Seek(int32_t offset, int origin)
{
    if (SeekFileBlock(mLength, mPosition, offset, origin))
        mEnd = false;
}

uint32_t TFlatFileMap::Read(void* buffer, uint32_t count)
{
    // With 10 bytes left, reading 10 leaves mEnd false; the next read of 1 sets it.
    if (count > mLength - mPosition)
        mEnd = true;
    return ReadFileBlock(mBase, mLength, mPosition, buffer, count, mMode == kReadText);
}

uint32_t TFlatFileMap::Write(const void*, uint32_t)
{
    return 0;
}
