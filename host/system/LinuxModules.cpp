/*
 * Maps Windows-style module names to shared objects for the dynamic loader. Load runs a name
 * through SharedObjectPath before opening it, and the handle it returns is what GetExport and Free
 * expect.
 */
#include "host/system/LinuxModules.h"

#include <dlfcn.h>

#include "host/system/PathCase.h"

TLinuxModules::TLinuxModules(std::string moduleFolder) : mModuleFolder(std::move(moduleFolder))
{
    if (!mModuleFolder.empty() && mModuleFolder.back() != '/')
        mModuleFolder += '/';
}

std::string TLinuxModules::SharedObjectPath(const std::string& path) const
{
    std::string result = NormalizeSeparators(path);
    // With the module folder "/opt/app/", "Sound.DLL" becomes "/opt/app/Sound.so"; "lib/Sound.DLL"
    // keeps its own folder.
    if (result.find('/') == std::string::npos)
        result = mModuleFolder + result;
    const std::string dll = ".dll";
    if (result.size() >= dll.size() && EqualsIgnoringCase(result.substr(result.size() - dll.size()), dll)) {
        result.replace(result.size() - dll.size(), dll.size(), ".so");
    }
    // Matched last, because the file on disk carries the ".so" name.
    return ResolvePathCase(result);
}

void* TLinuxModules::Load(const std::string& path)
{
    if (path.empty())
        return nullptr;
    std::string file = SharedObjectPath(path);
    // A path with a "/" is never searched for on the library path.
    if (file.find('/') == std::string::npos)
        file = "./" + file;
    // RTLD_NOW makes an unresolved function fail the load here, not at its first call.
    return dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* TLinuxModules::GetExport(void* module, const char* name)
{
    if (!module || !name)
        return nullptr;
    return dlsym(module, name);
}

void TLinuxModules::Free(void* module)
{
    if (module)
        dlclose(module);
}
