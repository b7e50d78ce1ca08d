#pragma once
// A named set of assets that a screen or widget loads up front and then asks
// for by name. It holds strong references, so everything in it stays loaded
// while the map lives. Names are file names with "/" as separator; a name may
// lack its extension (the standard ones are tried) and may carry parameters
// after a "?" (a sound's group after "group="). Each kind of asset loads
// through its own factory and is shared through the asset manager, so an
// asset loaded elsewhere is not loaded twice. Each kind (textures, meshes,
// sounds, animated textures, script code) is registered by the folder that
// owns it, which the platform calls as it starts. Main thread only.

#include "core/base/String.h"
#include "core/runtime/Asset.h"

#include <functional>
#include <map>
#include <memory>

class TSound;
class TTexture;

class TAssetMap {
public:
    // How the assets of one file extension load.
    struct TKind {
        // The asset as this kind (sharing its ownership), empty for another
        // kind or none.
        std::function<std::shared_ptr<TAsset>(TAsset* asset)> cast;
        // The asset manager's key, from the name as given (parameters
        // included) and the parameters alone ("?..." or empty).
        std::function<TString(const TString& givenName, const TString& parameters)> makeKey;
        // Loads the file (parameters appended); empty when it cannot.
        std::function<std::shared_ptr<TAsset>(const TString& resolvedName)> load;
    };

    TAssetMap() = default;
    virtual ~TAssetMap() = default;
    TAssetMap(const TAssetMap&) = delete;
    TAssetMap& operator=(const TAssetMap&) = delete;

    // The kind of an extension (without its dot, compared exactly), replacing
    // the one registered before.
    static void RegisterKind(const TString& extension, TKind kind);

    // Puts the given asset under the name; without one, loads the named file.
    // Failures are logged unless quiet, and add nothing.
    void AddAsset(TString name, std::shared_ptr<TAsset> asset = nullptr, bool quiet = false);
    // AddAsset of each name of a list ending with a null pointer.
    void AddAssets(const char* const* names);
    // Whether the name holds an asset; never loads.
    bool HasAsset(TString name);

    // The asset of the name as that kind, empty (and logged) when it is
    // missing, empty without a line when it is of another kind. With autoLoad
    // a missing name is loaded first. Each is defined with its kind:
    // core/graphics/TextureAssetKind.cpp, core/sound/SoundAssetKind.cpp.
    std::shared_ptr<TTexture> GetTexture(TString name);
    // An animated texture: what the cast of the kind registered for "anm"
    // accepts, as a texture (TAnimatedTexture::CastFromTexture gives its
    // frames).
    std::shared_ptr<TTexture> GetAnimatedTexture(TString name);
    std::shared_ptr<TSound> GetSound(TString name);

    bool autoLoad = false;

private:
    // The entry of the name (a new name gets an empty entry), loaded first
    // when it is empty and autoLoad is set.
    std::shared_ptr<TAsset> Entry(TString& name);
    // The asset as the kind registered for the extension; empty for another
    // kind, or when no such kind is registered.
    static std::shared_ptr<TAsset> CastToKind(const TString& extension, TAsset* asset);

    std::map<TString, std::shared_ptr<TAsset>> mAssets;
};
