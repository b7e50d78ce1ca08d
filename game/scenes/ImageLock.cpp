/*
 * Keeps a texture locked for as long as the object lives.
 */
#include "game/scenes/ImageLock.h"

#include <utility>

TImageLock::TImageLock(TTexturePtr texture) : mTexture(std::move(texture))
{
    uint32_t* pixels = nullptr;
    uint32_t stride = 0;
    if (!mTexture || !mTexture->Lock(pixels, stride)) {
        // Dropping the texture marks the failure and leaves the destructor nothing to unlock.
        mTexture = nullptr;
        return;
    }
    image = {pixels, mTexture->GetWidth(), mTexture->GetHeight(), int32_t(stride)};
}

TImageLock::~TImageLock()
{
    if (mTexture)
        mTexture->Unlock();
}
