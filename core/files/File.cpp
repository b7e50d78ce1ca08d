#include "core/files/File.h"

#include "core/files/DiskFileData.h"
#include "core/files/FileSystem.h"
#include "core/files/FlatFileMap.h"
#include "core/files/MemoryFile.h"
#include "core/files/VirtualFiles.h"
#include "host/system/FileSystem.h"

namespace {

bool IsInsideFolder(const TString& path, const TString& folder)
{
    const int n = folder.Length();
    return n > 0 && path.Length() > n && path.Substring(0, n) == folder && path.CharAt(n) == '/';
}

// Makes the folders of path in the user or the common data folder, outer
// first, that data folder itself too with the folders it lies in (the
// common one, and the special folder that holds it, are made by the first
// file written into them). Paths elsewhere are left alone: their folders
// must exist.
void MakeDataFolders(const TString& path)
{
    TString base = GetUserDataFolder();
    if (!IsInsideFolder(path, base)) {
        base = GetCommonDataFolder();
        if (!IsInsideFolder(path, base))
            return;
    }
    TString folder = base;
    TString rest = path.Substring(base.Length() + 1);
    for (;;) {
        if (!HostFiles().Access(folder.CStr(), ACCESS_READ_WRITE))
            HostFiles().MakeFolder(folder.CStr());
        const int slash = rest.FindChar('/');
        if (slash < 0)
            return;
        folder = folder + "/" + rest.Substring(0, slash);
        rest = rest.Substring(slash + 1);
    }
}

}  // namespace

TFile::TFile() = default;

TFile::~TFile() = default;

bool TFile::Open(TString name, int mode)
{
    Close();
    if (mode < kReadBinary || mode > kAppendText)
        mode = kReadText;

    const TString location = ResolvePath(name, mode < kWriteBinary);
    if (location.Length() == 0)
        return false;

    std::unique_ptr<TFileData> data;
    if (location.CharAt(0) == '@') {
        data = std::make_unique<TFlatFileMap>();
    } else if (location.CharAt(0) == '&') {
        data = std::make_unique<TMemoryFile>();
    } else {
        if (mode >= kWriteBinary)
            MakeDataFolders(location);
        data = std::make_unique<TDiskFileData>();
    }
    if (!data->Open(location, mode))
        return false;
    mData = std::move(data);
    return true;
}

void TFile::Close() { mData.reset(); }

void TFile::Seek(int32_t offset, int origin)
{
    if (mData)
        mData->Seek(offset, origin);
}

uint32_t TFile::Length() { return mData ? mData->Length() : 0; }

int32_t TFile::Tell() { return mData ? static_cast<int32_t>(mData->Tell()) : -1; }

uint32_t TFile::Read(void* buffer, uint32_t count) { return mData ? mData->Read(buffer, count) : 0; }

uint32_t TFile::Write(const void* buffer, uint32_t count) { return mData ? mData->Write(buffer, count) : 0; }

void TFile::Unget()
{
    if (mData)
        mData->Unget();
}

bool TFile::IsEof() { return mData ? mData->IsEof() : true; }
