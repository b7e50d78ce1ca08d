#pragma once

#include "host/system/FileSystem.h"

// The host's files as the framework uses them: every call goes to the file
// system the source names at that moment, and an open or a mapping refused
// because the path is not a regular file (a FIFO or a folder where a
// player's file belongs) leaves a line in the log, since the caller takes it
// for a file that is missing.
class TLoggedFileSystem : public IFileSystem {
public:
    explicit TLoggedFileSystem(IFileSystem& (*source)()) : mSource(source) {}

    std::unique_ptr<IHostFile> Open(const std::string& path, const char* mode) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
    bool Access(const std::string& path, EAccessMode mode) override;
    bool MakeFolder(const std::string& path) override;
    bool IsFolder(const std::string& path) override;
    bool ListFolder(const std::string& path, std::vector<TFolderEntry>& entries) override;
    std::string FullPath(const std::string& path) override;
    std::string ResolvePath(const std::string& path) override;
    std::unique_ptr<IHostMapping> MapFile(const std::string& path) override;

private:
    IFileSystem& (*mSource)();
};
