/*
 * Draws one marked cell ten times side by side into a single render target, each time with another
 * pixel offset, then reads the pixels back to see which offset kept the marks in place. Both
 * textures are filled before the render target begins, and it ends before the target is locked for
 * reading. The trials change the offset in the shared render states, so the probe sets it once
 * more at the end, whatever the outcome.
 */
#include "win32/display/PixelOffsetProbe.h"

#include "core/graphics/QuadVertices.h"
#include "core/graphics/Renderer.h"
#include "win32/display/DXContext.h"
#include "win32/display/PlatformData.h"
#include "win32/display/RenderStates.h"
#include "win32/display/RenderTargetCopy.h"

namespace {

constexpr int32_t kMarkSize = 16;
constexpr int32_t kTargetWidth = 1024;
constexpr int32_t kTargetHeight = 512;
constexpr int kTrials = 10;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr uint32_t kOpaqueRed = 0xFFFF0000;

// Trial 0 gives -0.5, trial 5 gives 0 and trial 9 gives 0.4.
float TrialOffset(int trial) { return float(trial) * 0.1f - 0.5f; }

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
        // Only the colour bits are cleared, at texels (0, 0) and (15, 15); stride counts pixels,
        // not bytes.
        pixels[0] &= 0xFF000000u;
        pixels[size_t(kMarkSize - 1) * stride + kMarkSize - 1] &= 0xFF000000u;
        texture->Unlock();
    }
    return texture;
}

void DrawCell(TRenderer& renderer, int cell)
{
    const float left = float(kMarkSize * cell);
    TVertex corners[4];
    BuildQuad(corners, TVec4(left, 0, left + float(kMarkSize), float(kMarkSize)), TColor32(kOpaqueWhite));
    TVertexSet quad;
    quad.mode = TVertexSet::kLit;
    quad.vertices = corners;
    quad.count = 4;
    renderer.DrawVertices(TRenderer::kTriangleFan, quad);
}

// Ignores alpha, which the marks keep from the white fill.
bool IsBlack(uint32_t argb) { return (argb & 0x00FFFFFFu) == 0; }

// The trials were drawn on the screen's target: black it out again. The
// device clears without a frame, which would count as one the display has
// drawn.
void ClearScreen(TRenderer& renderer, TPlatformData& display)
{
    renderer.PushClipRect(display.GetDisplayRect());
    display.GetContext().Clear(D3DCLEAR_TARGET);
    renderer.PopClipRect();
}

}  // namespace

bool RunPixelOffsetProbe(TPlatformData& display)
{
    TRenderStates& states = display.GetRenderStates();
    TRenderer* renderer = TRenderer::GetInstance();
    if (!renderer)
        return false;
    TTexturePtr marked = MakeMarkedTexture();
    TTexturePtr target = MakeRenderTargetTexture(kTargetWidth, kTargetHeight);
    if (!marked || !target)
        return false;
    // The square covers the ten cells, which take up 160 x 16 pixels. Red is not black, so a spot
    // where no cell was drawn cannot pass for a mark.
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

    // Also the result when Begin2d fails, since the target then holds no marks.
    float found = -0.5f;
    uint32_t* pixels = nullptr;
    uint32_t stride = 0;
    if (target->Lock(pixels, stride)) {
        for (int trial = 0; trial < kTrials; ++trial) {
            const size_t left = size_t(kMarkSize * trial);
            // Both corners of the cell must match: trial 3 starts at x 48, so pixels (48, 0) and
            // (63, 15) are tested.
            if (IsBlack(pixels[left]) && IsBlack(pixels[size_t(kMarkSize - 1) * stride + left + kMarkSize - 1])) {
                found = TrialOffset(trial);
                break;
            }
        }
        target->Unlock();
    } else {
        // Without pixels to judge by, the offset from before the trials is put back; the states
        // may still hold the last trial's 0.4.
        found = before;
    }
    states.SetPixelOffset(found);
    ClearScreen(*renderer, display);
    return true;
}
