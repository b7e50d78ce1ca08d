/*
 * Finds the pixel offset at which texels land exactly on pixels. A white 16x16 texture with two
 * black corner texels is drawn ten times side by side on a red target, each time with another
 * offset. The target is then read back, and the first cell with both black corners in place
 * decides. If no cell matches the offset becomes -0.5, and if the target cannot be locked the
 * earlier one is put back.
 */
#include "win32/PixelOffsetProbe.h"

#include "core/graphics/Renderer.h"
#include "win32/RenderStates.h"
#include "win32/RenderTargetCopy.h"

namespace {

constexpr int32_t kMarkSize = 16;
constexpr int32_t kTargetWidth = 1024;
constexpr int32_t kTargetHeight = 512;
constexpr int kTrials = 10;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr uint32_t kOpaqueRed = 0xFFFF0000;

float TrialOffset(int trial)
{
    // The trials run from -0.5 to 0.4 in steps of a tenth; trial 3 gives -0.2.
    return float(trial) * 0.1f - 0.5f;
}

// Fills the rectangle (0, 0, width, height) of the texture.
void Fill(const TTexturePtr& texture, int32_t width, int32_t height, uint32_t argb)
{
    uint32_t* pixels = nullptr;
    uint32_t stride = 0;
    if (!texture->Lock(pixels, stride))
        return;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            pixels[size_t(y) * stride + size_t(x)] = argb;
    texture->Unlock();
}

// White, with black (alpha kept) texels in two opposite corners.
TTexturePtr MakeMarkedTexture()
{
    TTexturePtr texture = MakeRenderTargetTexture(kMarkSize, kMarkSize);
    if (!texture)
        return nullptr;
    Fill(texture, kMarkSize, kMarkSize, kOpaqueWhite);
    uint32_t* pixels = nullptr;
    uint32_t stride = 0;
    if (texture->Lock(pixels, stride)) {
        pixels[0] &= 0xFF000000u;
        pixels[size_t(kMarkSize - 1) * stride + kMarkSize - 1] &= 0xFF000000u;
        texture->Unlock();
    }
    return texture;
}

void DrawCell(TRenderer& renderer, int cell)
{
    // Cell 2 covers x 32 to 48. The quad is as large as the texture, so one texel falls on one
    // pixel.
    const float x0 = float(kMarkSize * cell), x1 = x0 + float(kMarkSize), y0 = 0, y1 = float(kMarkSize);
    TVertex corners[4];
    const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        corners[i].position = TVec3(xs[i], ys[i], 0);
        corners[i].diffuse = TColor32(kOpaqueWhite);
        corners[i].specular = TColor32(0xFF000000u);
        corners[i].uv = TVec2(us[i], vs[i]);
    }
    TVertexSet quad;
    quad.mode = TVertexSet::kLit;
    quad.vertices = corners;
    quad.count = 4;
    renderer.DrawVertices(TRenderer::kTriangleFan, quad);
}

bool IsBlack(uint32_t argb)
{
    return (argb & 0x00FFFFFFu) == 0;
}

}  // namespace

bool RunPixelOffsetProbe(TRenderStates& states)
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (!renderer)
        return false;
    TTexturePtr marked = MakeMarkedTexture();
    TTexturePtr target = MakeRenderTargetTexture(kTargetWidth, kTargetHeight);
    if (!marked || !target)
        return false;
    // Red does not pass IsBlack, so an undrawn cell cannot match. The ten cells need only 160 of
    // the filled 512 columns.
    Fill(target, kTargetHeight, kTargetHeight, kOpaqueRed);
    if (!renderer->BeginRenderTarget(target, 0))
        return false;
    const float before = states.GetPixelOffset();
    if (renderer->Begin2d()) {
        renderer->SetTextureFilter(0);
        renderer->SetTexture(marked);
        for (int trial = 0; trial < kTrials; ++trial) {
            states.SetPixelOffset(TrialOffset(trial));
            DrawCell(*renderer, trial);
        }
        renderer->SetTextureFilter(1);
        renderer->End2d();
    }
    renderer->EndRenderTarget();

    float found = -0.5f;
    uint32_t* pixels = nullptr;
    uint32_t stride = 0;
    if (target->Lock(pixels, stride)) {
        for (int trial = 0; trial < kTrials; ++trial) {
            const size_t left = size_t(kMarkSize * trial);
            // For trial 3 these are column 48 of row 0 and column 63 of row 15.
            if (IsBlack(pixels[left]) && IsBlack(pixels[size_t(kMarkSize - 1) * stride + left + kMarkSize - 1])) {
                found = TrialOffset(trial);
                break;
            }
        }
        target->Unlock();
    } else {
        found = before;
    }
    // The trials leave their last offset set, so one has to be written on this path whatever was
    // found.
    states.SetPixelOffset(found);
    return true;
}
