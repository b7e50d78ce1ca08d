/*
 * Imitates a module loader with a map from file name to exports. Load hands out the address of a
 * map entry, which GetExport and Free cast back; std::map keeps that address steady while others
 * are added, but Unregister ends it.
 */
#include "host/system/FakeModules.h"

#include <algorithm>

#include "host/system/PathCase.h"

namespace {

// "/game/QZLocale.DLL" gives "qzlocale.dll"; only ASCII letters are folded.
std::string ModuleKey(const std::string& path)
{
    std::string name = NormalizeSeparators(path);
    size_t slash = name.rfind('/');
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; });
    return name;
}

}  // namespace

void TFakeModules::Register(const std::string& fileName, TExports exports)
{
    // Registering a name again swaps its exports but keeps the reference count and the handles
    // already given out.
    mModules[ModuleKey(fileName)].exports = std::move(exports);
}

void TFakeModules::Unregister(const std::string& fileName) { mModules.erase(ModuleKey(fileName)); }

void* TFakeModules::Load(const std::string& path)
{
    // Counted and recorded before the look-up, so failed loads show up too.
    ++mLoadCount;
    mPaths.push_back(path);
    auto module = mModules.find(ModuleKey(path));
    if (module == mModules.end())
        return nullptr;
    ++module->second.references;
    return &module->second;
}

void* TFakeModules::GetExport(void* module, const char* name)
{
    if (!module || !name)
        return nullptr;
    auto& exports = static_cast<TModule*>(module)->exports;
    auto found = exports.find(name);
    return found == exports.end() ? nullptr : found->second;
}

void TFakeModules::Free(void* module)
{
    if (!module)
        return;
    ++mFreeCount;
    auto* loaded = static_cast<TModule*>(module);
    // An extra Free still raises mFreeCount, but cannot push the references below zero.
    if (loaded->references > 0)
        --loaded->references;
}

int TFakeModules::OpenCount() const
{
    int open = 0;
    for (const auto& [name, module] : mModules)
        open += module.references;
    return open;
}
