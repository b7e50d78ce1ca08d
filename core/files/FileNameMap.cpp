/*
 * Keeps a locked, sorted map from names to locations, one instance of which GetFileNameMap shares
 * with the whole process. Set, Find and Erase lower the case of the name before they take the
 * lock, so names differing only in case meet the same entry. NextUnder keeps no state: the name it
 * delivers is the cursor for the next call, so the map may change during a walk.
 */
#include "core/files/FileNameMap.h"

#include <cstring>

namespace {

// A private copy, so that the map's records are never shared with strings
// held on other threads.
TString Detached(const TString& text) { return TString(text.CStr()); }

bool StartsWith(const TString& text, const TString& prefix)
{
    return std::strncmp(text.CStr(), prefix.CStr(), prefix.Length()) == 0;
}

}  // namespace

TString LowerCased(TString text)
{
    text.MakeLower();
    return text;
}

void TFileNameMap::Set(const TString& name, const TString& location)
{
    const TString key = LowerCased(Detached(name));
    std::lock_guard<std::mutex> lock(mMutex);
    mEntries[key] = Detached(location);
}

bool TFileNameMap::Find(const TString& name, TString& location) const
{
    const TString key = LowerCased(Detached(name));
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mEntries.find(key);
    if (it == mEntries.end())
        return false;
    location = Detached(it->second);
    return true;
}

int TFileNameMap::Erase(const TString& name)
{
    const TString key = LowerCased(Detached(name));
    std::lock_guard<std::mutex> lock(mMutex);
    return static_cast<int>(mEntries.erase(key));
}

void TFileNameMap::Clear()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mEntries.clear();
}

size_t TFileNameMap::Size() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mEntries.size();
}

bool TFileNameMap::NextUnder(const TString& prefixName, TString& name, bool deep) const
{
    const TString prefix = LowerCased(Detached(prefixName));
    std::lock_guard<std::mutex> lock(mMutex);
    // Looks strictly behind the cursor, so a name erased between two calls still leads to the next
    // one. The cursor is compared as given and should be a name delivered earlier, which is in
    // lower case.
    auto it = mEntries.upper_bound(name.Length() > 0 ? Detached(name) : prefix);
    for (; it != mEntries.end(); ++it) {
        const TString& key = it->first;
        // Relies on names with a common prefix lying side by side in the map's order.
        if (!StartsWith(key, prefix))
            return false;
        // Entries of sub-folders still hold a "/" behind the prefix and the
        // separator that follows it.
        if (!deep && key.Length() > prefix.Length() + 1 && std::strchr(key.CStr() + prefix.Length() + 1, '/'))
            continue;
        name = Detached(key);
        return true;
    }
    return false;
}

TFileNameMap& GetFileNameMap()
{
    static TFileNameMap map;
    return map;
}
