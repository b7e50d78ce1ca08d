#pragma once

#include <cstdint>

#include "core/base/Rect.h"
#include "core/base/String.h"
#include "core/base/Vector.h"
#include "core/windows/ScriptWidget.h"
#include "core/windows/Window.h"

class TTextBlock;

// A text label: a window that owns one laid-out text block and draws it in
// its rectangle, faded by its alpha. Labels from a style are looked up in
// the string table while the window script's text mode is on, unless they
// are marked literal. The text scrolls by a position between 0 and 1 and
// turns about an origin aligned like a window position. Runs of the text
// that carry a link id work as links: a click on one runs the command of the
// button of that name in the text's modal window.
//
// Without a size the window has no block; it then draws nothing and every
// text operation does nothing or answers empty.
class TText : public TWindow, public IScriptWidget {
public:
    // True also puts the window in the off-screen drawing pass.
    explicit TText(bool offscreen = false);
    ~TText() override;

    // The creator of the window type "Text".
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(TText, TWindow)

    // "font" {name, point size, {r, g, b, a}}, "label", "flags" (or
    // "defflags"), "padding", "rotation", "rotationOriginX/Y" and
    // "rotationAlign" (bits as "align"), "fitline" (the text kept on one
    // line, its size shrunk until it fits the width, as a name of any
    // letters must), and the window's own keys.
    void Init(TWindowStyle& style) override;
    void Draw() override;
    // 0 shows the first line, 1 scrolls the last lines into view.
    void SetScrollPosition(float position, uint32_t) override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    bool OnCaptureLost() override;

    // Lays the text out again and redraws, unless it is the same text.
    virtual void SetText(const TString& text);
    // The text as set (without the size "fitline" gave it).
    virtual TString GetText() const;

    // Makes the block (nothing, and false, for a width or height of 0) and
    // sizes the window to it.
    bool CreateBlock(const TString& text, int32_t width, int32_t height, int32_t flags, const TString& fontName,
                     int32_t pointSize, const TVec4& color);
    // Lays the text out again with the layout flags (TTextBlock's).
    void SetLayoutFlags(int32_t flags);
    // Shows the text from that line on; a fraction moves it up by that share
    // of a line, a negative line is refused.
    void SetFirstLine(float line);
    // Degrees about the origin (pixels from the window's top left).
    void SetRotation(float degrees, int32_t originX, int32_t originY);
    // The rectangle the laid-out text covers, in window pixels.
    TRect GetTextBounds() const;
    int GetLineCount() const;
    void SetAlpha(float alpha) { mAlpha = alpha; }
    // The alpha of the text's colour; without a text block, the alpha the
    // window draws with.
    float GetAlpha() const;
    // Sets what GetAlpha reads.
    void SetTextAlpha(float alpha);

    bool GetLabel(TString& label) const override;
    bool SetLabel(const TString& label) override;

protected:
    // Null while the window has no size.
    TTextBlock* GetBlock() const { return mBlock; }

private:
    // Text windows are drawn and measured at their natural size.
    static constexpr float kScale = 1.0f;
    // Added to the scroll range before the position scales it: at 1 the
    // text stands half a line past the first line from which the end shows.
    static constexpr float kScrollBias = 0.5f;

    // The style's label as shown: literal, or from the string table.
    static TString LookUpLabel(const TString& label);
    // The button of the link's name in the modal window runs its command.
    void RunLink(const TString& tag);
    // Shrinks the text, laid out at the block's size, until it takes one line.
    void FitLine(const TString& text);

    TTextBlock* mBlock = nullptr;
    float mAlpha = 1.0f;
    // Pixels added to every line's height.
    int32_t mPadding = 0;
    // The link under the mouse when the button went down.
    TString mPressedTag;
    bool mFitLine = false;
    // With "fitline": the text as set, which the block holds in a size.
    TString mFitSource;
};
