/*
 * Builds a slider from a style, draws its rail and turns mouse input into values and messages to
 * the parent. The thumb is a child image that draws itself; Draw paints the rail alone. A drag
 * runs from OnMouseDown through OnMouseMove, where SetValue clamps the value, moves the thumb and
 * tells the parent, to OnMouseUp. Sizes depend on the pictures and the scale, so those must be set
 * before the thickness and the thumb's position are worked out.
 */
#include "core/windows/widgets/Slider.h"

#include <cstdlib>

#include "core/graphics/Renderer.h"
#include "core/graphics/Sprite.h"
#include "core/graphics/Vertex.h"
#include "core/graphics/VertexSet.h"
#include "core/script/ScriptValues.h"
#include "core/windows/Message.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowStyle.h"
#include "core/windows/widgets/Image.h"

namespace {

constexpr float kRailDepth = 0.1f;
constexpr float kRailRhw = 0.5f;
// The corners of a rail quad as two triangles: (across, along) in 0..1.
constexpr int kQuadCorners[6][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 1}};

int32_t HeightOf(const TTexturePtr& image) { return image ? image->GetHeight() : 0; }

// A style without the file name has no picture.
TTexturePtr Picture(const TString& fileName) { return fileName.Length() > 0 ? TTexture::Get(fileName, 0) : nullptr; }

}  // namespace

// The slider owns the thumb until SetThumbImages adds it as a child.
TSlider::TSlider() : mThumb(new TImage(true)) {}

TSlider::~TSlider()
{
    // Once attached the thumb goes with the other children.
    if (!mThumb->GetParent())
        delete mThumb;
}

TWindow* TSlider::Create() { return new TSlider; }

TClassId TSlider::ClassId() { return ClassIdOf(&TSlider::Create); }

// Without "hslider" the longer side decides: 200 by 20 is horizontal, while equal sides give a
// vertical slider.
void TSlider::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    // A second run of the style part would put the value and the pictures back to those of the
    // style.
    if (mInitialised)
        return;
    mInitialised = true;
    // A boolean "hslider" reads as the number 0, so it counts as given.
    if (style.GetNumber("hslider", -1) >= 0)
        mHorizontal = style.GetBool("hslider", false);
    else
        mHorizontal = style.GetInt("w", 0) > style.GetInt("h", 0);
    const TString railTop = style.GetString("railtop", TString());
    const TString railMid = style.GetString("railmid", TString());
    const TString railBot = style.GetString("railbot", TString());
    const TString thumb = style.GetString("sliderimage", TString());
    const TString thumbRoll = style.GetString("sliderrollimage", TString());
    const TString name = style.GetString("name", TString());
    const float scale = float(style.GetNumber("scale", 1.0));
    mThumbOffset = style.GetInt("yoffset", 0);
    // Silent, so the parent hears nothing of the starting value. The thumb has no picture yet, so
    // this position is provisional.
    SetValue(float(style.GetNumber("value", 0)), true);
    TTexturePtr thumbImage = Picture(thumb);
    TTexturePtr thumbRollImage = Picture(thumbRoll);
    SetName(name);
    // Must come before the pictures: both setters below measure with the scale.
    mScale = scale;
    SetRailImages(Picture(railTop), Picture(railMid), Picture(railBot));
    SetThumbImages(thumbImage, thumbRollImage);
    // The thumb has its size only now. On a length of 200 at value 0.5, a thumb 20 long moves from
    // 100 to 90.
    PositionThumb();
}

void TSlider::SetValue(float value, bool silent)
{
    // Written as a negation because not a number fails every comparison; a test for value < 0
    // would let it through.
    if (!(value >= 0))
        value = 0;
    else if (value > 1)
        value = 1;
    mValue = value;
    // The thumb is moved before the parent is told, so a handler finds value and thumb in
    // agreement.
    PositionThumb();
    if (!silent)
        Notify(kSliderValChanged);
}

void TSlider::SetRailImages(const TTexturePtr& top, const TTexturePtr& middle, const TTexturePtr& bottom)
{
    mRailTop = top;
    mRailMid = middle;
    mRailBot = bottom;
    UpdateThickness();
}

void TSlider::SetThumbImages(const TTexturePtr& normal, const TTexturePtr& rollover)
{
    mThumbImage = normal;
    mThumbRollImage = rollover;
    // Sizes the thumb to its picture, which UpdateThickness then reads.
    mThumb->SetImage(mThumbImage, mScale);
    if (!mThumb->GetParent())
        AddChild(mThumb, true);
    UpdateThickness();
}

void TSlider::PositionThumb()
{
    const int32_t length = mHorizontal ? GetWidth() : GetHeight();
    const int32_t thumbLength = mHorizontal ? mThumb->GetWidth() : mThumb->GetHeight();
    // The fraction is dropped. With a length of 200 and a thumb of 20, value 1 gives 180, so the
    // thumb ends exactly at the slider's end.
    const auto start = int32_t(mValue * float(length - thumbLength));
    if (mHorizontal)
        mThumb->MoveTo(start, mThumbOffset);
    else
        mThumb->MoveTo(mThumbOffset, start);
}

void TSlider::UpdateThickness()
{
    int32_t thickness = 0;
    for (const TTexturePtr* rail : {&mRailTop, &mRailMid, &mRailBot}) {
        if (!*rail)
            continue;
        // The picture's width counts for both directions, since a horizontal slider draws its rail
        // turned.
        const float width = float((*rail)->GetWidth()) * mScale;
        if (width > float(thickness))
            thickness = ScriptNumberToInt(width);
    }
    // An offset to either side needs room: a thumb 20 across at offset -6 asks for 26.
    const int32_t thumb = std::abs(mThumbOffset) + (mHorizontal ? mThumb->GetHeight() : mThumb->GetWidth());
    if (thumb > thickness)
        thickness = thumb;
    // Only the side across changes; the length stays as the style or the caller set it.
    if (mHorizontal)
        SetSize(GetWidth(), thickness);
    else
        SetSize(thickness, GetHeight());
}

