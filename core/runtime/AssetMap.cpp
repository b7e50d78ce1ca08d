#include "core/runtime/AssetMap.h"

#include "core/base/Log.h"
#include "core/files/VirtualFiles.h"
#include "core/graphics/Model.h"
#include "core/runtime/AssetManager.h"
#include "core/sound/Sound.h"

namespace {

constexpr const char* kStandardExtensions[] = {".xml", ".anm", ".jpg", ".jp2", ".png",
                                               ".spx", ".ogg", ".mesh", ".lua"};

std::shared_ptr<TAsset> CastToSound(TAsset* asset)
{
    if (!asset || !asset->IsKindOf(TSound::ClassId()))
        return nullptr;
    return asset->weak_from_this().lock();
}

TString NameAsKey(const TString& given, const TString&)
{
    return given;
}

// The group after "group=" in the parameters, 0 without one.
int SoundGroup(const TString& parameters)
{
    int at = parameters.Find("group=");
    return at >= 0 ? parameters.Substring(at + 6).ToInt() : 0;
}

std::map<TString, TAssetMap::TKind> BuiltInKinds()
{
    std::map<TString, TAssetMap::TKind> kinds;
    TAssetMap::TKind texture{
        [](TAsset* asset) -> std::shared_ptr<TAsset> { return TTexture::CastFrom(asset); },
        [](const TString& given, const TString& parameters) {
            return TTexture::MakeAssetKey(given + parameters, false, false, false);
        },
        [](const TString& resolved) -> std::shared_ptr<TAsset> { return TTexture::Get(resolved, 0); }};
    for (const char* extension : {"jpg", "png", "jp2"})
        kinds[extension] = texture;
    TAssetMap::TKind sound{
        CastToSound,
        [](const TString& given, const TString& parameters) {
            return TString::Format("%s;%d;%d", given.CStr(), 0, SoundGroup(parameters));
        },
        [](const TString& resolved) -> std::shared_ptr<TAsset> { return TSound::Get(resolved, true, -1); }};
    kinds["ogg"] = kinds["spx"] = sound;
    kinds["mesh"] = TAssetMap::TKind{[](TAsset* asset) -> std::shared_ptr<TAsset> { return TModel::CastFrom(asset); },
                                     NameAsKey, [](const TString& resolved) {
                                         return std::shared_ptr<TAsset>(TModel::Get(resolved));
                                     }};
    return kinds;
}

std::map<TString, TAssetMap::TKind>& Kinds()
{
    static std::map<TString, TAssetMap::TKind> kinds = BuiltInKinds();
    return kinds;
}

}  // namespace

void TAssetMap::RegisterKind(const TString& extension, TKind kind)
{
    Kinds()[extension] = std::move(kind);
}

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
                TraceLog("TAssetMap::AddAsset: Failed to find asset %s with any standard extension "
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
        TraceLog("TAssetMap::AddAsset: Error loading %s", resolved.CStr());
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

TTexturePtr TAssetMap::GetTexture(TString name)
{
    if (std::shared_ptr<TAsset> asset = Entry(name))
        return TTexture::CastFrom(asset.get());
    TraceLog("Texture asset not found: %s (auto load set to %s)", name.CStr(), autoLoad ? "true" : "false");
    return nullptr;
}

TTexturePtr TAssetMap::GetAnimatedTexture(TString name)
{
    if (std::shared_ptr<TAsset> asset = Entry(name)) {
        auto animated = Kinds().find("anm");
        if (animated == Kinds().end() || !animated->second.cast || !animated->second.cast(asset.get()))
            return nullptr;
        return TTexture::CastFrom(asset.get());
    }
    TraceLog("Animated texture asset not found: %s (auto load set to %s)", name.CStr(), autoLoad ? "true" : "false");
    return nullptr;
}

std::shared_ptr<TSound> TAssetMap::GetSound(TString name)
{
    if (std::shared_ptr<TAsset> asset = Entry(name))
        return std::static_pointer_cast<TSound>(CastToSound(asset.get()));
    TraceLog("Sound asset not found: %s", name.CStr());
    return nullptr;
}
