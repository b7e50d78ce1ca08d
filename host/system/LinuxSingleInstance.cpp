#include "host/system/LinuxSingleInstance.h"

#include "host/system/FileAtName.h"
#include "host/system/Folders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <ctime>
#include <optional>
#include <string>

namespace {

constexpr char kCallName[] = "instance.call";
constexpr uint32_t kCallPollMs = 10;

void SleepMs(uint32_t milliseconds)
{
    timespec delay{time_t(milliseconds / 1000), long(milliseconds % 1000) * 1000000L};
    while (nanosleep(&delay, &delay) != 0 && errno == EINTR) {
    }
}

std::string RealFolder(const std::string& folder)
{
    char real[PATH_MAX];
    return !folder.empty() && realpath(folder.c_str(), real) ? real : "";
}

// The folder at the path is the one open at the descriptor.
bool IsHeldFolder(const std::string& folder, int fd)
{
    struct stat atPath, held;
    return stat(folder.c_str(), &atPath) == 0 && fstat(fd, &held) == 0 && atPath.st_dev == held.st_dev &&
           atPath.st_ino == held.st_ino;
}

// The folder at the path, opened and locked: -1 otherwise (errno
// EWOULDBLOCK while another process holds it).
int LockFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) == 0)
        return fd;
    const int error = errno;
    close(fd);
    errno = error;
    return -1;
}

// A call file as callers make it: a file of one name. Anything else at the
// call's name was put there by someone else.
bool IsCallFile(const struct stat& info) { return S_ISREG(info.st_mode) && info.st_nlink == 1; }

// One call file: its inode, and its change time, as a file made after it was
// removed may get the same inode.
struct TCallId {
    dev_t device;
    ino_t inode;
    timespec changed;
};

bool NamesCall(const std::string& call, const TCallId& id)
{
    struct stat info;
    return lstat(call.c_str(), &info) == 0 && info.st_dev == id.device && info.st_ino == id.inode &&
           info.st_ctim.tv_sec == id.changed.tv_sec && info.st_ctim.tv_nsec == id.changed.tv_nsec;
}

// Made new at the name, never through what stands there: nothing (errno
// EEXIST) while anything is at the name.
std::optional<TCallId> MakeCall(const std::string& call)
{
    const int fd = open(call.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return std::nullopt;
    struct stat info;
    const bool known = fstat(fd, &info) == 0;
    close(fd);
    if (!known)
        return std::nullopt;
    return TCallId{info.st_dev, info.st_ino, info.st_ctim};
}

// A call its holder never took, before a crash, or one copied along with the
// folder, is for no one now. Anything else at the call's name waits for the
// first look for calls, which clears it once the log can tell of it.
void ClearStaleCall(const std::string& folder)
{
    const std::string call = TLinuxSingleInstance::CallPath(folder);
    struct stat info;
    if (!call.empty() && lstat(call.c_str(), &info) == 0 && IsCallFile(info))
        unlink(call.c_str());
}

}  // namespace

TLinuxSingleInstance::TLinuxSingleInstance(uint32_t answerMs) : mAnswerMs(answerMs) {}

TLinuxSingleInstance::~TLinuxSingleInstance()
{
    for (const THeld& held : mHeld)
        close(held.fd);
}

TLinuxSingleInstance::THeld* TLinuxSingleInstance::Find(const std::string& folder)
{
    for (THeld& held : mHeld)
        if (held.path == folder)
            return &held;
    for (THeld& held : mHeld)
        if (IsHeldFolder(folder, held.fd))
            return &held;
    return nullptr;
}

std::string TLinuxSingleInstance::CallPath(const std::string& folder)
{
    const std::string real = RealFolder(folder);
    if (real.empty())
        return "";
    return real + (real.back() == '/' ? "" : "/") + kCallName;
}

