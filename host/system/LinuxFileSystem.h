/*
 * Declares the Linux backend of IFileSystem, which adds no fields, so it carries nothing from one
 * call to the next. Open and MapFile give the caller an object that owns its file or mapping and
 * does not refer back to this one.
 */
#pragma once
#include "host/system/FileSystem.h"

// Files on Linux: stdio with Windows text mode on top, opendir, mmap.
class TLinuxFileSystem : public IFileSystem {
public:
    // Null with errno EINVAL for an unknown mode, and ENOENT for an empty path.
    std::unique_ptr<IHostFile> Open(const std::string& path, const char* mode) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
    bool ClearName(const std::string& path) override;
    bool Access(const std::string& path, EAccessMode mode) override;
    bool MakeFolder(const std::string& path) override;
    bool MakeLink(const std::string& path, const std::string& target) override;
    bool IsFolder(const std::string& path) override;
    bool ListFolder(const std::string& path, std::vector<TFolderEntry>& entries) override;
    std::string FullPath(const std::string& path) override;
    std::string ResolvePath(const std::string& path) override;
    std::unique_ptr<IHostMapping> MapFile(const std::string& path) override;
};
