/*
 * Takes a folder's contents into memory, writes them back, and describes a whole tree as text that
 * can be compared. The map that FolderFiles returns is what RestoreFolder takes, so a test can
 * take it once and restore before each case. Both work on the top level only, while FolderListing
 * goes down through subfolders.
 */
#include "tests/core/support/FolderFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/support/FileContents.h"

std::map<std::string, std::string> FolderFiles(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().filename().string()] = FileContents(entry.path().string());
    return files;
}

// Subfolders are deleted too, and as FolderFiles doesn't collect them, they don't come back.
void RestoreFolder(const std::string& folder, const std::map<std::string, std::string>& files)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
    for (const auto& [name, bytes] : files)
        std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
}

std::vector<std::string> FolderListing(const std::string& folder)
{
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = std::filesystem::relative(entry.path(), folder).string();
        // Links are tested first because is_directory follows them: a link to a folder would
        // otherwise be listed as a folder.
        if (entry.is_symlink())
            entries.push_back(name + " -> " + std::filesystem::read_symlink(entry.path()).string());
        else if (entry.is_directory())
            entries.push_back(name + "/");
        else
            entries.push_back(name + ": " + FileContents(entry.path().string()));
    }
    // Directory iteration has no fixed order, so two listings compare equal only once sorted.
    std::sort(entries.begin(), entries.end());
    return entries;
}
