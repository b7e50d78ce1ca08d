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
#include <ctime>

namespace {

constexpr char kLockName[] = "instance.lock";
constexpr char kCallName[] = "instance.call";
constexpr uint32_t kCallPollMs = 10;
// Each turn means a holder removed the file between this copy's open and its
// lock: a handful of copies ending at once cannot use them all up.
constexpr int kLockTurns = 16;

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

std::string FileInFolder(const std::string& folder, const char* name)
{
    const std::string real = RealFolder(folder);
    if (real.empty())
        return "";
    return real + (real.back() == '/' ? "" : "/") + name;
}

// True while the path names the open file itself, not a file made in its
// place after it was removed, nor a link put there.
bool PathNamesFile(const std::string& path, int fd)
{
    struct stat named, open;
    return lstat(path.c_str(), &named) == 0 && fstat(fd, &open) == 0 && named.st_dev == open.st_dev &&
           named.st_ino == open.st_ino;
}

// A file of the claim at its name, made when missing, never through a link:
// the open removes a link found there. The report hears of it.
int OpenClaimFile(const std::string& path, int flags)
{
    TFoundAtName found;
    // Only this user's copies can lock it.
    const int fd = OpenRegularFile(path, flags | O_CREAT, &found, 0600);
    ReportFoundAtName(path, found);
    return fd;
}

// The lock file. Whatever else is at its name and is not the lock (a folder,
// a FIFO, a socket) would leave the claim unmade, and a second copy running
// beside this one: it is cleared away and the lock made anew.
int OpenLock(const std::string& lock)
{
    int fd = OpenClaimFile(lock, O_RDWR);
    TFoundAtName found;
    if (fd < 0 && (errno == EISDIR || errno == ENXIO || errno == ELOOP) && ClearFileName(lock, &found)) {
        ReportFoundAtName(lock, found);
        fd = OpenClaimFile(lock, O_RDWR);
    }
    return fd;
}

// Removed while still locked, and only while it is still the file this
// process locked: a copy that locked it meanwhile is turned away by the check
// after its lock, and no other copy removes or makes the file in between.
void LetGo(const std::string& realFolder, int fd)
{
    const std::string lock = FileInFolder(realFolder, kLockName);
    if (!lock.empty() && PathNamesFile(lock, fd))
        unlink(lock.c_str());
    close(fd);
}

}  // namespace

TLinuxSingleInstance::TLinuxSingleInstance(uint32_t answerMs) : mAnswerMs(answerMs) {}

TLinuxSingleInstance::~TLinuxSingleInstance()
{
    for (const auto& [real, fd] : mHeld)
        LetGo(real, fd);
}

std::string TLinuxSingleInstance::LockPath(const std::string& folder) { return FileInFolder(folder, kLockName); }

std::string TLinuxSingleInstance::CallPath(const std::string& folder) { return FileInFolder(folder, kCallName); }

EInstanceResult TLinuxSingleInstance::TryAcquire(const std::string& folder)
{
    if (folder.empty() || !FindOrMakeFolder(folder, true))
        return EInstanceResult::Failed;
    const std::string real = RealFolder(folder);
    if (mHeld.count(real))
        return EInstanceResult::AlreadyRunning;
    const std::string lock = LockPath(real);
    for (int turn = 0; turn < kLockTurns; ++turn) {
        int fd = OpenLock(lock);
        if (fd < 0)
            return EInstanceResult::Failed;
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            int error = errno;
            close(fd);
            return error == EWOULDBLOCK ? EInstanceResult::AlreadyRunning : EInstanceResult::Failed;
        }
        // The holder before removes the file while it still holds it: a lock
        // taken on a removed file would let a copy that opens the name
        // afterwards, making a new file, run beside this one.
        if (PathNamesFile(lock, fd)) {
            mHeld[real] = fd;
            // A call its holder never took, before a crash, is for no one now.
            unlink(CallPath(real).c_str());
            return EInstanceResult::Acquired;
        }
        close(fd);
    }
    // Other copies held the file each time this one looked.
    return EInstanceResult::AlreadyRunning;
}

void TLinuxSingleInstance::Release(const std::string& folder)
{
    auto held = mHeld.find(RealFolder(folder));
    if (held == mHeld.end())
        return;
    LetGo(held->first, held->second);
    mHeld.erase(held);
}

bool TLinuxSingleInstance::CallHolder(const std::string& folder)
{
    const std::string call = CallPath(folder);
    int fd = call.empty() ? -1 : OpenClaimFile(call, O_WRONLY);
    if (fd < 0)
        return false;
    close(fd);
    for (uint32_t waited = 0; waited < mAnswerMs; waited += kCallPollMs) {
        SleepMs(kCallPollMs);
        if (access(call.c_str(), F_OK) != 0)
            return true;
    }
    // Withdrawn, so that it does not bring the holder forward some time
    // later; gone already, the holder took it at the last moment.
    return unlink(call.c_str()) != 0;
}

bool TLinuxSingleInstance::TakeCall(const std::string& folder)
{
    const std::string real = RealFolder(folder);
    return mHeld.count(real) && unlink(CallPath(real).c_str()) == 0;
}
