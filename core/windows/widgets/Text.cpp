/*
 * Reads a label's style, has a text block lay the text out, and passes drawing, scrolling,
 * rotation and link hits on to that block. Init reads the font and the label, lets the base window
 * find its size, and then calls CreateBlock; until that succeeds the other methods have no block
 * and do little or nothing. Changes that show ask the window manager for a new frame. A link click
 * is remembered on the press, confirmed on the release and carried out by the button of that name.
 */
#include "core/windows/widgets/Text.h"

#include <memory>

#include "core/base/Log.h"
#include "core/graphics/FontCache.h"
#include "core/graphics/Sprite.h"
#include "core/graphics/TextBlock.h"
#include "core/runtime/Platform.h"
#include "core/script/LuaTable.h"
#include "core/script/ScriptValues.h"
#include "core/settings/StringTable.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowStyle.h"
#include "core/windows/widgets/Button.h"

namespace {

constexpr int32_t kDefaultPointSize = 16;
// Below this a text kept on its line would no longer read; it wraps instead.
constexpr int32_t kSmallestFitSize = 10;
// What a font table asking for 0 points gets.
constexpr int32_t kZeroPointSize = 12;
const TVec4 kDefaultColor(0, 1, 0, 1);

// "rotationAlign" bits, as those of "align".
constexpr int32_t kRotationCentreX = 1;
constexpr int32_t kRotationRight = 2;
constexpr int32_t kRotationCentreY = 4;
constexpr int32_t kRotationBottom = 8;

// Without a window manager there is no frame to ask for.
void Invalidate()
{
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->Invalidate();
}

}  // namespace

TText::TText(bool offscreen)
{
    if (offscreen)
        AddFlags(kWindowOffscreen);
}

TText::~TText() { TTextBlock::Destroy(mBlock); }

TWindow* TText::Create() { return new TText(false); }

TClassId TText::ClassId() { return ClassIdOf(&TText::Create); }

TString TText::LookUpLabel(const TString& label)
{
    // The mark is dropped: "#Play" shows as "Play" without a look-up.
    if (label.CharAt(0) == '#')
        return label.Substring(1);
    // A label of digits and full stops alone, such as "12.5", is shown as it is.
    if (label.FindFirstNotOf("0123456789.") == -1)
        return label;
    TPlatform* platform = TPlatform::GetInstance();
    const TStringTable* table = platform ? platform->GetStringTable() : nullptr;
    // Without a platform or a string table the label stands for itself.
    return table ? table->GetString(label) : label;
}

void TText::Init(TWindowStyle& style)
{
    TString fontName = TFontCache::kBuiltinFontName;
    int32_t pointSize = kDefaultPointSize;
    TVec4 color = kDefaultColor;
    // GetTable hands over the table, so it is freed at the end of this block. Each entry falls
    // back to the default set above.
    if (std::unique_ptr<TLuaTable> font{style.GetTable("font")}) {
        fontName = font->GetStringAt(1, fontName);
        pointSize = ScriptNumberToInt(font->GetNumberAt(2, pointSize));
        color = font->GetColorAt(3, color);
    }
    if (pointSize == 0)
        pointSize = kZeroPointSize;

    const TString name = style.GetString("name", TString());
    TString label = style.GetString("label", TString());
    TWindowManager* manager = TWindowManager::GetInstance();
    // An empty label is never looked up.
    if (manager && manager->GetScriptTextMode() && label.Length() != 0)
        label = LookUpLabel(label);

    // "defflags" counts only when "flags" is absent.
    const int32_t flags = style.GetInt("flags", style.GetInt("defflags", 0));
    const int32_t padding = style.GetInt("padding", 0);
    const float rotation = static_cast<float>(style.GetNumber("rotation", 0));
    const int32_t originX = style.GetInt("rotationOriginX", 0);
    const int32_t originY = style.GetInt("rotationOriginY", 0);
    const int32_t rotationAlign = style.GetInt("rotationAlign", 0);
    // Must be set before CreateBlock, whose SetText call decides by it whether to shrink the text.
    mFitLine = style.GetBool("fitline", false);

    TWindow::Init(style);
    // The size is known only after the base class has run. Leaving here keeps the window without a
    // block.
    if (GetWidth() == 0 || GetHeight() == 0) {
        TraceLog("ERROR: Attempting to create text window of size(0,0): named '%s', label '%s'", name.CStr(),
                 label.CStr());
        return;
    }
    mPadding = padding;
    CreateBlock(label, GetWidth(), GetHeight(), flags, fontName, pointSize, color);
    if (rotation != 0) {
        const TWindow* parent = GetParent();
        // The origin is aligned by the rules of a window position, with the window's own size as
        // the extent on each axis.
        TAxis x{originX, GetWidth()};
        TAxis y{originY, GetHeight()};
        ResolveAxis(x, parent, parent ? parent->GetWidth() : 0, rotationAlign & kRotationCentreX,
                    rotationAlign & kRotationRight, false);
        ResolveAxis(y, parent, parent ? parent->GetHeight() : 0, rotationAlign & kRotationCentreY,
                    rotationAlign & kRotationBottom, false);
        SetRotation(rotation, static_cast<int32_t>(x.position), static_cast<int32_t>(y.position));
    }
}

bool TText::CreateBlock(const TString& text, int32_t width, int32_t height, int32_t flags, const TString& fontName,
                        int32_t pointSize, const TVec4& color)
{
    if (width == 0 || height == 0)
        return false;
    // A repeated call replaces the block. Only a size of 0 leaves the old one in place.
    TTextBlock::Destroy(mBlock);
    mBlock = TTextBlock::Create(text, width, height, flags, fontName.CStr(), pointSize, color);
    // Forgets the text fitted in the old block; otherwise SetText would take the same text as
    // unchanged and skip the fitting.
    mFitSource = TString();
    SetSize(width, height);
    // SetText is virtual, so a subclass receives the first text here. Without "fitline" this class
    // finds the text unchanged and does nothing.
    SetText(text);
    return true;
}

