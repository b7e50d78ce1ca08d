// Sounds as a kind of asset of the asset maps: the kind of sound files and
// the maps' sound getter.

#include "core/base/Log.h"
#include "core/runtime/AssetMap.h"
#include "core/sound/Sound.h"

namespace {

std::shared_ptr<TAsset> CastToSound(TAsset* asset)
{
    if (!asset || !asset->IsKindOf(TSound::ClassId()))
        return nullptr;
    return asset->weak_from_this().lock();
}

// The group after "group=" in the parameters, 0 without one.
int SoundGroup(const TString& parameters)
{
    int at = parameters.Find("group=");
    return at >= 0 ? parameters.Substring(at + 6).ToInt() : 0;
}

}  // namespace

void TSound::RegisterAssetKind()
{
    const TAssetMap::TKind sound{
        CastToSound,
        [](const TString& given, const TString& parameters) {
            return TString::Format("%s;%d;%d", given.CStr(), 0, SoundGroup(parameters));
        },
        [](const TString& resolved) -> std::shared_ptr<TAsset> { return Get(resolved, true, -1); }};
    TAssetMap::RegisterKind("ogg", sound);
    TAssetMap::RegisterKind("spx", sound);
}

std::shared_ptr<TSound> TAssetMap::GetSound(TString name)
{
    if (std::shared_ptr<TAsset> asset = Entry(name))
        return std::static_pointer_cast<TSound>(CastToSound(asset.get()));
    TraceLog("Sound asset not found: %s", name.CStr());
    return nullptr;
}
