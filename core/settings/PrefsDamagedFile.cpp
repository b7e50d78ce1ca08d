/*
 * Reads a stored file whole, sorts out what went wrong, and finds a place beside it for one that
 * must be kept. ReadWholeFile tells missing, refused and oversized files apart, and RefusalCause
 * puts a refused reading into words. A damaged file is kept either from its bytes, by
 * KeepDamagedBytes, or by a rename, in MoveDamagedFileAside; both take a new name from
 * UnusedKeepingName, which remembers, in a set shared for the run, the locations that had none
 * free. The keeping functions report failure as an empty name, with the cause in errno.
 */
#include "core/settings/PrefsDamagedFile.h"

#include "core/base/Log.h"
#include "core/files/FileSystem.h"
#include "core/files/SafeFileWriter.h"
#include "core/settings/StoredFileLink.h"
#include "host/system/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <set>
#include <string>

namespace {

constexpr int64_t kMaxFileSize = int64_t(1) << 30;

// The files this run found every keeping name taken for, so that a save they
// held back is told by its cause and not as a full disk.
std::set<std::string>& FilesWithoutKeepingName()
{
    static std::set<std::string> files;
    return files;
}

constexpr const char* kKeepingSuffix = ".bad";

TString FreeKeepingName(const TString& location) { return FreeNameBeside(location, kKeepingSuffix); }

// Whether the regular file at the name (no link) holds exactly the bytes.
bool HoldsBytes(const TString& name, const std::vector<uint8_t>& bytes)
{
    // A link is no match even when what it leads to holds the same bytes: those do not stand
    // beside the file and can change or go.
    if (!HostFiles().Access(name.CStr(), ACCESS_EXISTS) || HostFiles().IsFolder(name.CStr()) ||
        LinkTargetAt(name).Length() > 0)
        return false;
    std::unique_ptr<IHostFile> file = HostFiles().Open(name.CStr(), "rb");
    // Comparing lengths first spares reading a kept file that cannot match.
    if (!file || file->Length() != int64_t(bytes.size()))
        return false;
    std::vector<uint8_t> held(bytes.size());
    return file->Read(held.data(), held.size()) == held.size() && held == bytes;
}

}  // namespace

TString SystemCause(int error)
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

TString NameBeside(const TString& location, const char* suffix, int n)
{
    return n == 1 ? location + suffix : TString::Format("%s%s%d", location.CStr(), suffix, n);
}

TString FreeNameBeside(const TString& location, const char* suffix)
{
    for (int n = 1; n <= kMaxNamesBeside; ++n) {
        const TString name = NameBeside(location, suffix, n);
        // A link that leads nowhere takes the name too.
        if (!HostFiles().Access(name.CStr(), ACCESS_EXISTS) && LinkTargetAt(name).Length() == 0)
            return name;
    }
    return TString();
}

TFileReading ReadWholeFile(const TString& path, std::vector<uint8_t>& bytes)
{
    const TString linkTarget = LinkTargetAt(path);
    // A failed call that sets no errno is given as EIO, so a refused reading always carries a
    // cause.
    auto refused = [&](int error) { return TFileReading{EFileReading::Refused, error != 0 ? error : EIO, linkTarget}; };
    errno = 0;
    std::unique_ptr<IHostFile> file = HostFiles().Open(path.CStr(), "rb");
    // A link that leads nowhere can give ENOENT too; only its target tells it from a missing file.
    if (!file && errno == ENOENT && linkTarget.Length() == 0)
        return {EFileReading::Missing, ENOENT, TString()};
    if (!file)
        return refused(errno);
    const int64_t length = file->Length();
    if (length < 0)
        return refused(errno);
    if (length > kMaxFileSize)
        return {EFileReading::Oversized, 0, linkTarget};
    bytes.resize(size_t(length));
    // A short read may set no errno; cleared here, it is told as EIO and not as some older error.
    errno = 0;
    // A file that ends sooner than it did when opened is taken as a failed
    // read: whatever changed it is not known to have left it damaged.
    if (file->Read(bytes.data(), bytes.size()) != bytes.size())
        return refused(errno);
    return {EFileReading::Whole, 0, linkTarget};
}

TString RefusalCause(const TFileReading& reading)
{
    if (reading.linkTarget.Length() == 0)
        return SystemCause(reading.error);
    const TString link = "it is a link to \"" + reading.linkTarget + "\"";
    switch (reading.error) {
    case ENOENT:
    case ENOTDIR:
        return link + ", where there is no file";
    case EISDIR:
        return link + ", which is a folder";
    case ENXIO:
        return link + ", which is not a regular file";
    case ELOOP:
        return link + ", which leads round in a loop";
    default:
        return link + ", which cannot be read: " + SystemCause(reading.error);
    }
}

TString UnusedKeepingName(const TString& location)
{
    const TString name = FreeKeepingName(location);
    if (name.Length() == 0) {
        FilesWithoutKeepingName().insert(location.CStr());
        errno = EMLINK;
    }
    return name;
}

TString KeepDamagedBytes(const TString& location, const std::vector<uint8_t>& bytes)
{
    // The search does not stop at the first free name: with ".bad" deleted and the bytes held in
    // ".bad2", the answer is ".bad2" and no new ".bad" is written.
    for (int n = 1; n <= kMaxNamesBeside; ++n) {
        const TString name = NameBeside(location, kKeepingSuffix, n);
        if (HoldsBytes(name, bytes))
            return name;
    }
    const TString name = UnusedKeepingName(location);
    return name.Length() > 0 && WriteFileReplacing(name, bytes) ? name : TString();
}

TString FileWithoutKeepingName()
{
    auto& files = FilesWithoutKeepingName();
    // The erase is the step forward, as each pass either returns or drops its entry.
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
        errno = EMLINK;
        return TString();
    }
    if (!HostFiles().Rename(location.CStr(), keptAs.CStr())) {
        // Logging may change errno, so the rename's error is held and put back for the caller.
        const int error = errno;
        TraceLog("Could not move \"%s\" aside (%s)", location.CStr(), std::strerror(error));
        errno = error;
        return TString();
    }
    return keptAs;
}
