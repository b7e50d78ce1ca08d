/*
 * Wraps another file system by asking mSource for it anew on each call, so none is stored here and
 * a host swapped in between calls is picked up. Open and MapFile add one step: on an empty result
 * errno decides whether a line is logged, and the result goes back unchanged.
 */
#include "core/files/LoggedFileSystem.h"

#include <cerrno>

#include "core/base/Log.h"

namespace {

// Keeps the reason of the refusal for the caller.
void LogIfNotRegular(const std::string& path)
{
    // Taken before the log is written, since that may itself change errno.
    const int error = errno;
    // A file that is simply missing gives ENOENT and so logs nothing; only these two errors count
    // as something other than a regular file.
    if (error == EISDIR || error == ENXIO)
        TraceLog("\"%s\" is not a regular file; it was not opened", path.c_str());
    errno = error;
}

}  // namespace

std::unique_ptr<IHostFile> TLoggedFileSystem::Open(const std::string& path, const char* mode)
{
    std::unique_ptr<IHostFile> file = mSource().Open(path, mode);
    if (!file)
        LogIfNotRegular(path);
    return file;
}

std::unique_ptr<IHostMapping> TLoggedFileSystem::MapFile(const std::string& path)
{
    std::unique_ptr<IHostMapping> mapping = mSource().MapFile(path);
    if (!mapping)
        LogIfNotRegular(path);
    return mapping;
}

bool TLoggedFileSystem::Rename(const std::string& from, const std::string& to) { return mSource().Rename(from, to); }

bool TLoggedFileSystem::Remove(const std::string& path) { return mSource().Remove(path); }

bool TLoggedFileSystem::Access(const std::string& path, EAccessMode mode) { return mSource().Access(path, mode); }

bool TLoggedFileSystem::MakeFolder(const std::string& path) { return mSource().MakeFolder(path); }

bool TLoggedFileSystem::IsFolder(const std::string& path) { return mSource().IsFolder(path); }

bool TLoggedFileSystem::ListFolder(const std::string& path, std::vector<TFolderEntry>& entries)
{
    return mSource().ListFolder(path, entries);
}

std::string TLoggedFileSystem::FullPath(const std::string& path) { return mSource().FullPath(path); }

std::string TLoggedFileSystem::ResolvePath(const std::string& path) { return mSource().ResolvePath(path); }
