/*
 * Resolves virtual names to locations, which are disk paths or the "@" and "&" texts of pack
 * members and memory blocks. InitFileSystem loads the exclusion list and then scans the folders
 * into the name map under lower-cased keys; ResolvePath looks there first and works out a location
 * from the prefix only when the map has none. SetDataFolders has to come before both, since an
 * unset folder is not scanned and its unmapped names resolve to nothing.
 */
#include "core/files/VirtualFiles.h"

#include <sys/stat.h>

#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/files/DirIterator.h"
#include "core/files/File.h"
#include "core/files/FileNameMap.h"
#include "core/files/FileSystem.h"
#include "core/files/PackFiles.h"
#include "host/system/FileSystem.h"

namespace {

// The list file is read whole only below this size.
constexpr uint32_t kExclusionListLimit = 100000;

struct DataFolders {
    TString user, common, desktop;
};

DataFolders gFolders;

std::mutex gExclusionMutex;
std::set<TString> gExcluded;

bool StartsWith(const TString& text, const char* prefix)
{
    return std::strncmp(text.CStr(), prefix, std::strlen(prefix)) == 0;
}

// A name of one of the data folders and the folder it names; null when the
// name has no such prefix.
const TString* DataFolderOf(const TString& lowerName, int& prefixLength)
{
    static const struct {
        const char* prefix;
        TString DataFolders::*folder;
    } kPrefixes[] = {
        {"user:", &DataFolders::user},
        {"common:", &DataFolders::common},
        {"desktop:", &DataFolders::desktop},
    };
    for (const auto& entry : kPrefixes) {
        if (StartsWith(lowerName, entry.prefix)) {
            prefixLength = static_cast<int>(std::strlen(entry.prefix));
            return &(gFolders.*entry.folder);
        }
    }
    return nullptr;
}

bool IsDiskLocation(const TString& location) { return location.CharAt(0) != '@' && location.CharAt(0) != '&'; }

bool CanReadAndWrite(const TString& path) { return HostFiles().Access(path.CStr(), ACCESS_READ_WRITE); }

TString RealPath(const TString& path) { return TString(HostFiles().ResolvePath(path.CStr()).c_str()); }

// The key of a folder's own entries below the root of a scan.
TString RelativePart(TString folder, TString prefix)
{
    if (prefix.Length() > 0)
        return TString();
    folder.MakeLower();
    // "assets/gfx" becomes "gfx/", because the asset root is not part of a plain name, while
    // "data" becomes "data/".
    TString relative = StartsWith(folder, "assets") ? folder.Substring(7) : folder;
    if (relative.Length() > 0)
        relative += '/';
    return relative;
}

// A folder by its device and inode: one look-up, where its real path would
// read every link along a path that can be deep.
using TFolderId = std::pair<dev_t, ino_t>;

// Folders reached twice (through links) are scanned once.
void ScanTree(const TString& folder, const TString& keyPrefix, std::set<TFolderId>& visited)
{
    struct stat info;
    // Without this check a link back to a parent folder would recurse without end. If stat fails,
    // the folder is scanned anyway and is not recorded.
    if (stat(RealPath(folder).CStr(), &info) == 0 && !visited.insert({info.st_dev, info.st_ino}).second)
        return;

    TDirIterator listing;
    listing.Open(folder.CStr());
    TString entry;
    bool isFolder = false;
    TFileNameMap& map = GetFileNameMap();
    while (listing.Next(entry, &isFolder)) {
        const TString key = keyPrefix + LowerCased(entry);
        // A folder's key has no final slash here, so the list entry "gfx/old" leaves out
        // everything below that folder.
        if (IsExcluded(key))
            continue;
        const TString path = folder + "/" + entry;
        if (!isFolder)
            map.Set(key, path);
        else if (LowerCased(entry) != TString(".svn"))
            ScanTree(path, key + "/", visited);
    }
}

}  // namespace

void SetDataFolders(const TString& user, const TString& common, const TString& desktop)
{
    gFolders = {user, common, desktop};
}

TString GetUserDataFolder() { return gFolders.user; }

TString GetCommonDataFolder() { return gFolders.common; }

TString GetDesktopFolder() { return gFolders.desktop; }

