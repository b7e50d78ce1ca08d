#pragma once
#include <string>
#include <vector>

#include "host/system/FileAtName.h"

// What the host reported finding at the names it clears or writes, as a
// test hears it: the path, what stood there and where it was moved.
struct THeard {
    std::string path;
    EFoundAtName what;
    std::string movedTo;
    bool operator==(const THeard&) const = default;
};

// The reports heard since the last call of ListenAtNames, which starts
// afresh and takes the host's reports.
extern std::vector<THeard> gHeard;
void ListenAtNames();
