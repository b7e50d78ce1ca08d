#include "core/settings/StoredFileLink.h"

#include "core/base/Log.h"
#include "core/files/FileSystem.h"
#include "core/files/SafeFileWriter.h"
#include "core/settings/PrefsDamagedFile.h"
#include "host/system/FileAtName.h"
#include "host/system/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace {

constexpr const char* kLinkSuffix = ".link";

// The link's own text, "" when the location is no symbolic link.
std::string LinkText(const TString& location)
{
    std::string text;
    return ReadLinkAt(location.CStr(), text) ? text : std::string();
}

// The name a copy of the link is kept under: one kept by a save before
// that failed is taken again, so that failing saves leave one copy.
TString KeepingName(const TString& location, const std::string& text, bool& keptBefore)
{
    for (int n = 1; n <= kMaxNamesBeside; ++n) {
        const TString name = NameBeside(location, kLinkSuffix, n);
        keptBefore = LinkText(name) == text;
        if (keptBefore || (!HostFiles().Access(name.CStr(), ACCESS_EXISTS) && LinkText(name).empty()))
            return name;
    }
    return TString();
}

}  // namespace

TString LinkTargetAt(const TString& location)
{
    const std::string text = LinkText(location);
    if (text.empty() || text[0] == '/')
        return TString(text.c_str());
    const std::string path = location.CStr();
    const size_t slash = path.rfind('/');
    return TString((slash == std::string::npos ? text : path.substr(0, slash + 1) + text).c_str());
}

bool KeepLinkAside(const TString& location)
{
    const std::string text = LinkText(location);
    if (text.empty())
        return true;
    // A copy of the link, so that the name never lacks a file: the link
    // itself goes only when the new file is renamed over it.
    bool keptBefore = false;
    const TString keptAs = KeepingName(location, text, keptBefore);
    if (keptAs.Length() == 0 || (!keptBefore && !HostFiles().MakeLink(keptAs.CStr(), text))) {
        // Every name taken is told as too many links.
        const int error = keptAs.Length() == 0 ? EMLINK : errno;
        TraceLog("ERROR: \"%s\" is a link to \"%s\", which could not be kept beside it (%s); it is left in place",
                 location.CStr(), LinkTargetAt(location).CStr(),
                 keptAs.Length() == 0 ? "no name is left for it" : std::strerror(error));
        errno = error;
        return false;
    }
    TraceLog("\"%s\" is a link to \"%s\"; the link is kept as \"%s\", and what it leads to is left as it is",
             location.CStr(), LinkTargetAt(location).CStr(), keptAs.CStr());
    return true;
}

bool ReplaceStoredFile(const TString& location, const std::vector<uint8_t>& bytes)
{
    return KeepLinkAside(location) && WriteFileReplacing(location, bytes);
}
