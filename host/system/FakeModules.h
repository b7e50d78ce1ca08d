#pragma once
#include <map>
#include <string>
#include <vector>

#include "host/system/Modules.h"

// In-process modules registered by file name ("qzlocale.dll" exporting
// "qzCollate"). Load matches the last component of the path, without regard
// to case, so any folder finds them.
class TFakeModules : public IModules {
public:
    using TExports = std::map<std::string, void*>;

    void* Load(const std::string& path) override;
    void* GetExport(void* module, const char* name) override;
    void Free(void* module) override;

    void Register(const std::string& fileName, TExports exports);
    void Unregister(const std::string& fileName);

    // Calls so far, and modules loaded and not freed.
    int LoadCount() const { return mLoadCount; }
    int FreeCount() const { return mFreeCount; }
    int OpenCount() const;
    // The paths Load was asked for, in order.
    const std::vector<std::string>& LoadedPaths() const { return mPaths; }

private:
    struct TModule {
        TExports exports;
        int references = 0;
    };
    std::map<std::string, TModule> mModules;  // by lower-case file name
    std::vector<std::string> mPaths;
    int mLoadCount = 0;
    int mFreeCount = 0;
};
