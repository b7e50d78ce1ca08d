#pragma once

#include <cstddef>
#include <vector>

#include "core/base/String.h"

// Lists one folder, entry by entry, without "." and "..".
class TDirIterator {
public:
    // Starts a listing (ending one in progress); null only ends it. A folder
    // that cannot be listed gives an ended listing.
    void Open(const char* path);

    // Delivers the next entry; without isFolder, folders are stepped over.
    bool Next(TString& name, bool* isFolder = nullptr);

private:
    struct Entry {
        TString name;
        bool isFolder;
    };
    std::vector<Entry> mEntries;
    size_t mNext = 0;
};
