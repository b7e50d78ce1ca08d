#pragma once

#include <cstdint>

#include "core/graphics/Texture.h"
#include "core/windows/ScriptWidget.h"
#include "core/windows/Window.h"

// A window showing one picture, scaled, mirrored, turned by a quarter turn
// and faded, sized to the scaled picture. Scripts make it as "Bitmap";
// buttons make one per look.
class TImage : public TWindow, public IScriptWidget {
public:
    // The flip bits are those of TDrawSpec.
    static constexpr uint32_t kFlipHorizontal = TDrawSpec::kMirrorX;
    static constexpr uint32_t kFlipVertical = TDrawSpec::kMirrorY;

    // offscreen: the image takes part in the off-screen drawing pass.
    explicit TImage(bool offscreen);

    // The creator of the window type "Bitmap".
    static TWindow* Create();
    static TClassId ClassId();
    // The window as an image; null for any other window and for null.
    static TImage* CastFromWindow(TWindow* window);
    TW_WINDOW_CLASS(TImage, TWindow)

    void Init(TWindowStyle& style) override;
    void Draw() override;

    // Sizes the window to the scaled picture (sides swapped when turned);
    // an empty texture leaves the size as it is.
    void SetImage(const TTexturePtr& texture, float scale);
    // At exactly 1 a picture without an alpha channel makes the window
    // opaque; any other alpha, or no picture, makes it see-through. A
    // changed alpha asks for a frame: an animation's (animated), drawn at
    // the animations' rate, or at once.
    void SetAlpha(float alpha, bool animated = false);
    void SetFlip(uint32_t flipBits);
    // Turned by a quarter turn; an unchanged value does nothing.
    void SetRotate(bool rotated);

    const TTexturePtr& GetTexture() const { return mTexture; }
    float GetScale() const { return mScale; }
    float GetAlpha() const { return mAlpha; }
    uint32_t GetFlip() const { return mFlipBits; }
    bool IsRotated() const { return mRotated; }

    // The script functions' view: the picture of a file at a scale.
    bool SetImage(const TString& fileName, float scale) override;
    bool HasImage() const override { return mTexture != nullptr; }

private:
    void FitToPicture();
    // The scale that makes the picture fill the display without leaving it.
    static float GetDisplayScale(const TTexture& texture);

    TTexturePtr mTexture;
    float mScale = 1.0f;
    float mAlpha = 1.0f;
    uint32_t mFlipBits = 0;
    bool mRotated = false;
};
