#include "core/settings/PrefsDamagedFile.h"

#include "core/base/Log.h"
#include "core/files/FileSystem.h"
#include "host/system/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// Files kept beside one file at most, each under its own name.
constexpr int kMaxKeptFiles = 100;

constexpr int64_t kMaxFileSize = int64_t(1) << 30;

}  // namespace

bool ReadWholeFile(const TString& path, std::vector<uint8_t>& bytes)
{
    std::unique_ptr<IHostFile> file = HostFiles().Open(path.CStr(), "rb");
    if (!file)
        return false;
    const int64_t length = file->Length();
    if (length < 0 || length > kMaxFileSize)
        return false;
    bytes.resize(size_t(length));
    return file->Read(bytes.data(), bytes.size()) == bytes.size();
}

TString UnusedKeepingName(const TString& location)
{
    for (int n = 1; n <= kMaxKeptFiles; ++n) {
        const TString name = n == 1 ? location + ".bad" : TString::Format("%s.bad%d", location.CStr(), n);
        if (!HostFiles().Access(name.CStr(), ACCESS_EXISTS))
            return name;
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
