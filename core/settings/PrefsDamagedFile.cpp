#include "core/settings/PrefsDamagedFile.h"

#include "core/base/Log.h"
#include "core/files/FileSystem.h"
#include "host/system/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <set>
#include <string>

namespace {

// Files kept beside one file at most, each under its own name.
constexpr int kMaxKeptFiles = 100;

constexpr int64_t kMaxFileSize = int64_t(1) << 30;

// The files this run found every keeping name taken for, so that a save they
// held back is told by its cause and not as a full disk.
std::set<std::string>& FilesWithoutKeepingName()
{
    static std::set<std::string> files;
    return files;
}

TString FreeKeepingName(const TString& location)
{
    for (int n = 1; n <= kMaxKeptFiles; ++n) {
        const TString name = n == 1 ? location + ".bad" : TString::Format("%s.bad%d", location.CStr(), n);
        if (!HostFiles().Access(name.CStr(), ACCESS_EXISTS))
            return name;
    }
    return TString();
}

}  // namespace

TFileReading ReadWholeFile(const TString& path, std::vector<uint8_t>& bytes)
{
    auto refused = [](int error) { return TFileReading{EFileReading::Refused, error != 0 ? error : EIO}; };
    errno = 0;
    std::unique_ptr<IHostFile> file = HostFiles().Open(path.CStr(), "rb");
    if (!file)
        return errno == ENOENT ? TFileReading{EFileReading::Missing, ENOENT} : refused(errno);
    const int64_t length = file->Length();
    if (length < 0)
        return refused(errno);
    if (length > kMaxFileSize)
        return {EFileReading::Oversized, 0};
    bytes.resize(size_t(length));
    errno = 0;
    // A file that ends sooner than it did when opened is taken as a failed
    // read: whatever changed it is not known to have left it damaged.
    if (file->Read(bytes.data(), bytes.size()) != bytes.size())
        return refused(errno);
    return {EFileReading::Whole, 0};
}

TString RefusalCause(int error)
{
    switch (error) {
    case EISDIR:
        return "it is a folder";
    case ENXIO:
    case ELOOP:
        return "it is not a regular file";
    default: {
        TString cause(std::strerror(error));
        cause.MakeLower();
        return cause;
    }
    }
}

TString UnusedKeepingName(const TString& location)
{
    const TString name = FreeKeepingName(location);
    if (name.Length() == 0)
        FilesWithoutKeepingName().insert(location.CStr());
    return name;
}

TString FileWithoutKeepingName()
{
    auto& files = FilesWithoutKeepingName();
    for (auto file = files.begin(); file != files.end();) {
        const TString location(file->c_str());
        if (FreeKeepingName(location).Length() == 0)
            return location;
        file = files.erase(file);  // room was made since
    }
    return TString();
}

TString MoveDamagedFileAside(const TString& location)
{
    const TString keptAs = UnusedKeepingName(location);
    if (keptAs.Length() == 0) {
        TraceLog("\"%s\" could not be used, and no name is left to keep it under", location.CStr());
        return TString();
    }
    if (!HostFiles().Rename(location.CStr(), keptAs.CStr())) {
        TraceLog("Could not move \"%s\" aside (%s)", location.CStr(), std::strerror(errno));
        return TString();
    }
    return keptAs;
}
