/*
 * Carries out file operations with POSIX calls. Most paths first go through Resolve, which applies
 * NormalizeSeparators and then ResolvePathCase, and only the result reaches the system. Open and
 * MapFile share OpenAndReport to get a descriptor, then turn it into an object that the caller
 * owns. Failures come back as null or false, and several methods set or keep errno as the reason,
 * so a call added before their return must not disturb it.
 */
#include "host/system/LinuxFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "host/system/FileAtName.h"
#include "host/system/LinuxFile.h"
#include "host/system/PathCase.h"

namespace {

// Owns one mapped region and unmaps it when destroyed, so a pointer from Data is good only while
// the object lives. It must be built on a mapping that succeeded.
class TLinuxMapping : public IHostMapping {
public:
    TLinuxMapping(void* data, size_t size) : mData(data), mSize(size) {}
    ~TLinuxMapping() override { munmap(mData, mSize); }
    const uint8_t* Data() const override { return static_cast<const uint8_t*>(mData); }
    size_t Size() const override { return mSize; }

private:
    void* mData;
    size_t mSize;
};

// What a mode string turns into. stdioMode always holds a "b", because TLinuxFile does the newline
// translation and the stream must not.
struct TModeFlags {
    const char* stdioMode;
    int openFlags;
    bool truncate;
    bool text;
    bool writable;
};

// "r", "w", "a" and "r+" alone are text, as the Windows run time's default
// is; a trailing "x" (after "w" only, as C11 has it) makes the file new.
bool ParseMode(const char* mode, TModeFlags& flags)
{
    if (!mode)
        return false;
    std::string text(mode);
    const bool exclusive = text.size() >= 2 && text[0] == 'w' && text.back() == 'x';
    if (exclusive)
        text.pop_back();
    // The "x" and the "+" are taken out first, so that a letter and at most one of "b" or "t"
    // remain. "r+b" becomes "rb" with update set, and "wbx" becomes "wb" with exclusive set; "rb+"
    // keeps three characters and is refused.
    const bool update = text.size() >= 2 && text[0] == 'r' && text[1] == '+';
    if (update)
        text.erase(1, 1);
    if (text.empty() || text.size() > 2)
        return false;
    if (text.size() == 2 && text[1] != 'b' && text[1] != 't')
        return false;
    const bool textMode = text.size() == 1 || text[1] == 't';
    switch (text[0]) {
    case 'r':
        flags = update ? TModeFlags{"r+b", O_RDWR, false, textMode, true}
                       : TModeFlags{"rb", O_RDONLY, false, textMode, false};
        return true;
    case 'w':
        // O_EXCL with O_CREAT fails on any entry at the name, a link
        // included.
        flags = {"wb", O_WRONLY | O_CREAT | (exclusive ? O_EXCL : 0), !exclusive, textMode, true};
        return true;
    case 'a':
        flags = {"ab", O_WRONLY | O_CREAT | O_APPEND, false, textMode, true};
        return true;
    default:
        return false;
    }
}

std::string Resolve(const std::string& path) { return ResolvePathCase(NormalizeSeparators(path)); }

// The regular file at the path, told to the report under the caller's name
// for it when something else was found there.
int OpenAndReport(const std::string& path, int flags)
{
    TFoundAtName found;
    const int fd = OpenRegularFile(Resolve(path), flags, &found);
    ReportFoundAtName(path, found);
    return fd;
}

}  // namespace

std::unique_ptr<IHostFile> TLinuxFileSystem::Open(const std::string& path, const char* mode)
{
    TModeFlags flags;
    if (!ParseMode(mode, flags)) {
        errno = EINVAL;
        return nullptr;
    }
    if (path.empty()) {
        errno = ENOENT;
        return nullptr;
    }
    int fd = OpenAndReport(path, flags.openFlags);
    if (fd < 0)
        return nullptr;
    FILE* file = nullptr;
    // Truncated only once it is known to be a regular file.
    if (!flags.truncate || ftruncate(fd, 0) == 0)
        file = fdopen(fd, flags.stdioMode);
    if (!file) {
        // close can change errno, so the reason is carried across it. The descriptor still belongs
        // to this method here; once fdopen works, the stream owns it and closes it.
        int error = errno;
        close(fd);
        errno = error;
        return nullptr;
    }
    return std::make_unique<TLinuxFile>(file, flags.text, flags.writable);
}

