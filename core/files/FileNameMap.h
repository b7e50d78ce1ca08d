#pragma once

#include <cstddef>
#include <map>
#include <mutex>

#include "core/base/String.h"

// Virtual file names (lower-cased keys) to locations: a disk path, a pack
// member "@index:offset,size" or a memory block "&address,length". Locked,
// since worker threads open files too; results are copies.
class TFileNameMap {
public:
    void Set(const TString& name, const TString& location);
    bool Find(const TString& name, TString& location) const;
    int Erase(const TString& name);
    void Clear();
    size_t Size() const;

    // The next name after `name` (after `prefix` when name is empty) that
    // begins with prefix; unless deep, names in sub-folders below the prefix
    // are stepped over.
    bool NextUnder(const TString& prefix, TString& name, bool deep) const;

private:
    mutable std::mutex mMutex;
    std::map<TString, TString> mEntries;
};

// The process-wide map that every virtual name goes through.
TFileNameMap& GetFileNameMap();

TString LowerCased(TString text);
