/*
 * Turns a path into its full form and holds the host's mapping of that file; Data and Size give
 * null and 0 while nothing is mapped.
 */
#include "core/files/FileMapData.h"

#include "core/files/FileSystem.h"
#include "host/system/FileSystem.h"

TFileMapData::TFileMapData() = default;

TFileMapData::~TFileMapData() = default;

bool TFileMapData::Open(TString path)
{
    // The earlier mapping goes first, so a failed Open leaves nothing mapped.
    Close();
    if (path.CharAt(0) == ':' && path.CharAt(1) == ':')
        path = path.Substring(2);
    const TString fullPath = GetFullPath(path.CStr());
    if (fullPath.Length() == 0)
        return false;
    mMapping = HostFiles().MapFile(fullPath.CStr());
    return mMapping != nullptr;
}

void TFileMapData::Close() { mMapping.reset(); }

const uint8_t* TFileMapData::Data() const { return mMapping ? mMapping->Data() : nullptr; }

size_t TFileMapData::Size() const { return mMapping ? mMapping->Size() : 0; }
