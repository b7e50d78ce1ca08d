/*
 * Makes textures findable by name without decoding an image: Add registers the name as a memory
 * file and stores a texture of the given size under its asset key. The destructor goes over the
 * same names and then uninstalls the manager.
 */
#include "tests/core/anim/support/LoadedTextures.h"

#include "core/files/MemoryFile.h"

namespace {

const char kFileBytes[] = "not read: the texture is loaded already";

}  // namespace

TLoadedTextures::TLoadedTextures()
{
    TAssetManager::SetInstance(&mAssets);
    // What the platform does as it starts: asset maps know textures.
    TTexture::RegisterAssetKind();
}

TLoadedTextures::~TLoadedTextures()
{
    for (const std::string& name : mNames)
        RegisterMemoryFile(name.c_str(), nullptr, 0);
    mTextures.clear();
    // Has to happen here, since mAssets itself is destroyed right after this body.
    TAssetManager::SetInstance(nullptr);
}

TTexturePtr TLoadedTextures::Add(const std::string& name, int32_t width, int32_t height)
{
    RegisterMemoryFile(name.c_str(), kFileBytes, sizeof(kFileBytes));
    mNames.push_back(name);
    auto texture = std::make_shared<TTexture>();
    texture->SetSize(width, height);
    mAssets.Store(TTexture::MakeAssetKey(name.c_str(), false, false, false), texture);
    mTextures.push_back(texture);
    return texture;
}
