#include "core/runtime/AssetMap.h"

#include "core/files/VirtualFiles.h"
#include "core/runtime/AssetManager.h"

namespace {

constexpr const char* kStandardExtensions[] = {".xml", ".anm", ".jpg", ".jp2", ".png", ".spx", ".ogg", ".mesh", ".lua"};

std::map<TString, TAssetMap::TKind>& Kinds()
{
    static std::map<TString, TAssetMap::TKind> kinds;
    return kinds;
}

}  // namespace

void TAssetMap::RegisterKind(const TString& extension, TKind kind) { Kinds()[extension] = std::move(kind); }

void TAssetMap::AddAsset(TString name, std::shared_ptr<TAsset> asset, bool quiet)
{
    name.Replace("\\", "/", TString::AllOccurrences);
    if (asset) {
        mAssets[name] = std::move(asset);
        return;
    }
    const TString given = name;
    TString parameters;
    if (int question = name.FindChar('?'); question >= 0) {
        parameters = name.Substring(question);
        name = name.Substring(0, question);
    }
    if (!FileExists(name)) {
        const char* found = nullptr;
        for (const char* extension : kStandardExtensions)
            if (FileExists(name + extension)) {
                found = extension;
                break;
            }
        if (!found) {
            if (!quiet)
                TAssetManager::LogOnce("TAssetMap::AddAsset: Failed to find asset %s with any standard extension "
                                       "(jpg/jp2/png/anm/xml/ogg/mesh)",
                                       given.CStr());
            return;
        }
        name += found;
    }
    const int dot = name.FindChar('.', TString::Backwards);
    const TString extension = dot >= 0 ? name.Substring(dot + 1) : TString();
    const TString resolved = name + parameters;

    auto kind = Kinds().find(extension);
    if (kind != Kinds().end() && kind->second.load && kind->second.cast) {
        const TString key = kind->second.makeKey(given, parameters);
        TAssetManager* manager = TAssetManager::GetInstance();
        std::shared_ptr<TAsset> loaded = manager ? kind->second.cast(manager->Find(key).get()) : nullptr;
        if (!loaded)
            loaded = kind->second.load(resolved);
        if (loaded) {
            if (manager)
                manager->Store(key, loaded);
            mAssets[given] = std::move(loaded);
            return;
        }
    }
    if (!quiet)
        TAssetManager::LogOnce("TAssetMap::AddAsset: Error loading %s", resolved.CStr());
}

void TAssetMap::AddAssets(const char* const* names)
{
    for (; names && *names; ++names)
        AddAsset(*names);
}

bool TAssetMap::HasAsset(TString name)
{
    name.Replace("\\", "/", TString::AllOccurrences);
    return mAssets[name] != nullptr;
}

std::shared_ptr<TAsset> TAssetMap::Entry(TString& name)
{
    name.Replace("\\", "/", TString::AllOccurrences);
    if (std::shared_ptr<TAsset> asset = mAssets[name])
        return asset;
    if (!autoLoad)
        return nullptr;
    AddAsset(name);
    return mAssets[name];
}

std::shared_ptr<TAsset> TAssetMap::CastToKind(const TString& extension, TAsset* asset)
{
    auto kind = Kinds().find(extension);
    if (kind == Kinds().end() || !kind->second.cast)
        return nullptr;
    return kind->second.cast(asset);
}
