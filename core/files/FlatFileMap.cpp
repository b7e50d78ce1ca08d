/*
 * Opens a location such as "@2:4096,100" as the 100 bytes at offset 4096 of mounted pack 2. The
 * numbers are checked against the pack's mapped view before the block is attached, and the view is
 * held for as long as the block points into it.
 */
#include "core/files/FlatFileMap.h"

#include "core/files/FileMapData.h"
#include "core/base/Log.h"
#include "core/files/PackFiles.h"

TFlatFileMap::TFlatFileMap() = default;

TFlatFileMap::~TFlatFileMap() = default;

bool TFlatFileMap::Open(TString location, int mode)
{
    Close();
    if (mode >= kWriteBinary || location.CharAt(0) != '@')
        return false;

    const char* p = location.CStr() + 1;
    uint64_t index = 0;
    std::shared_ptr<TFileMapData> view;
    if (!ParseDecimal(p, INT32_MAX, index) || !GetMountedPack(static_cast<int>(index), view))
        return false;
    if (!view || !view->Data()) {
        TraceLog("error reading %s from flat file", location.CStr());
        return false;
    }

    // Both are 64 bits wide though limited to 32, so that their sum below cannot wrap.
    uint64_t offset = 0, length = 0;
    if (!ParseDecimalBehind(p, ':', UINT32_MAX, offset) || !ParseDecimalBehind(p, ',', UINT32_MAX, length))
        return false;
    // The pack may have changed since its directory was read.
    if (offset + length > view->Size()) {
        TraceLog("error reading %s from flat file", location.CStr());
        return false;
    }

    mView = std::move(view);
    Attach(mView->Data() + offset, static_cast<uint32_t>(length), mode);
    return true;
}

int TFlatFileMap::Close()
{
    mView.reset();
    return TFileBlock::Close();
}
