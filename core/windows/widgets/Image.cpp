/*
 * Shows one texture in a window that takes its size from the picture, its scale and whether it is
 * turned. Init reads the style, chooses the texture and passes it to SetImage, which fits the
 * window and asks for a redraw. The setters only store values, refit where the size depends on
 * them and invalidate; Draw builds its whole specification afresh from those fields.
 */
#include "core/windows/widgets/Image.h"

#include <algorithm>
#include <numbers>

#include "core/graphics/Renderer.h"
#include "core/runtime/Platform.h"
#include "core/script/ScriptValues.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowStyle.h"

namespace {

void RequestRedraw(bool animated = false)
{
    TWindowManager* manager = TWindowManager::GetInstance();
    if (manager && animated)
        manager->InvalidateAnimation();
    else if (manager)
        manager->Invalidate();
}

// The added half rounds to the nearest pixel: a side of 5 at scale 0.5 gives 2.5 + 0.5 = 3.
int32_t ScaledSide(int32_t side, float scale)
{
    // The scale comes from a script: a NaN or huge one must not be an
    // undefined conversion.
    return ScriptNumberToInt(static_cast<float>(side) * scale + 0.5f);
}

}  // namespace

// Starts opaque; Init and SetAlpha take the flag away when the picture can let something show
// through.
TImage::TImage(bool offscreen) { AddFlags(kWindowOpaque | (offscreen ? uint32_t(kWindowOffscreen) : 0u)); }

TWindow* TImage::Create() { return new TImage(true); }

TClassId TImage::ClassId() { return ClassIdOf(&TImage::Create); }

TImage* TImage::CastFromWindow(TWindow* window)
{
    return window && window->IsKindOf(ClassId()) ? static_cast<TImage*>(window) : nullptr;
}

void TImage::Init(TWindowStyle& style)
{
    const TString image = style.GetString("image", TString());
    const TString mask = style.GetString("mask", TString());
    float scale = static_cast<float>(style.GetNumber("scale", 1.0));
    const bool alpha = style.GetBool("alpha", false);
    const bool mipmap = style.GetBool("mipmap", false);
    // The flips and the turn are stored before SetImage below, because the fitting there reads
    // mRotated to choose the window's sides.
    mFlipBits =
        (style.GetBool("hflip", false) ? kFlipHorizontal : 0) | (style.GetBool("vflip", false) ? kFlipVertical : 0);
    mRotated = style.GetBool("rotate", false);

    uint32_t textureFlags = mipmap ? TTexture::kGetMipmap : 0;
    if (alpha) {
        SetFlags(GetFlags() & ~static_cast<uint32_t>(kWindowOpaque));
        textureFlags |= TTexture::kGetAlphaOn;
    }
    TTexturePtr texture;
    // A mask counts only together with an image; a mask alone leaves the texture null.
    if (image.Length() != 0 && mask.Length() != 0)
        texture = TTexture::GetMasked(image, mask, mipmap);
    else if (image.Length() != 0)
        texture = TTexture::Get(image, textureFlags);
    // Autoscale applies only while the scale is exactly 1, so another scale given in the style
    // wins over it.
    if (texture && scale == 1.0f && style.GetBool("autoscale", false))
        scale = GetDisplayScale(*texture);
    SetImage(texture, scale);
    TWindow::Init(style);
}

float TImage::GetDisplayScale(const TTexture& texture)
{
    TPlatform* platform = TPlatform::GetInstance();
    int width = 0, height = 0;
    bool fullScreen = false;
    if (!platform || !platform->GetDisplayMode(width, height, fullScreen))
        return 1.0f;
    const int32_t textureWidth = texture.GetWidth(), textureHeight = texture.GetHeight();
    const float sx = textureWidth != 0 ? static_cast<float>(width) / static_cast<float>(textureWidth) : 1.0f;
    const float sy = textureHeight != 0 ? static_cast<float>(height) / static_cast<float>(textureHeight) : 1.0f;
    // The smaller ratio keeps the whole picture on the display: 800x300 on 1600x1200 gives 2 and
    // 4, so 2. A side of zero counts as ratio 1 instead of dividing by zero.
    return std::min(sx, sy);
}

void TImage::SetImage(const TTexturePtr& texture, float scale)
{
    mTexture = texture;
    mScale = scale;
    // Without a picture the window keeps the size it had, and Draw shows nothing.
    if (mTexture)
        FitToPicture();
    RequestRedraw();
}

bool TImage::SetImage(const TString& fileName, float scale)
{
    SetImage(TTexture::Get(fileName, 0), scale);
    return true;
}

void TImage::FitToPicture()
{
    const int32_t width = ScaledSide(mTexture->GetWidth(), mScale);
    const int32_t height = ScaledSide(mTexture->GetHeight(), mScale);
    // A quarter turn swaps the sides: a 200x100 picture at scale 1 needs a window 100 wide and 200
    // high.
    if (mRotated)
        SetSize(height, width);
    else
        SetSize(width, height);
}

void TImage::SetAlpha(float alpha, bool animated)
{
    const bool changed = alpha != mAlpha;
    mAlpha = alpha;
    // Opaque needs both full alpha and a texture without alpha of its own. This is worked out even
    // when the value is unchanged, since the texture may have been replaced since the last call;
    // only the redraw depends on a change.
    if (alpha == 1.0f && mTexture && !mTexture->HasAlpha())
        SetFlags(GetFlags() | kWindowOpaque);
    else
        SetFlags(GetFlags() & ~static_cast<uint32_t>(kWindowOpaque));
    if (changed)
        RequestRedraw(animated);
}

void TImage::SetFlip(uint32_t flipBits)
{
    // Mirroring leaves the sides as they are, so no refit is needed, unlike in SetRotate.
    mFlipBits = flipBits;
    RequestRedraw();
}

void TImage::SetRotate(bool rotated)
{
    if (rotated == mRotated)
        return;
    mRotated = rotated;
    if (mTexture)
        FitToPicture();
    RequestRedraw();
}

void TImage::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (!mTexture || !renderer)
        return;
    // True only when this call opened the 2D pass; a pass that was already open is left for its
    // owner to end.
    const bool began2d = renderer->Begin2d();
    TDrawSpec spec(TVec2(0, 0), mAlpha, mScale, 0);
    // The flip bits go straight into the draw flags, so they are masked first: a stray bit from
    // SetFlip would otherwise switch on some other drawing option.
    spec.flags |= (mFlipBits & (kFlipHorizontal | kFlipVertical)) | TDrawSpec::kUseOrigin;
    if (mRotated) {
        // Turned about its bottom-left corner, the picture lands with its
        // top-left corner on the window's.
        spec.origin = TVec2(0, static_cast<float>(mTexture->GetHeight()));
        spec.transform.Rotate(std::numbers::pi_v<float> / 2);
    }
    mTexture->Draw(spec);
    if (began2d)
        renderer->End2d();
}
