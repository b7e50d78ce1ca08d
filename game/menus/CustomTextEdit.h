#pragma once

#include <cstdint>

#include "core/base/Random.h"
#include "core/base/String.h"
#include "core/runtime/AssetMap.h"
#include "core/windows/widgets/TextEdit.h"

// The game's text edit ("TextEdit"): each character typed plays one of four
// typing sounds, in a sequence that is the same for every edit; with
// "clearinitial" the style's text goes at the first key or click; the
// window named by "enablewindow" (an OK button, say) shows only while the
// edit holds text; a character typed that the fonts cannot draw puts the
// string table's "refusallabel" into the text window named by
// "refusalwindow", so that it does not vanish without a word.
class CCustomTextEdit : public TTextEdit {
public:
    static constexpr int kTypingSounds = 4;

    CCustomTextEdit();

    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CCustomTextEdit, TTextEdit)

    void Init(TWindowStyle& style) override;
    // A click that clears the initial text is used up by it.
    bool OnMouseUp(const TPoint& point) override;
    bool AcceptsInput(int32_t kind, char character) override;
    bool AcceptsChar(int32_t kind, uint32_t codePoint) override;

private:
    void ClearInitialText();
    void PlayTypingSound();
    // Shows the companion when the text's length plus delta is above 0.
    void UpdateCompanion(int delta);
    // The window of the modal window named by the style key's value, or null.
    TWindow* StyleWindow(const TString& name);
    void SayRefusal();

    TAssetMap mSounds;
    TRandom mRandom;
    bool mInitialCleared = true;
    TString mEnableWindow;
    TString mRefusalWindow;
    TString mRefusalLabel;
};
