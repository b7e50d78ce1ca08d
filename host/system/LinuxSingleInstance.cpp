#include "host/system/LinuxSingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// File names hold no "/" and stay well inside the system's name limit.
std::string LockFileName(const std::string& name)
{
    std::string safe = name.empty() ? "_" : name;
    for (char& c : safe) {
        if (c == '/' || c == '\\' || c == '\0')
            c = '_';
    }
    const size_t kMaxName = 200;
    if (safe.size() > kMaxName)
        safe = safe.substr(safe.size() - kMaxName);
    return safe + ".lock";
}

}  // namespace

TLinuxSingleInstance::TLinuxSingleInstance(std::string folder) : mFolder(std::move(folder))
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

std::string TLinuxSingleInstance::LockPath(const std::string& name) const { return mFolder + LockFileName(name); }

EInstanceResult TLinuxSingleInstance::TryAcquire(const std::string& name)
{
    if (mHeld.count(name))
        return EInstanceResult::AlreadyRunning;
    int fd = open(LockPath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return EInstanceResult::Failed;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        close(fd);
        return error == EWOULDBLOCK ? EInstanceResult::AlreadyRunning : EInstanceResult::Failed;
    }
    mHeld[name] = fd;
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