void TSlider::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (!renderer)
        return;
    TBegin2dGuard twoD;
    renderer->SetBlendMode(TRenderer::kBlendNormal);
    // Swapping x and y for a horizontal slider reverses the winding of the triangles, so culling
    // would drop the rail in one of the two directions.
    renderer->SetCullMode(TRenderer::kCullNone);
    const int32_t length = mHorizontal ? GetWidth() : GetHeight();
    const int32_t top = HeightOf(mRailTop), bottom = HeightOf(mRailBot);
    DrawRailPiece(mRailTop, 0, top);
    // The middle takes what the caps leave: with a length of 200 and caps of 12 each, it starts at
    // 12 and is 176 long.
    DrawRailPiece(mRailMid, top, length - top - bottom);
    DrawRailPiece(mRailBot, length - bottom, bottom);
}

void TSlider::DrawRailPiece(const TTexturePtr& image, int32_t start, int32_t length)
{
    // A slider shorter than its caps has no room for the middle.
    if (!image || length <= 0)
        return;
    TRenderer* renderer = TRenderer::GetInstance();
    const int32_t width = image->GetWidth(), height = image->GetHeight();
    int32_t surfaceWidth = 0, surfaceHeight = 0;
    image->GetSurfaceSize(surfaceWidth, surfaceHeight);
    if (surfaceWidth <= 0 || surfaceHeight <= 0)
        return;
    // Centres the piece across the slider: 40 across and a picture of 24 leave 8 on each side.
    const int32_t across = ((mHorizontal ? GetHeight() : GetWidth()) - width) / 2;
    const TColor32 diffuse(255, 255, 255, uint8_t(mRailAlpha * 255.0f));
    TVertex vertices[6];
    for (int i = 0; i < 6; ++i) {
        const int cx = kQuadCorners[i][0], cy = kQuadCorners[i][1];
        const float x = float(across + width * cx), y = float(start + length * cy);
        TVertex& v = vertices[i];
        // The corners are worked out as for a vertical slider; a horizontal one swaps the two
        // axes.
        v.position = mHorizontal ? TVec3(y, x, kRailDepth) : TVec3(x, y, kRailDepth);
        v.rhw = kRailRhw;
        v.diffuse = diffuse;
        v.specular = TColor32(0xFF000000u);
        // The picture may fill only part of its surface, so the coordinates end at its share: 24
        // pixels of a surface of 32 give 0.75.
        v.uv = TVec2(float(cx * width) / float(surfaceWidth), float(cy * height) / float(surfaceHeight));
    }
    renderer->SetTexture(image);
    TVertexSet set;
    set.mode = TVertexSet::kLit;
    set.vertices = vertices;
    set.count = 6;
    renderer->DrawVertices(TRenderer::kTriangleList, set);
}

bool TSlider::OnMouseDown(const TPoint& point)
{
    const TRect thumb = mThumb->GetRect();
    if (thumb.Contains(point)) {
        mDragging = true;
        // With the capture the slider goes on hearing of moves after the pointer has left it.
        if (TWindowManager* manager = TWindowManager::GetInstance())
            manager->AddCapture(this);
        return true;
    }
    const bool before = mHorizontal ? point.x < thumb.left : point.y < thumb.top;
    Notify(before ? kSliderPageUp : kSliderPageDown);
    return true;
}

bool TSlider::OnMouseMove(const TPoint& point)
{
    TWindowManager* manager = TWindowManager::GetInstance();
    ShowThumbImage(mDragging || mThumb->GetRect().Contains(point));
    // The capture is also held while the pointer only hovers, so that its leaving is noticed and
    // the normal picture comes back.
    if (!mDragging && !GetLocalRect().Contains(point)) {
        if (manager)
            manager->ReleaseCapture(this);
        ShowThumbImage(false);
    } else if (manager) {
        manager->AddCapture(this);
    }
    // A hover changes the picture but does not use up the move.
    if (!mDragging)
        return false;
    // The pointer's share of the whole length: 100 of 200 gives 0.5. Past the ends, as at 250 of
    // 200, SetValue clamps 1.25 to 1.
    SetValue(mHorizontal ? float(point.x) / float(GetWidth()) : float(point.y) / float(GetHeight()), false);
    return true;
}

bool TSlider::OnMouseUp(const TPoint& point)
{
    if (!mDragging)
        return false;
    // Cleared before the message goes out, so a handler that asks IsDragging gets false.
    mDragging = false;
    ShowThumbImage(mThumb->GetRect().Contains(point));
    // Released inside, the slider keeps the capture until OnMouseMove sees the pointer leave.
    if (!GetLocalRect().Contains(point)) {
        if (TWindowManager* manager = TWindowManager::GetInstance())
            manager->ReleaseCapture(this);
        ShowThumbImage(false);
    }
    Notify(kSliderMouseUp);
    return true;
}

bool TSlider::OnCaptureLost()
{
    if (mDragging)
        return true;
    ShowThumbImage(false);
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->ReleaseCapture(this);
    return true;
}

// Also resizes the thumb to the picture shown, which PositionThumb and the hit tests then use.
void TSlider::ShowThumbImage(bool rollover) { mThumb->SetImage(rollover ? mThumbRollImage : mThumbImage, mScale); }

void TSlider::Notify(int32_t type)
{
    if (TWindow* parent = GetParent())
        parent->SendMessage(new TMessage(type, GetName(), nullptr));
}