bool TLinuxFileSystem::Rename(const std::string& from, const std::string& to)
{
    // rename replaces an existing file at the new name in one step. It does not copy, so a move to
    // another file system fails.
    return rename(Resolve(from).c_str(), Resolve(to).c_str()) == 0;
}

// unlink takes away a name and does not remove folders; a file that is still open keeps its data
// until it is closed.
bool TLinuxFileSystem::Remove(const std::string& path) { return unlink(Resolve(path).c_str()) == 0; }

bool TLinuxFileSystem::ClearName(const std::string& path)
{
    TFoundAtName found;
    const bool cleared = ClearFileName(Resolve(path), &found);
    ReportFoundAtName(path, found);
    return cleared;
}

bool TLinuxFileSystem::Access(const std::string& path, EAccessMode mode)
{
    int how = F_OK;
    if (mode & ACCESS_READ)
        how |= R_OK;
    if (mode & ACCESS_WRITE)
        how |= W_OK;
    if (access(Resolve(path).c_str(), how) == 0)
        return true;
    // ELOOP means that links at the path lead in a circle or form too long a chain, so no file was
    // reached.
    if (errno == ELOOP)
        ReportFoundAtName(path, {EFoundAtName::NotRegularFile, std::string()});
    return false;
}

bool TLinuxFileSystem::MakeFolder(const std::string& path)
{
    std::string resolved = Resolve(path);
    std::error_code error;
    std::filesystem::create_directories(resolved, error);
    // The folder itself is looked at, since create_directories also returns false for one that
    // already exists. The check may change errno, so it is set afterwards from the saved error.
    if (IsFolder(resolved))
        return true;
    errno = error ? error.value() : ENOTDIR;
    return false;
}

bool TLinuxFileSystem::MakeLink(const std::string& path, const std::string& target)
{
    // The target is stored in the link as given, without Resolve; the system reads a relative one
    // from the link's own folder.
    return symlink(target.c_str(), Resolve(path).c_str()) == 0;
}

bool TLinuxFileSystem::IsFolder(const std::string& path)
{
    struct stat info;
    // stat follows links, so a link to a folder counts as a folder.
    return stat(Resolve(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool TLinuxFileSystem::ListFolder(const std::string& path, std::vector<TFolderEntry>& entries)
{
    entries.clear();
    std::string folder = Resolve(path);
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return false;
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        // Some file systems give no type, and a link's type does not tell what it leads to, so
        // stat decides. A link that leads nowhere is listed as not a folder.
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat info;
            isFolder = stat((folder + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        }
        entries.push_back({name, isFolder});
    }
    closedir(dir);
    // readdir promises no order. Sorting by byte value makes the list repeatable, with capital
    // letters before small ones.
    std::sort(entries.begin(), entries.end(),
              [](const TFolderEntry& a, const TFolderEntry& b) { return a.name < b.name; });
    return true;
}

std::string TLinuxFileSystem::FullPath(const std::string& path)
{
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(NormalizeSeparators(path), error);
    if (error || path.empty())
        return "";
    // This works on the text alone, so the path need not exist and links are not followed:
    // "/a/./b/../c/" becomes "/a/c/", and then "/a/c". The size check keeps a lone "/".
    std::string result = absolute.lexically_normal().string();
    if (result.size() > 1 && result.back() == '/')
        result.pop_back();
    return result;
}

std::string TLinuxFileSystem::ResolvePath(const std::string& path) { return Resolve(path); }

std::unique_ptr<IHostMapping> TLinuxFileSystem::MapFile(const std::string& path)
{
    int fd = OpenAndReport(path, O_RDONLY);
    if (fd < 0)
        return nullptr;
    struct stat info;
    void* data = MAP_FAILED;
    int error = 0;
    if (fstat(fd, &info) != 0) {
        error = errno;
    } else if (info.st_size == 0) {
        // mmap refuses a length of 0, so an empty file is turned down here with the same error.
        error = EINVAL;
    } else {
        data = mmap(nullptr, info.st_size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (data == MAP_FAILED)
            error = errno;
    }
    // The mapping stays in place after its descriptor is closed. The error was saved earlier
    // because close can change errno.
    close(fd);
    if (data == MAP_FAILED) {
        errno = error;
        return nullptr;
    }
    return std::make_unique<TLinuxMapping>(data, static_cast<size_t>(info.st_size));
}
