/*
 * Takes a whole folder listing up front and hands it out one entry per call, so changes made to
 * the folder between calls do not show.
 */
#include "core/files/DirIterator.h"

#include <string>

#include "core/files/FileSystem.h"
#include "host/system/FileSystem.h"

void TDirIterator::Open(const char* path)
{
    mEntries.clear();
    mNext = 0;
    if (!path)
        return;
    std::vector<TFolderEntry> entries;
    if (!HostFiles().ListFolder(path, entries))
        return;
    for (const TFolderEntry& entry : entries)
        if (entry.name != "." && entry.name != "..")
            mEntries.push_back({TString(entry.name.c_str()), entry.isFolder});
}

bool TDirIterator::Next(TString& name, bool* isFolder)
{
    while (mNext < mEntries.size()) {
        const Entry& entry = mEntries[mNext++];
        if (!isFolder && entry.isFolder)
            continue;
        name = entry.name;
        if (isFolder)
            *isFolder = entry.isFolder;
        return true;
    }
    // Dropping the list and resetting the index makes further calls return false until the next
    // Open.
    mEntries.clear();
    mNext = 0;
    return false;
}