TString ResolvePath(TString name, bool mustExist)
{
    // The map and the prefix tests use the lower-cased name; disk paths are built from the
    // original spelling, since the host may tell upper and lower case apart.
    const TString lower = LowerCased(name);
    int prefixLength = 0;
    const TString* dataFolder = DataFolderOf(lower, prefixLength);

    TString location;
    // Assets, pack members and memory blocks found here are returned without a look at the disk,
    // even with mustExist.
    if (GetFileNameMap().Find(lower, location)) {
        // A data-folder name may have been resolved only for writing, or the
        // file deleted since: an existence test must look at the disk.
        if (mustExist && dataFolder && IsDiskLocation(location) && !HostFiles().Access(location.CStr(), ACCESS_READ))
            return TString();
        return location;
    }

    if (StartsWith(lower, "::")) {
        const TString path = name.Substring(2);
        // Read access is required even without mustExist, and the result is not entered in the
        // map.
        if (!HostFiles().Access(path.CStr(), ACCESS_READ))
            return TString();
        return RealPath(path);
    }

    if (mustExist && IsExcluded(lower))
        return TString();

    if (dataFolder) {
        // Without its folder the name would land in the root of the disk.
        if (dataFolder->Length() == 0)
            return TString();
        // With the user folder "/home/p", "user:Save/a.txt" loses its 5 prefix characters and is
        // joined to "/home/p/Save/a.txt".
        location = RealPath(*dataFolder + "/" + name.Substring(prefixLength));
        if (mustExist && !CanReadAndWrite(location))
            return TString();
        // From here on LookupFileName can list the name too, although the file may not have been
        // written yet.
        GetFileNameMap().Set(lower, location);
        return location;
    }

    // Tried only after the full name was not found in the map. The remaining plain name can come
    // only from the map, so an unregistered one still gives an empty result although mustExist is
    // false here.
    if (StartsWith(lower, "assets/") || StartsWith(lower, "assets\\"))
        return ResolvePath(name.Substring(7), false);
    return TString();
}

bool FileExists(const TString& name) { return ResolvePath(name, true).Length() > 0; }

bool DeleteUserFile(const TString& name)
{
    const TString location = ResolvePath(name, true);
    if (location.Length() == 0 || location.CharAt(0) == '@')
        return false;
    if (location.CharAt(0) == '&') {
        EraseFileName(name);
        return true;
    }
    const TString lower = LowerCased(name);
    // Asset files have disk locations too, so the prefix of the name has to tell them apart. A
    // ".." could lead out of the data folder.
    if (!(StartsWith(lower, "user:") || StartsWith(lower, "common:")) || lower.Find("..") >= 0)
        return false;
    if (!HostFiles().Remove(location.CStr()))
        return false;
    // Erased only after the removal succeeded, so a file that could not be deleted can still be
    // found.
    EraseFileName(name);
    return true;
}

bool LookupFileName(TString prefix, TString& name, bool deep) { return GetFileNameMap().NextUnder(prefix, name, deep); }

int EraseFileName(const TString& name) { return GetFileNameMap().Erase(name); }

bool ParseExclusionList(const TString& text, bool add)
{
    static const char kSeparators[] = " \t\n\r";
    bool reset = false;
    std::lock_guard<std::mutex> lock(gExclusionMutex);
    const char* p = text.CStr();
    while (*p) {
        p += std::strspn(p, kSeparators);
        const size_t n = std::strcspn(p, kSeparators);
        // Reached when only separators were left, such as a final newline.
        if (n == 0)
            break;
        const TString token = LowerCased(TString(p, static_cast<int>(n)));
        p += n;
        if (token == TString("-*")) {
            // Names from earlier calls are dropped as well. When adding, "a -* b" leaves only b in
            // the set.
            gExcluded.clear();
            reset = true;
        } else if (add) {
            gExcluded.insert(token);
        } else {
            gExcluded.erase(token);
        }
    }
    return reset;
}

bool IsExcluded(const TString& name)
{
    const TString key = LowerCased(name);
    std::lock_guard<std::mutex> lock(gExclusionMutex);
    // Matches the whole key: an entry "gfx" does not match "gfx/a.png" here, which is left out
    // only because the scan never enters that folder.
    return gExcluded.count(key) > 0;
}

void ClearExclusionList()
{
    std::lock_guard<std::mutex> lock(gExclusionMutex);
    gExcluded.clear();
}

void ScanFolder(TString folder, TString prefix)
{
    // Packs are mounted from the top of an asset tree only: their members
    // take names of the asset tree, which data folders must not override.
    if (prefix.Length() == 0)
        MountPacks(folder, GetFileNameMap());
    // A prefix of "." gives bare keys: scanning "data" under "." enters "a.txt", where an empty
    // prefix would enter "data/a.txt". Being non-empty, it also mounts no packs.
    TString keyPrefix = prefix == TString(".") ? TString() : LowerCased(prefix);
    keyPrefix += RelativePart(folder, prefix);
    std::set<TFolderId> visited;
    // Runs after the packs are mounted, so a loose file takes over the name of a pack member.
    ScanTree(folder, keyPrefix, visited);
}

void InitFileSystem(bool brinkwatchList, bool activeX)
{
    TFile list;
    // The list has to be in place before the scans, because ScanTree tests it while entering
    // names; a file excluded later stays in the map.
    if (list.Open(brinkwatchList ? "::brinkwatch.txt" : "::final.txt", kReadBinary)) {
        const uint32_t length = list.Length();
        // An empty list, one at or above the limit, or one read short is ignored as a whole.
        if (length > 0 && length < kExclusionListLimit) {
            std::vector<char> text(length);
            if (list.Read(text.data(), length) == length)
                ParseExclusionList(TString(text.data(), static_cast<int>(length)), true);
        }
        list.Close();
    }

    ScanFolder("assets", "");
    if (activeX)
        return;
    if (gFolders.user.Length() > 0)
        ScanFolder(gFolders.user, "user:");
    if (gFolders.common.Length() > 0)
        ScanFolder(gFolders.common, "common:");
}
