#pragma once

#include <cstdint>

#include "core/graphics/Texture.h"
#include "core/windows/Window.h"

class TImage;

// The framework's slider ("Slider"): a rail of three pictures (a top cap, a
// middle stretched over the rest of the length, a bottom cap) and a thumb
// picture that the player drags along it. The value runs from 0 to 1. A
// horizontal slider draws the rail pictures turned across, the top cap at
// its left end.
//
// The parent hears at once, through SendMessage and never through the
// queue, of every value change (kSliderValChanged), of the thumb's release
// (kSliderMouseUp) and of a click on the rail before the thumb
// (kSliderPageUp) or at or after it (kSliderPageDown); the slider itself
// moves only while the thumb is dragged.
class TSlider : public TWindow {
public:
    TSlider();
    ~TSlider() override;

    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(TSlider, TWindow)

    // The style part runs once; later calls only lay the window out again.
    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    // A drag goes on when the capture is lost.
    bool OnCaptureLost() override;

    float GetValue() const { return mValue; }
    // Clamped to [0, 1] (not a number counts as 0); the thumb follows, and
    // unless silent the parent hears of it.
    void SetValue(float value, bool silent);
    void SetRailImages(const TTexturePtr& top, const TTexturePtr& middle, const TTexturePtr& bottom);
    void SetThumbImages(const TTexturePtr& normal, const TTexturePtr& rollover);
    // The thumb's start along the slider is value × (slider length − thumb
    // length); across, it sits at the thumb offset ("yoffset").
    void PositionThumb();
    // The slider is as thick across as its widest rail picture (scaled) or
    // the thumb with its offset, whichever is more.
    void UpdateThickness();

    bool IsHorizontal() const { return mHorizontal; }
    bool IsDragging() const { return mDragging; }
    TImage* GetThumb() const { return mThumb; }

private:
    void ShowThumbImage(bool rollover);
    // A message of the type, named by the slider, to the parent chain.
    void Notify(int32_t type);
    // One rail piece from start to start + length along the slider.
    void DrawRailPiece(const TTexturePtr& image, int32_t start, int32_t length);

    bool mDragging = false;
    bool mInitialised = false;
    TImage* mThumb;
    TTexturePtr mThumbImage, mThumbRollImage;
    TTexturePtr mRailTop, mRailMid, mRailBot;
    float mValue = 0;
    float mScale = 1;
    // The rail pieces' opacity.
    float mRailAlpha = 1;
    int32_t mThumbOffset = 0;
    bool mHorizontal = false;
};
