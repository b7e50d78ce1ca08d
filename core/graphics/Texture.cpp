#include "core/graphics/Texture.h"

int32_t TTexture::GetWidth() const
{
    return mWidth;
}

int32_t TTexture::GetHeight() const
{
    return mHeight;
}

void TTexture::SetSize(int32_t width, int32_t height)
{
    mWidth = width;
    mHeight = height;
}
