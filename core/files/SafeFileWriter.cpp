#include "core/files/SafeFileWriter.h"

#include "core/files/FileSystem.h"
#include "core/base/Log.h"
#include "host/system/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <string>

bool WriteFileReplacing(const TString& path, const std::vector<uint8_t>& bytes)
{
    IFileSystem& files = HostFiles();
    const std::string target = path.CStr();
    const std::string temporary = target + ".tmp";
    const size_t slash = target.rfind('/');
    if (slash != std::string::npos && slash > 0 && !files.IsFolder(target.substr(0, slash)))
        files.MakeFolder(target.substr(0, slash));

    // The first failing step's errno is the cause: the steps after it (the
    // close, the removal, the log line) may change errno on their way.
    int error = 0;
    auto failed = [&error] {
        if (error == 0)
            error = errno != 0 ? errno : EIO;
    };
    // Whatever is at the temporary name (a file left by a crash, a link
    // planted to make the game write elsewhere, a folder) is cleared away
    // first, so that it never blocks the save: removing a link removes the
    // link alone. The file is then made new, and the open fails rather than
    // follow anything put there since.
    errno = 0;
    std::unique_ptr<IHostFile> file = files.ClearName(temporary) ? files.Open(temporary, "wbx") : nullptr;
    if (!file)
        failed();
    errno = 0;
    if (file && !(file->Write(bytes.data(), bytes.size()) == bytes.size() && file->Flush() && file->Sync()))
        failed();
    errno = 0;
    if (file && !file->Close())
        failed();
    errno = 0;
    if (error == 0 && !files.Rename(temporary, target))
        failed();
    if (error == 0)
        return true;
    if (file)
        files.Remove(temporary);
    TraceLog("Could not write \"%s\" (%s); the old file is kept", target.c_str(), std::strerror(error));
    errno = error;
    return false;
}