EInstanceResult TLinuxSingleInstance::TryAcquire(const std::string& folder)
{
    std::lock_guard<std::mutex> hold(mLock);
    if (folder.empty() || !FindOrMakeFolder(folder, true))
        return EInstanceResult::Failed;
    const std::string real = RealFolder(folder);
    if (real.empty())
        return EInstanceResult::Failed;
    if (Find(real))
        return EInstanceResult::AlreadyRunning;
    const int fd = LockFolder(real);
    if (fd < 0)
        return errno == EWOULDBLOCK ? EInstanceResult::AlreadyRunning : EInstanceResult::Failed;
    mHeld.push_back({folder, fd});
    ClearStaleCall(real);
    return EInstanceResult::Acquired;
}

void TLinuxSingleInstance::Release(const std::string& folder)
{
    std::lock_guard<std::mutex> hold(mLock);
    THeld* held = Find(folder);
    if (!held)
        return;
    close(held->fd);
    mHeld.erase(mHeld.begin() + (held - mHeld.data()));
}

EClaimCheck TLinuxSingleInstance::CheckClaim(const std::string& folder)
{
    std::lock_guard<std::mutex> hold(mLock);
    THeld* held = Find(folder);
    if (!held) {
        errno = ENOLCK;
        return EClaimCheck::Unreachable;
    }
    struct stat atPath;
    if (stat(folder.c_str(), &atPath) != 0)
        return EClaimCheck::Unreachable;
    if (!S_ISDIR(atPath.st_mode)) {
        errno = ENOTDIR;
        return EClaimCheck::Unreachable;
    }
    if (IsHeldFolder(folder, held->fd))
        return EClaimCheck::Kept;
    const int fd = LockFolder(folder);
    if (fd < 0)
        return errno == EWOULDBLOCK ? EClaimCheck::HeldElsewhere : EClaimCheck::Unreachable;
    close(held->fd);
    held->fd = fd;
    ClearStaleCall(folder);
    return EClaimCheck::Moved;
}

std::string TLinuxSingleInstance::HeldFolderPath(const std::string& folder)
{
    std::lock_guard<std::mutex> hold(mLock);
    const THeld* held = Find(folder);
    if (!held)
        return "";
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(held->fd);
    const ssize_t length = readlink(link.c_str(), path, sizeof path - 1);
    if (length <= 0)
        return "";
    // A removed folder's name is told with " (deleted)" behind it: only a
    // name that still leads to the folder is its own.
    const std::string found(path, size_t(length));
    return IsHeldFolder(found, held->fd) ? found : "";
}

bool TLinuxSingleInstance::CallHolder(const std::string& folder)
{
    const std::string call = CallPath(folder);
    if (call.empty())
        return false;
    // While something stands at the name (another caller's call, or what the
    // holder clears at its next look) this call waits its turn.
    std::optional<TCallId> placed;
    for (uint32_t waited = 0;; waited += kCallPollMs) {
        if (!placed) {
            placed = MakeCall(call);
            if (!placed && errno != EEXIST)
                return false;
        } else if (!NamesCall(call, *placed)) {
            return true;
        }
        if (waited >= mAnswerMs)
            break;
        SleepMs(kCallPollMs);
    }
    // Withdrawn, so that it does not bring the holder forward some time
    // later; gone already, the holder took it at the last moment.
    return placed && !(NamesCall(call, *placed) && unlink(call.c_str()) == 0);
}

bool TLinuxSingleInstance::TakeCall(const std::string& folder)
{
    std::string call;
    TFoundAtName found;
    {
        std::lock_guard<std::mutex> hold(mLock);
        // A folder put in the held one's place is not this process's to
        // clear until the claim has moved to it.
        const THeld* held = Find(folder);
        if (!held || !IsHeldFolder(folder, held->fd))
            return false;
        call = CallPath(folder);
        struct stat info;
        if (lstat(call.c_str(), &info) != 0)
            return false;
        if (IsCallFile(info))
            return unlink(call.c_str()) == 0;
        // It would keep every caller waiting: cleared for the next one.
        ClearFileName(call, &found);
    }
    // Told once the claims are let go: the log that hears it may write into
    // the claimed folder, which asks them first.
    ReportFoundAtName(call, found);
    return false;
}
