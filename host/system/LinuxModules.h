#pragma once
#include "host/system/Modules.h"

// Shared objects through dlopen, found as the interface describes.
class TLinuxModules : public IModules {
public:
    // moduleFolder: the program's folder, where names without a folder are
    // looked up.
    explicit TLinuxModules(std::string moduleFolder);

    void* Load(const std::string& path) override;
    void* GetExport(void* module, const char* name) override;
    void Free(void* module) override;

    // The file that stands for a module name: ".dll" becomes ".so", a name
    // without a folder is put in the module folder.
    std::string SharedObjectPath(const std::string& path) const;

private:
    std::string mModuleFolder;
};
