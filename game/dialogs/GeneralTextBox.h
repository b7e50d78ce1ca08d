#pragma once

#include <cstdint>

#include "core/base/String.h"
#include "core/script/OwnedScriptFunctions.h"
#include "core/windows/Window.h"

class TText;

// The game's text popup ("GeneralTextBox"): a localised text ("dialogTxt",
// with its arguments "dialogArg1" and "dialogArg2") shown page by page in the text "popupbody" (and "popupbodyh", which
// scrolls with it), and one button, "next_close". Words that opened by
// themselves take clicks only on the button itself, so that they are not
// closed unread; words that answer the player's own click ("asked" true)
// take any click on the box as a press of the button. The box's guard
// (`CBoxGuard`, laid over it by its script) keeps everything from it in its
// first half second and then presses the button at Enter and Escape (and,
// for words asked for, at a click beside). The popup's script turns the
// pages with "Next" and asks "isEnd" whether the text is over; both act on
// the box made last and do nothing once it is gone.
//
// While a box is open the scene behind it keeps running: its timer steps
// what the dialog on top would otherwise stop. The count of open boxes holds
// back the scene's first-visit help box.
class CGeneralTextBox : public TWindow {
public:
    CGeneralTextBox();
    ~CGeneralTextBox() override;

    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CGeneralTextBox, TWindow)

    // The boxes made and not yet destroyed.
    static int32_t GetOpenCount();

    void Init(TWindowStyle& style) override;
    // Sets the text and measures how many lines make a page.
    void PostCreate(TWindowStyle& style) override;
    // Scrolls the texts to the page's first line.
    void Draw() override;
    // Steps the overlay's running effects, the current scene and the HUD bar,
    // once each.
    bool OnTimer() override;
    // Every click is the box's: for words asked for, it presses
    // "next_close" (unless a developer key is picking a scene's items).
    bool OnMouseUp(const TPoint& point) override;

    // Turns to the next page; at the last page it stays and the box is at
    // its end.
    void Next();
    bool IsEnd() { return mAtEnd; }

    int32_t GetFirstLine() const { return mFirstLine; }
    int32_t GetLinesPerPage() const { return mLinesPerPage; }
    int32_t GetLineCount() const { return mLineCount; }

private:
    // The script functions, bound to this window (the glue file of the folder).
    void BindScriptFunctions();
    TText* FindText(const char* name);

    TString mTextLabel;
    TString mTextArg1;
    TString mTextArg2;
    int32_t mLinesPerPage = 0;
    int32_t mFirstLine = 0;
    int32_t mLineCount = 0;
    bool mCounted = false;
    bool mAtEnd = false;
    bool mAsked = false;
    TOwnedScriptFunctions mScriptFunctions;
};
