/*
 * Finds the on-disk spelling of a path written in another case. ResolvePathCase walks the
 * components from left to right, and FindCaseVariant scans the folder resolved so far for each one
 * that is missing as written. Nothing is cached, so every call looks at the disk again.
 */
#include "host/system/PathCase.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace {

bool Exists(const std::string& path)
{
    // lstat does not follow links, so a dangling link still counts as existing.
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// Bytes outside A to Z, UTF-8 sequences included, pass unchanged whatever the locale.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// The first entry of the folder that equals the name without regard to case.
bool FindCaseVariant(const std::string& folder, const std::string& name, std::string& found)
{
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return false;
    std::vector<std::string> matches;
    while (dirent* entry = readdir(dir)) {
        if (EqualsIgnoringCase(entry->d_name, name))
            matches.push_back(entry->d_name);
    }
    closedir(dir);
    if (matches.empty())
        return false;
    // readdir gives no fixed order; taking the smallest makes the choice repeatable, "README"
    // before "Readme".
    found = *std::min_element(matches.begin(), matches.end());
    return true;
}

std::vector<std::string> SplitComponents(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        // Skips empty parts: "/a//b/" gives "a" and "b".
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

std::string NormalizeSeparators(const std::string& path)
{
    std::string result = path;
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    }
    return true;
}

std::string ResolvePathCase(const std::string& path)
{
    if (path.empty() || Exists(path))
        return path;

    const bool absolute = path[0] == '/';
    const bool trailingSlash = path.back() == '/';
    std::vector<std::string> parts = SplitComponents(path);

    std::string resolved = absolute ? "/" : "";
    // With "/data/Maps" on disk, "/Data/maps/new.txt" becomes "/data/Maps/new.txt": two parts are
    // matched, and the missing last one clears this flag and stays as written.
    bool matching = true;
    for (const std::string& part : parts) {
        std::string next = part;
        if (matching && part != "." && part != "..") {
            std::string folder = resolved;
            if (folder.size() > 1 && folder.back() == '/')
                folder.pop_back();
            if (!Exists(resolved + part)) {
                std::string variant;
                if (FindCaseVariant(folder, part, variant)) {
                    next = variant;
                } else {
                    matching = false;
                }
            }
        }
        resolved += next;
        resolved += '/';
    }
    // Each part added a "/"; the last is dropped unless the caller wrote one, and a lone "/"
    // stays.
    if (!trailingSlash && resolved.size() > 1)
        resolved.pop_back();
    return resolved;
}
