#include "core/graphics/Texture.h"

#include "core/runtime/AssetManager.h"
#include "core/runtime/Platform.h"

TTexture::TTexture()
{
    if (TPlatform* platform = TPlatform::GetInstance())
        mData.reset(platform->CreateTextureData());
}

TTexture::~TTexture() = default;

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

TString TTexture::MakeAssetKey(const TString& name, bool alpha, bool mipmap, bool simple)
{
    TString key = name;
    key.Replace("\\", "/", TString::AllOccurrences);
    if (alpha)
        key += ":a";
    if (mipmap)
        key += ":m";
    if (simple)
        key += ":s";
    return key + ":tex";
}

TTexturePtr TTexture::GetSimple(const TString& fileName)
{
    TString key = MakeAssetKey(fileName, false, false, true);
    TAssetManager* assets = TAssetManager::GetInstance();
    if (assets) {
        if (auto live = std::dynamic_pointer_cast<TTexture>(assets->Find(key)))
            return live;
    }
    auto texture = std::make_shared<TTexture>();
    if (assets)
        assets->Store(key, texture);
    TTextureData* data = texture->mData.get();
    if (!data)
        return nullptr;
    data->flags = TTextureData::kSimple | TTextureData::kAlphaFromImage;
    if (!data->LoadImageFile(fileName, TString()))
        return nullptr;
    texture->SetFlags(data->flags);
    texture->SetSize(static_cast<int32_t>(data->width), static_cast<int32_t>(data->height));
    return texture;
}

void TTexture::ReleaseResources()
{
    if (mData)
        mData->ReleaseSurface();
}

void TTexture::RestoreResources()
{
    if (mData)
        mData->Restore();
}

bool TTexture::Lock(uint32_t*& pixels, uint32_t& strideInPixels)
{
    return mData && mData->Lock(pixels, strideInPixels);
}

void TTexture::Unlock()
{
    if (mData)
        mData->Unlock();
}
