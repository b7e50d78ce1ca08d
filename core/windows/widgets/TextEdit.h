#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/base/Clock.h"
#include "core/base/String.h"
#include "core/windows/widgets/Text.h"

// A one-line text field. It keeps its own text (UTF-8) and a caret (a byte
// index), and shows the text as typed (a "<" in it opens no markup tag), or
// one "*" per byte in password mode, with a blinking caret while it has the
// keyboard focus. It takes typed characters,
// Backspace, the arrows, Delete and pasting (Ctrl+V, Insert), limits the
// length, refuses characters its font cannot draw, swallows the characters
// listed as ignored, and posts a message of type 7 named by the edit for
// every key stroke it takes. The edits of one modal window form a group in
// which Tab moves the focus.
//
// Limits: without "utf8" a character is taken while the text is shorter
// than length - 1 bytes, whatever its own length, and lead bytes are refused
// unless in password mode; with it, at most length characters. Every step over the text is bounded by its
// end: a truncated or malformed sequence counts as one byte.
//
// Subclasses widen or narrow what is taken, and react to refusals, through
// AcceptsInput.
class TTextEdit : public TText {
public:
    // What AcceptsInput and AcceptsChar are asked about.
    enum EInput : int32_t {
        kInsert = 0,
        kMove = 1,  // a move or deletion by one character
        kEnter = 2,
        kTab = 3,
        kPaste = 4,
        kRefused = 5,  // a notice of refused input
    };
    // The caret shows in the second half of each period.
    static constexpr uint32_t kBlinkPeriod = 800;
    static constexpr uint32_t kBlinkRefresh = 200;

    TTextEdit();
    ~TTextEdit() override;

    // The creator of the window type "TextEdit".
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(TTextEdit, TText)

    bool Activate() override;
    // "password", "length" (default 10), "ignore" and "utf8"; the label is
    // the initial text, taken as written.
    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnTimer() override;
    bool OnChar(char character) override;
    bool OnCharString(const TString& character) override;
    bool OnKeyDown(char key, uint32_t modifiers) override;
    // The caret goes to the end.
    void SetText(const TString& text) override;
    TString GetText() const override;

    // The hook of every input: moves and pastes are taken; a character while
    // there is room (refusing it with a kRefused notice otherwise); Enter,
    // Tab and notices are not.
    virtual bool AcceptsInput(int32_t kind, char character);
    // A character to insert is checked against the length in characters
    // (with "utf8") and the glyphs of the edit's font and the default font
    // before AcceptsInput; other kinds go to AcceptsInput at once.
    virtual bool AcceptsChar(int32_t kind, uint32_t codePoint);

    // Replaces the whole text by the clipboard text's first `length`
    // characters, less the ignored characters and control bytes. False,
    // changing nothing, for an empty text and, without "utf8", for one with
    // lead bytes.
    bool Paste(const TString& clipboard);

    // True when the edit's font or the default font has the character's
    // glyph (always without a text block).
    bool CanDraw(uint32_t codePoint) const;

    void SetPassword(bool password);
    void SetUtf8(bool utf8) { mUtf8 = utf8; }
    void SetIgnore(const TString& ignore) { mIgnore = ignore; }
    uint32_t GetCaret() const { return mCaret; }

    // Characters of the text, a truncated or malformed sequence counting as
    // one.
    static int Utf8CharCount(const TString& text);
    // Bytes from the start of the character before the caret to the caret.
    static int PrevCharLength(const TString& text, uint32_t caret);

private:
    friend class TextSpider;
    using TGroup = std::vector<TTextEdit*>;

    // Joins the group of the modal window's edits and arms the blink timer,
    // once, when the edit lies in a modal window.
    void Attach();
    void Detach();
    // Gives the text block the text as shown, with the caret while focused.
    void UpdateDisplay();
    void DeleteBeforeCaret();
    void MoveFocusInGroup();
    void PostChange();

    int32_t mLength = 10;
    std::shared_ptr<TGroup> mGroup;
    TString mText;
    uint32_t mCaret = 0;
    bool mUtf8 = false;
    bool mPassword = false;
    bool mCaretShown = false;
    TString mIgnore;
    TClock mCaretClock;
};
