// Textures as a kind of asset of the asset maps: the kind of picture files
// and the maps' texture getters.

#include "core/base/Log.h"
#include "core/graphics/Texture.h"
#include "core/runtime/AssetMap.h"

// Each extension is registered with the same three functions: a cast, a key maker and a loader.
void TTexture::RegisterAssetKind()
{
    const TAssetMap::TKind texture{[](TAsset* asset) -> std::shared_ptr<TAsset> { return CastFrom(asset); },
                                   [](const TString& given, const TString& parameters) {
                                       // The key carries no flag marks because the loader below
                                       // passes flags 0; a marked key would name a different
                                       // texture.
                                       return MakeAssetKey(given + parameters, false, false, false);
                                   },
                                   [](const TString& resolved) -> std::shared_ptr<TAsset> { return Get(resolved, 0); }};
    for (const char* extension : {"jpg", "png", "jp2"})
        TAssetMap::RegisterKind(extension, texture);
}

TTexturePtr TAssetMap::GetTexture(TString name)
{
    // The local pointer keeps the asset alive while CastFrom takes a share of it. An entry of
    // another kind gives an empty result without the log line below.
    if (std::shared_ptr<TAsset> asset = Entry(name))
        return TTexture::CastFrom(asset.get());
    TraceLog("Texture asset not found: %s (auto load set to %s)", name.CStr(), autoLoad ? "true" : "false");
    return nullptr;
}

TTexturePtr TAssetMap::GetAnimatedTexture(TString name)
{
    // The "anm" cast only gates the result: a plain picture under this name yields null.
    if (std::shared_ptr<TAsset> asset = Entry(name))
        return CastToKind("anm", asset.get()) ? TTexture::CastFrom(asset.get()) : nullptr;
    TraceLog("Animated texture asset not found: %s (auto load set to %s)", name.CStr(), autoLoad ? "true" : "false");
    return nullptr;
}
