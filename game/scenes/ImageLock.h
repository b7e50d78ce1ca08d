#pragma once

#include <cstdint>

#include "core/graphics/Texture.h"

// A locked 32-bit picture: its pixels row by row, each row `stride` pixels
// apart (at least `width`).
struct TLockedPixels {
    uint32_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;
};

// A texture's image while it is locked: the lock gives the image from its
// first pixel, rows a stride apart, whatever surface holds it. Unlocked when
// it goes.
class TImageLock {
public:
    explicit TImageLock(TTexturePtr texture);
    ~TImageLock();
    TImageLock(const TImageLock&) = delete;
    TImageLock& operator=(const TImageLock&) = delete;

    // False for an empty texture or one without a surface to lock.
    bool IsLocked() const { return mTexture != nullptr; }

    TLockedPixels image;

private:
    TTexturePtr mTexture;
};
