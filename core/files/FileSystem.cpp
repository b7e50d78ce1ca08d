/*
 * Chooses the host services that file access goes through and builds the data and desktop folder
 * paths on top of them. HostFiles and HostFolders look at the installed pointer on each call and
 * fall back to the default host, so a newly installed host serves the very next call.
 * GetUserDataPath and GetDesktopPath share one result scheme: 0 for success, -1 for failure,
 * otherwise the buffer size needed.
 */
#include "core/files/FileSystem.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "core/base/DefaultHost.h"
#include "core/base/Log.h"
#include "host/system/FileAtName.h"
#include "host/system/FileSystem.h"
#include "host/system/Folders.h"
#include "host/system/HostServices.h"

namespace {

IFileSystem* gFiles = nullptr;
IFolders* gFolders = nullptr;
TString gPublisher;

// HostFiles installs this as the host's report callback; each kind of find gets its own line, and
// Nothing leaves none.
void LogFoundAtName(const std::string& path, const TFoundAtName& found)
{
    switch (found.what) {
    case EFoundAtName::NotRegularFile:
        TraceLog("\"%s\" is not a regular file; it was not opened", path.c_str());
        break;
    case EFoundAtName::Link:
        TraceLog("\"%s\" was a link; the link alone was removed%s", path.c_str(),
                 found.madeNew ? " and the file made new" : "");
        break;
    case EFoundAtName::Removed:
        TraceLog("\"%s\" was not a regular file; it was removed to make the file", path.c_str());
        break;
    case EFoundAtName::MovedAside:
        TraceLog("\"%s\" was a folder; it was moved aside to \"%s\" to make the file", path.c_str(),
                 found.movedTo.c_str());
        break;
    case EFoundAtName::Nothing:
        break;
    }
}

// Copies as much of text as fits, always terminated.
void CopyBounded(const TString& text, char* out, size_t size)
{
    if (size == 0)
        return;
    // One byte is held back for the terminator: size 4 takes at most 3 characters.
    const size_t n = std::min(static_cast<size_t>(text.Length()), size - 1);
    std::memcpy(out, text.CStr(), n);
    out[n] = '\0';
}

bool EndsWithSeparator(const TString& path)
{
    const int n = path.Length();
    return n > 0 && (path.CharAt(n - 1) == '/' || path.CharAt(n - 1) == '\\');
}

}  // namespace

void SetFileSystemHost(IFileSystem* files, IFolders* folders)
{
    // Only the pointers are kept, so both services must outlive their use here.
    gFiles = files;
    gFolders = folders;
    SetLogFiles(files);
}

IFileSystem& HostFiles()
{
    // Set before the framework's first file, whichever file system serves it.
    [[maybe_unused]] static const bool reportSet = (SetFoundAtNameReport(LogFoundAtName), true);
    return gFiles ? *gFiles : *DefaultHost().files;
}

IFolders& HostFolders() { return gFolders ? *gFolders : *DefaultHost().folders; }

TString GetFullPath(const char* path)
{
    if (!path || !*path)
        return TString();
    return TString(HostFiles().FullPath(path).c_str());
}

void SetDataFolderPublisher(const TString& publisher)
{
    gPublisher = publisher;
    gPublisher.Replace("\\", "/", TString::AllOccurrences);
}

int GetUserDataPath(bool common, const char* name, char* out, size_t size)
{
    if (!name || !out)
        return -1;
    std::string special;
    // The shared folder is made by the first file written into it (most runs
    // write none), and so is the special folder it lies in: its place is the
    // same in every run, whether or not the folder is there yet.
    const bool found = common ? HostFolders().LocateSpecialFolder(ESpecialFolder::CommonData, special)
                              : HostFolders().GetSpecialFolder(ESpecialFolder::UserData, true, special);
    if (!found)
        return -1;

    TString base(special.c_str());
    if (base.Length() > 0 && !EndsWithSeparator(base))
        base += '/';
    TString publisher = gPublisher.Length() > 0 ? gPublisher : TString("Tessarine");
    // The join below adds its own slash, so a publisher "Studio/" gives up its final one, or the
    // path would hold two in a row.
    if (EndsWithSeparator(publisher))
        publisher = publisher.Substring(0, publisher.Length() - 1);

    // Base "/data/", publisher "Studio" and name "Game" give "/data/Studio/Game/", 18 characters,
    // so out needs 19 bytes.
    const TString full = base + publisher + "/" + TString(name) + "/";
    if (static_cast<size_t>(full.Length()) + 1 > size) {
        CopyBounded(base, out, size);
        return full.Length() + 1;
    }
    // Reached only once the path is known to fit, so a call with too small a buffer does not make
    // this folder.
    if (!common)
        HostFiles().MakeFolder(full.CStr());
    CopyBounded(full, out, size);
    return 0;
}

int GetDesktopPath(char* out, size_t size)
{
    if (!out)
        return -1;
    std::string desktop;
    if (!HostFolders().GetSpecialFolder(ESpecialFolder::Desktop, true, desktop))
        return -1;
    CopyBounded(TString(desktop.c_str()), out, size);
    // The text has been cut to fit even when a size is returned, so only 0 means that out holds
    // the whole path.
    return desktop.size() + 1 <= size ? 0 : static_cast<int>(desktop.size() + 1);
}
