/*
 * Opens a display with the renderer on it, draws frames there and moves pixels in and out of
 * textures by locking them. StartRenderer has to run first, since it sets the renderer pointer
 * that DrawFrame and DrawFan use. A test then draws inside DrawFrame's callback, and Frame or
 * ExpectFrameGolden reads the back buffer afterwards.
 */
#include "tests/support/SoftRenderFixture.h"

#include "core/graphics/QuadVertices.h"
#include "tests/host/graphics/support/GoldenImage.h"
#include "win32/display/RenderTargetCopy.h"

void SoftRenderFixture::StartRenderer(int width, int height)
{
    OpenDisplay();
    // A failed ASSERT returns from this function only, so the caller still runs on, with mRenderer
    // null if the mode was refused.
    ASSERT_TRUE(platform->SetDisplayMode(width, height, false));
    mRenderer = TRenderer::GetInstance();
    ASSERT_NE(mRenderer, nullptr);
}

bool SoftRenderFixture::DrawFrame(const std::function<void()>& draw)
{
    if (!mRenderer->BeginDraw(false))
        return false;
    // The callback runs whether or not Begin2d returned true, but End2d is called only to match a
    // Begin2d that did.
    const bool in2d = mRenderer->Begin2d();
    draw();
    if (in2d)
        mRenderer->End2d();
    mRenderer->EndDraw(true);
    return true;
}

TArgbImage SoftRenderFixture::Frame() { return Control().ReadPixels(data->GetContext().GetBackBuffer()); }

void SoftRenderFixture::ExpectFrameGolden(const std::string& name, int tolerance)
{
    ExpectGolden(name, Frame(), tolerance);
}

TTexturePtr SoftRenderFixture::MakeTexture(int width, int height, const std::vector<uint32_t>& argb)
{
    TTexturePtr texture = MakeRenderTargetTexture(width, height);
    if (!texture)
        return nullptr;
    uint32_t* pixels = nullptr;
    uint32_t stride = 0;
    if (!texture->Lock(pixels, stride))
        return nullptr;
    // The stride counts pixels, not bytes, because it indexes uint32_t, while argb is packed
    // without gaps. With width 3 and stride 4, pixel (1, 2) goes from argb[7] to pixels[9]. The
    // vector must hold at least width * height values.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[size_t(y) * stride + size_t(x)] = argb[size_t(y) * size_t(width) + size_t(x)];
    texture->Unlock();
    return texture;
}

TTexturePtr SoftRenderFixture::MakeTexture(int width, int height, uint32_t argb)
{
    return MakeTexture(width, height, std::vector<uint32_t>(size_t(width) * size_t(height), argb));
}

TArgbImage SoftRenderFixture::Pixels(const TTexturePtr& texture)
{
    TArgbImage image(texture->GetWidth(), texture->GetHeight());
    uint32_t* pixels = nullptr;
    uint32_t stride = 0;
    if (!texture->Lock(pixels, stride))
        return TArgbImage();
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.At(x, y) = pixels[size_t(y) * stride + size_t(x)];
    texture->Unlock();
    return image;
}

std::vector<TVertex> SoftRenderFixture::Quad(float left, float top, float right, float bottom, uint32_t argb)
{
    TVertex corners[4];
    BuildQuad(corners, TVec4(left, top, right, bottom), TColor32(argb));
    return std::vector<TVertex>(corners, corners + 4);
}

void SoftRenderFixture::DrawFan(const std::vector<TVertex>& vertices)
{
    TVertexSet set;
    set.mode = TVertexSet::kLit;
    // The set gets the address of the vector's own storage, so the vector must stay unchanged
    // until DrawVertices returns.
    set.vertices = vertices.data();
    set.count = uint32_t(vertices.size());
    mRenderer->DrawVertices(TRenderer::kTriangleFan, set);
}
