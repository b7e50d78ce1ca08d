#include "host/system/LinuxSingleInstance.h"

#include "host/system/Folders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace {

constexpr uint32_t kCallPollMs = 10;

// File names hold no "/" and stay well inside the system's name limit.
std::string SafeFileName(const std::string& name)
{
    std::string safe = name.empty() ? "_" : name;
    for (char& c : safe) {
        if (c == '/' || c == '\\' || c == '\0')
            c = '_';
    }
    const size_t kMaxName = 200;
    if (safe.size() > kMaxName)
        safe = safe.substr(safe.size() - kMaxName);
    return safe;
}

void SleepMs(uint32_t milliseconds)
{
    timespec delay{time_t(milliseconds / 1000), long(milliseconds % 1000) * 1000000L};
    while (nanosleep(&delay, &delay) != 0 && errno == EINTR) {
    }
}

}  // namespace

TLinuxSingleInstance::TLinuxSingleInstance(std::string folder, uint32_t answerMs)
    : mFolder(std::move(folder)), mAnswerMs(answerMs)
{
    if (mFolder.empty()) {
        const char* runtime = getenv("XDG_RUNTIME_DIR");
        mFolder = (runtime && runtime[0] == '/') ? runtime : "/tmp";
    }
    if (mFolder.back() != '/')
        mFolder += '/';
}

TLinuxSingleInstance::~TLinuxSingleInstance()
{
    for (auto& [name, fd] : mHeld)
        close(fd);
}

std::string TLinuxSingleInstance::LockPath(const std::string& name) const
{
    return mFolder + SafeFileName(name) + ".lock";
}

std::string TLinuxSingleInstance::CallPath(const std::string& name) const
{
    return mFolder + SafeFileName(name) + ".call";
}

EInstanceResult TLinuxSingleInstance::TryAcquire(const std::string& name)
{
    if (mHeld.count(name))
        return EInstanceResult::AlreadyRunning;
    if (!FindOrMakeFolder(mFolder, true))
        return EInstanceResult::Failed;
    int fd = open(LockPath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return EInstanceResult::Failed;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        close(fd);
        return error == EWOULDBLOCK ? EInstanceResult::AlreadyRunning : EInstanceResult::Failed;
    }
    mHeld[name] = fd;
    // A call its holder never took, before a crash, is for no one now.
    unlink(CallPath(name).c_str());
    return EInstanceResult::Acquired;
}

void TLinuxSingleInstance::Release(const std::string& name)
{
    auto held = mHeld.find(name);
    if (held == mHeld.end())
        return;
    close(held->second);
    mHeld.erase(held);
}

bool TLinuxSingleInstance::CallHolder(const std::string& name)
{
    const std::string call = CallPath(name);
    int fd = open(call.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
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

bool TLinuxSingleInstance::TakeCall(const std::string& name)
{
    return mHeld.count(name) && unlink(CallPath(name).c_str()) == 0;
}
