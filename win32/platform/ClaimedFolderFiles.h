#pragma once
// The host's files as the framework reaches them while the platform runs:
// every write into the claimed data folder (a file opened to write, append
// or update, renamed, removed, cleared away, a folder or a link made) asks the claim
// first, and fails as the host's own calls fail (errno set) when this copy
// may not write there. Everything else goes through unchanged.

#include "host/system/FileSystem.h"
#include "win32/platform/DataFolderClaim.h"

class TClaimedFolderFiles : public IFileSystem {
public:
    TClaimedFolderFiles(IFileSystem& files, TDataFolderClaim& claim) : mFiles(files), mClaim(claim) {}

    std::unique_ptr<IHostFile> Open(const std::string& path, const char* mode) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
    bool ClearName(const std::string& path) override;
    bool Access(const std::string& path, EAccessMode mode) override { return mFiles.Access(path, mode); }
    bool MakeFolder(const std::string& path) override;
    bool MakeLink(const std::string& path, const std::string& target) override;
    bool IsFolder(const std::string& path) override { return mFiles.IsFolder(path); }
    bool ListFolder(const std::string& path, std::vector<TFolderEntry>& entries) override
    {
        return mFiles.ListFolder(path, entries);
    }
    std::string FullPath(const std::string& path) override { return mFiles.FullPath(path); }
    std::string ResolvePath(const std::string& path) override { return mFiles.ResolvePath(path); }
    std::unique_ptr<IHostMapping> MapFile(const std::string& path) override { return mFiles.MapFile(path); }

private:
    // True when this copy may write at the path.
    bool MayWriteAt(const std::string& path);

    IFileSystem& mFiles;
    TDataFolderClaim& mClaim;
};