void TText::Draw()
{
    if (!mBlock)
        return;
    TBegin2dGuard twoD;
    // The window's alpha goes in separately from the alpha in the block's colour, which
    // SetTextAlpha changes.
    mBlock->DrawAt(GetLocalRect(), kScale, mPadding, mAlpha, TTexturePtr());
}

float TText::GetAlpha() const { return mBlock ? mBlock->GetColor().w : mAlpha; }

void TText::SetTextAlpha(float alpha)
{
    if (!mBlock) {
        mAlpha = alpha;
        return;
    }
    TVec4 color = mBlock->GetColor();
    color.w = alpha;
    mBlock->SetColor(color);
}

void TText::SetText(const TString& text)
{
    // With "fitline" the block's text carries a size tag, so the comparison uses the text as it
    // was set.
    if (!mBlock || (mFitLine ? mFitSource : mBlock->GetText()) == text)
        return;
    if (mBlock->GetText().Length() != 0 && !IsHiddenInTree())
        Invalidate();
    // Laid out at the block's own size first; FitLine shrinks it only if that takes more than one
    // line.
    mBlock->SetText(text);
    if (mFitLine)
        FitLine(text);
}

void TText::FitLine(const TString& text)
{
    // Stored before the block's text is changed, so GetText and the next SetText see the text
    // without the tag.
    mFitSource = text;
    // Too wide, the layout breaks the line, within a word if it must.
    for (int32_t size = mBlock->GetPointSize() - 1; size >= kSmallestFitSize && mBlock->GetLineCount() > 1; --size)
        mBlock->SetText(TString::Format("<font size=\"%d\">", size) + text + "</font>");
}

TString TText::GetText() const
{
    if (!mBlock)
        return TString();
    return mFitLine ? mFitSource : mBlock->GetText();
}

void TText::SetScrollPosition(float position, uint32_t)
{
    if (!mBlock)
        return;
    const int range = mBlock->GetScrollLimit(kScale, mPadding);
    // With a range of 4 lines, position 1 gives 4.5 and position 0.5 gives 2.25.
    mBlock->SetScrollPosition((kScrollBias + static_cast<float>(range)) * position);
    Invalidate();
}

void TText::SetLayoutFlags(int32_t flags)
{
    if (!mBlock)
        return;
    mBlock->SetFlags(flags);
    Invalidate();
}

void TText::SetFirstLine(float line)
{
    // A frame is asked for only if the line differs and the block accepts it.
    if (mBlock && mBlock->GetScrollPosition() != line && mBlock->SetScrollPosition(line))
        Invalidate();
}

void TText::SetRotation(float degrees, int32_t originX, int32_t originY)
{
    if (mBlock)
        mBlock->SetRotation(degrees, originX, originY);
}

TRect TText::GetTextBounds() const { return mBlock ? mBlock->GetTextBounds(kScale) : TRect(); }

int TText::GetLineCount() const { return mBlock ? mBlock->GetLineCount() : 0; }

bool TText::GetLabel(TString& label) const
{
    label = GetText();
    return true;
}

bool TText::SetLabel(const TString& label)
{
    SetText(label);
    return true;
}

bool TText::OnMouseDown(const TPoint& point)
{
    if (!mBlock)
        return false;
    mPressedTag = mBlock->GetTagAtPoint(point, mPadding);
    // A press beside the links is left for others to handle.
    return mPressedTag.Length() != 0;
}

bool TText::OnMouseMove(const TPoint& point)
{
    if (!mBlock)
        return false;
    const bool hoverChanged = mBlock->UpdateHoverTag(&point, mPadding);
    const bool onLink = mBlock->GetHoverTag().Length() != 0;
    // The frame is also needed when the pointer has just left a link, to draw it without its hover
    // look.
    if (hoverChanged || onLink)
        Invalidate();
    if (!onLink)
        return false;
    // Holding the capture over a link lets OnCaptureLost clear the hover state later.
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->AddCapture(this);
    return true;
}

bool TText::OnCaptureLost()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    if (mBlock) {
        // No point means that no link is under the mouse.
        mBlock->UpdateHoverTag(nullptr, mPadding);
        Invalidate();
    }
    if (manager)
        manager->ReleaseCapture(this);
    return true;
}

bool TText::OnMouseUp(const TPoint& point)
{
    if (mPressedTag.Length() == 0)
        return false;
    // The command may take this window away: nothing of it is used after.
    const TString pressed = mPressedTag;
    mPressedTag = TString();
    // The release must be over the same link as the press. Elsewhere nothing runs, but the release
    // still counts as handled.
    if (mBlock && mBlock->GetTagAtPoint(point, mPadding) == pressed)
        RunLink(pressed);
    return true;
}

void TText::RunLink(const TString& tag)
{
    // A text outside any modal window finds no command window either.
    TModalWindow* modal = GetParentModal();
    // The link's id is the name of the window to look for.
    TWindow* target = modal ? modal->FindChild(tag) : nullptr;
    if (!target) {
        TraceLog("ERROR: Command window %s not found", tag.CStr());
        return;
    }
    IButton* button = IButton::FromWindow(target);
    if (!button) {
        TraceLog("ERROR: Command window %s not a derived class of TButton", tag.CStr());
        return;
    }
    button->DoCommand();
}
