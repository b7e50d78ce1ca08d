#include "host/system/FileAtName.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>

namespace {

constexpr int kAsideNames = 100;
// Far beyond any path the system takes.
constexpr size_t kLongestLinkText = 1 << 16;

// Atomic: files are opened from several threads, and the report is set once
// the framework first reaches its files.
std::atomic<void (*)(const std::string&, const TFoundAtName&)> gReport{nullptr};

void Tell(TFoundAtName* found, EFoundAtName what, const std::string& movedTo = std::string())
{
    if (found)
        *found = {what, movedTo};
}

bool CanWrite(int flags) { return (flags & O_ACCMODE) != O_RDONLY || (flags & O_CREAT) != 0; }

bool IsNotRegularError(int error) { return error == EISDIR || error == ENXIO || error == ELOOP; }

// A symbolic link at the name itself, not a loop further up the path.
bool IsLinkAt(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// The descriptor when it is a regular file, made to wait again; else it is
// closed and -1 returned, errno EISDIR for a folder and ENXIO for the rest.
int KeepIfRegular(int fd)
{
    struct stat info;
    int error = 0;
    if (fstat(fd, &info) != 0)
        error = errno;
    else if (S_ISDIR(info.st_mode))
        error = EISDIR;
    else if (!S_ISREG(info.st_mode))
        error = ENXIO;
    else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        error = errno;
    if (error == 0)
        return fd;
    close(fd);
    errno = error;
    return -1;
}

bool HasOtherNames(int fd)
{
    struct stat info;
    return fstat(fd, &info) == 0 && info.st_nlink > 1;
}

}  // namespace

int OpenRegularFile(const std::string& path, int flags, TFoundAtName* found, unsigned permissions)
{
    Tell(found, EFoundAtName::Nothing);
    const bool writes = CanWrite(flags);
    const int openFlags = flags | O_NONBLOCK | O_CLOEXEC | (writes ? O_NOFOLLOW : 0);
    int fd = open(path.c_str(), openFlags, permissions);
    if (fd >= 0)
        fd = KeepIfRegular(fd);
    bool link = fd < 0 && errno == ELOOP && writes && IsLinkAt(path);
    if (fd >= 0 && writes && HasOtherNames(fd)) {
        close(fd);
        fd = -1;
        link = true;
    }
    if (link) {
        if (unlink(path.c_str()) != 0) {
            const int error = errno;
            Tell(found, EFoundAtName::NotRegularFile);
            errno = error;
            return -1;
        }
        Tell(found, EFoundAtName::Link);
        // Made new: the open fails rather than follow anything put there since.
        fd = open(path.c_str(), openFlags | O_EXCL, permissions);
        if (fd >= 0)
            fd = KeepIfRegular(fd);
        if (found && fd >= 0)
            found->madeNew = true;
        return fd;
    }
    if (fd < 0 && IsNotRegularError(errno))
        Tell(found, EFoundAtName::NotRegularFile);
    return fd;
}

bool ClearFileName(const std::string& path, TFoundAtName* found)
{
    Tell(found, EFoundAtName::Nothing);
    struct stat info;
    if (lstat(path.c_str(), &info) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(info.st_mode)) {
        if (unlink(path.c_str()) != 0)
            return false;
        if (S_ISLNK(info.st_mode) || (S_ISREG(info.st_mode) && info.st_nlink > 1))
            Tell(found, EFoundAtName::Link);
        else if (!S_ISREG(info.st_mode))
            Tell(found, EFoundAtName::Removed);
        return true;
    }
    if (rmdir(path.c_str()) == 0) {
        Tell(found, EFoundAtName::Removed);
        return true;
    }
    if (errno != ENOTEMPTY && errno != EEXIST)
        return false;
    // What the folder holds may be anybody's: it is kept, out of the way.
    for (int n = 1; n <= kAsideNames; ++n) {
        const std::string aside = path + ".aside" + (n > 1 ? std::to_string(n) : std::string());
        struct stat taken;
        if (lstat(aside.c_str(), &taken) == 0)
            continue;
        if (std::rename(path.c_str(), aside.c_str()) != 0)
            return false;
        Tell(found, EFoundAtName::MovedAside, aside);
        return true;
    }
    errno = EEXIST;
    return false;
}

bool ReadLinkAt(const std::string& path, std::string& target)
{
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return false;
    // The size lstat gives may be 0 (some file systems) or stale: the text
    // is read into a buffer grown until it fits.
    std::string text(std::max<size_t>(size_t(info.st_size), 64) + 1, '\0');
    for (;;) {
        const ssize_t length = readlink(path.c_str(), text.data(), text.size());
        if (length < 0)
            return false;
        if (size_t(length) < text.size()) {
            text.resize(size_t(length));
            target = text;
            return true;
        }
        if (text.size() > kLongestLinkText)
            return false;
        text.resize(text.size() * 2);
    }
}

void SetFoundAtNameReport(void (*report)(const std::string& path, const TFoundAtName& found)) { gReport = report; }

void ReportFoundAtName(const std::string& path, const TFoundAtName& found)
{
    if (found.what == EFoundAtName::Nothing)
        return;
    const int error = errno;
    if (void (*report)(const std::string&, const TFoundAtName&) = gReport.load())
        report(path, found);
    errno = error;
}
