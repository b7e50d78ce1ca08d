/*
 * Keeps the state of a process in plain members, so a test can move its working folder or end it
 * without touching the real one. Folder changes are checked against the disk before they are
 * remembered.
 */
#include "host/system/FakeProcess.h"

#include <sys/stat.h>

#include <cerrno>

#include "host/system/LinuxProcess.h"
#include "host/system/PathCase.h"

TFakeProcess::TFakeProcess() : mModuleFileName("/program/tarnwick"), mCurrentDirectory("/") {}

std::string TFakeProcess::GetModuleFolder()
{
    size_t slash = mModuleFileName.rfind('/');
    // The slash is kept: "/program/tarnwick" gives "/program/".
    return slash == std::string::npos ? "./" : mModuleFileName.substr(0, slash + 1);
}

// Succeeds for folders that exist on disk, as the real call does; relative
// paths are taken from the current (fake) folder.
bool TFakeProcess::SetCurrentDirectory(const std::string& path)
{
    if (mChangeDirectoryFails || path.empty()) {
        errno = ENOENT;
        return false;
    }
    std::string target = NormalizeSeparators(path);
    // From "/work", "data" becomes "/work/data"; the root already ends in a slash and gets no
    // second one.
    if (target[0] != '/')
        target = mCurrentDirectory + (mCurrentDirectory.back() == '/' ? "" : "/") + target;
    target = ResolvePathCase(target);
    struct stat info;
    if (stat(target.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        errno = ENOENT;
        return false;
    }
    // The size test keeps the root itself as "/".
    while (target.size() > 1 && target.back() == '/')
        target.pop_back();
    mCurrentDirectory = target;
    return true;
}

void TFakeProcess::ExitProcess(int code)
{
    // Stored before the throw, so ExitCode still tells it once the exception is caught.
    mExitCode = code;
    throw TProcessExit{code};
}

int TFakeProcess::GetSystemMetrics(int index)
{
    auto fixed = mMetrics.find(index);
    if (fixed != mMetrics.end())
        return fixed->second;
    return mSource ? mSource(index) : DefaultSystemMetric(index);
}
