/*
 * Passes file operations on to the wrapped file system once the claim has agreed to the write. A
 * refusal ends the && chain before the host's files are touched.
 */
#include "win32/platform/ClaimedFolderFiles.h"

// The claim is looked at only for paths it covers, since that look can change its state and write
// to the log.
bool TClaimedFolderFiles::MayWriteAt(const std::string& path) { return !mClaim.Covers(path) || mClaim.MayWrite(); }

std::unique_ptr<IHostFile> TClaimedFolderFiles::Open(const std::string& path, const char* mode)
{
    if (OpensToWrite(mode) && !MayWriteAt(path))
        return nullptr;
    return mFiles.Open(path, mode);
}

bool TClaimedFolderFiles::Rename(const std::string& from, const std::string& to)
{
    return MayWriteAt(from) && MayWriteAt(to) && mFiles.Rename(from, to);
}

bool TClaimedFolderFiles::Remove(const std::string& path) { return MayWriteAt(path) && mFiles.Remove(path); }

bool TClaimedFolderFiles::ClearName(const std::string& path) { return MayWriteAt(path) && mFiles.ClearName(path); }

bool TClaimedFolderFiles::MakeFolder(const std::string& path) { return MayWriteAt(path) && mFiles.MakeFolder(path); }

bool TClaimedFolderFiles::MakeLink(const std::string& path, const std::string& target)
{
    return MayWriteAt(path) && mFiles.MakeLink(path, target);
}
