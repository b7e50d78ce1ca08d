#pragma once
// Textures that scripts find by file name without a display: each name is a
// file (of no particular bytes) whose texture is already loaded in the asset
// manager that this object installs while it lives. Asset maps are taught
// the texture kind.

#include <memory>
#include <string>
#include <vector>

#include "core/graphics/Texture.h"
#include "core/runtime/AssetManager.h"

class TLoadedTextures {
public:
    TLoadedTextures();
    ~TLoadedTextures();
    TLoadedTextures(const TLoadedTextures&) = delete;
    TLoadedTextures& operator=(const TLoadedTextures&) = delete;

    TTexturePtr Add(const std::string& name, int32_t width, int32_t height);

private:
    TAssetManager mAssets;
    std::vector<std::string> mNames;
    std::vector<TTexturePtr> mTextures;
};
