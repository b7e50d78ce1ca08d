/*
 * Draws one line or block of text near the pointer, twice: a pale copy one pixel right and down,
 * then black on top. Init makes the text block, and Draw does nothing until it has run. Draw
 * measures the new text first, because its place depends on its size, and keeps the point it chose
 * in mPoint.
 */
#include "game/scenario/HoverTooltip.h"

#include <algorithm>

#include "core/base/Vector.h"
#include "core/graphics/TextBlock.h"
#include "core/script/ScriptValues.h"
#include "core/windows/WindowStyle.h"
#include "game/scenario/ScenarioHost.h"

namespace {

// Lines of the text box between two draws.
constexpr int32_t kBoxLines = 3;

}  // namespace

CHoverTooltip::~CHoverTooltip() { TTextBlock::Destroy(mText); }

void CHoverTooltip::Init(const TWindowStyle& style, const TRect& screen)
{
    mFontHeight = style.GetInt("altfontheight", 20);
    mFieldHeight = style.GetInt("altfieldheight", 20);
    const TString font = style.GetString("altfont", "images/fonts/insula.mvec");
    TTextBlock::Destroy(mText);
    mText = TTextBlock::Create(TString(), screen.right - screen.left - 2 * mMargin, kBoxLines * mFieldHeight,
                               TTextBlock::kCenterLines | TTextBlock::kCenterVertically, font.CStr(), mFontHeight,
                               TVec4(0, 0, 0, 1));
}

void CHoverTooltip::Draw(const TString& text, const TPoint& pointer, const TRect& screen)
{
    if (!mText)
        return;
    const IScenarioHost* host = IScenarioHost::GetInstance();
    // Half the extra width moves both limits left: a width of 100 gives -50.
    const int32_t shift = host ? ScriptNumberToInt(-0.5 * host->GetExtraWidth()) : 0;
    mText->SetText(text);
    const TRect bounds = mText->GetTextBounds(1.0f);
    const int32_t width = bounds.right - bounds.left;
    int32_t height = bounds.bottom - bounds.top;
    const int32_t left = screen.left + mMargin + shift, right = screen.right - mMargin + shift;
    // The text's middle lies 16 right of the pointer: pointer 100 and width 60 give x = 86.
    int32_t x = ScriptNumberToInt(pointer.x + 16 - width * 0.5);
    int32_t y = pointer.y + 30;
    if (x + width > right)
        x = right - width;
    else if (x < left)
        x = left;
    // With the bottom at 600, pointer 580 and height 30, y = 610 would overrun, so the text moves
    // up to 550.
    if (mFlipsAbove && y + height > screen.bottom)
        y = pointer.y - height;
    height = std::max(height, mFontHeight);
    mText->SetSize(width + 10, height);
    mText->SetColor(TVec4(1, 1, 1, 0.5f));
    mText->Draw(TVec2(float(x + 1), float(y + 1)), height, 1.0f, 0, 1.0f, nullptr);
    mText->SetColor(TVec4(0, 0, 0, 1));
    mText->Draw(TVec2(float(x), float(y)), height, 1.0f, 0, 1.0f, nullptr);
    // The full box comes back so that the next Draw measures its text in the whole width, not in
    // this text's.
    mText->SetSize(right - left, kBoxLines * mFieldHeight);
    mPoint = TPoint(x, y);
}

void CHoverTooltip::Clear()
{
    if (mText)
        mText->SetText(TString());
}
