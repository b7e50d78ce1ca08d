/*
 * Lists the files below a folder and answers questions about them by name. Load walks the folder
 * and Add stores each path twice: as spelled, for FilesEndingWith, and as a Key, for lookups that
 * overlook case, slash direction and a leading "./" or "assets/".
 */
#include "tools/contentcheck/AssetTree.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

bool TAssetTree::Load(const std::string& root, std::string& error)
{
    std::error_code failure;
    if (!std::filesystem::is_directory(root, failure)) {
        error = root + " is no folder";
        return false;
    }
    for (std::filesystem::recursive_directory_iterator it(root, failure), end; !failure && it != end;
         it.increment(failure)) {
        if (it->is_regular_file(failure))
            Add(std::filesystem::relative(it->path(), root, failure).generic_string());
    }
    if (failure) {
        error = "cannot list " + root + ": " + failure.message();
        return false;
    }
    return true;
}

void TAssetTree::Add(const std::string& path)
{
    paths.insert(path);
    keys.insert(Key(path));
}

// Each prefix is removed once, in this order, after slashes and case are evened out:
// ".\Assets\Art\A.PNG" becomes "art/a.png".
std::string TAssetTree::Key(const std::string& name)
{
    std::string key = name;
    std::replace(key.begin(), key.end(), '\\', '/');
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* prefix : {"./", "assets/"}) {
        if (key.rfind(prefix, 0) == 0)
            key.erase(0, std::char_traits<char>::length(prefix));
    }
    return key;
}

bool TAssetTree::HasFile(const std::string& name) const { return keys.count(Key(name)) != 0; }

bool TAssetTree::HasFolderWithFiles(const std::string& name) const
{
    std::string folder = Key(name);
    // The closing slash keeps "art" from matching "artwork/a.png". Keys are sorted, so if any
    // begins with "art/", the first one not below it does.
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    const auto first = keys.lower_bound(folder);
    return first != keys.end() && first->rfind(folder, 0) == 0;
}

std::vector<std::string> TAssetTree::FilesEndingWith(const std::string& suffix) const
{
    std::vector<std::string> found;
    for (const std::string& path : paths) {
        // The length test comes first because the subtraction would wrap around for a path shorter
        // than the suffix. Case counts here.
        if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
            found.push_back(path);
    }
    return found;
}
