/*
 * Lets the player type, delete, move the caret and paste in a single text field, and shows the
 * result through the text label it builds on. The typed text and the caret, a byte offset into it,
 * are the source; UpdateDisplay turns them into quoted markup with a blinking caret and must
 * follow each change to them. Before typed text goes in, AcceptsChar and AcceptsInput are asked,
 * which also hear of refusals. The fields of one modal window share a group, joined in Attach and
 * left in Detach, through which the tab key moves the focus.
 */
#include "core/windows/widgets/TextEdit.h"

#include <algorithm>

#include "core/base/Utf.h"
#include "core/graphics/FontCache.h"
#include "core/graphics/MarkupChar.h"
#include "core/graphics/TextBlock.h"
#include "core/runtime/Platform.h"
#include "core/windows/Message.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowStyle.h"
#include "core/windows/widgets/TextSpider.h"

namespace {

constexpr int32_t kDefaultLength = 10;
constexpr char kBackspace = 8;
constexpr char kTabKey = 9;
constexpr char kEnterKey = 13;
constexpr char kPasteLetter = 'V';
// Key-down codes below these are taken by the modal window's hot keys.
constexpr uint8_t kFirstUnhandledKey = 0x5B;
constexpr uint8_t kLastUnhandledKey = 0x7F;
constexpr uint32_t kPassOnModifiers = TPlatformEvent::Control | TPlatformEvent::Alt | TPlatformEvent::Extended;
constexpr uint32_t kReplacementCharacter = 0xFFFD;
const char* const kCaretMarker = "<cursor>";

// UTF-8 continuation bytes have the top bits 10: 0xA9 passes, the lead byte 0xC3 does not.
bool IsContinuation(char byte) { return (static_cast<uint8_t>(byte) & 0xC0) == 0x80; }

// Bytes of the character at the position: its whole sequence when every
// continuation byte is there, else 1; 0 at or past the end.
int CharLengthAt(const TString& text, int position)
{
    const int remaining = text.Length() - position;
    if (position < 0 || remaining <= 0)
        return 0;
    const auto lead = static_cast<uint8_t>(text.CharAt(position));
    const int length = lead >= 0xF8 ? 1 : Utf8SequenceLength(lead);
    // A sequence cut off by the end of the text, such as 0xE2 0x82 alone, counts byte by byte.
    if (length > remaining)
        return 1;
    for (int i = 1; i < length; ++i)
        if (!IsContinuation(text.CharAt(position + i)))
            return 1;
    return length;
}

// The code point of the text's first character; U+FFFD for a malformed one.
uint32_t FirstCodePoint(const TString& text)
{
    // A byte of 0x80 or more that stands alone is no complete UTF-8 character.
    if (CharLengthAt(text, 0) == 1 && static_cast<uint8_t>(text.CharAt(0)) >= 0x80)
        return kReplacementCharacter;
    return DecodeUtf8Char(text.CStr());
}

// The byte for AcceptsInput: the character itself when it is one byte long.
char InputByte(uint32_t codePoint) { return codePoint < 0x80 ? static_cast<char>(codePoint) : ' '; }

bool HasGlyph(const TTextBlock& block, uint32_t codePoint)
{
    TFontCache* cache = TFontCache::GetInstance();
    if (!cache)
        return false;
    // The field's own font is tried first, then the default font file. Without a font cache no
    // character counts as drawable.
    for (const TString& name : {block.GetFontName(), TString(TFontCache::kDefaultFontFile)}) {
        const TVecFont* font = cache->GetFont(name);
        if (font && font->FindGlyph(codePoint) >= 0)
            return true;
    }
    return false;
}

TString Asterisks(int count)
{
    TString stars;
    for (int i = 0; i < count; ++i)
        stars += '*';
    return stars;
}

}  // namespace

TTextEdit::TTextEdit()
{
    AddFlags(kWindowTakesFocus);
    // The clock runs from the start and gives the phase of the blinking caret.
    mCaretClock.Reset();
    mCaretClock.Start();
}

// The group holds plain pointers, so the field must leave it before it goes.
TTextEdit::~TTextEdit() { Detach(); }

TWindow* TTextEdit::Create() { return new TTextEdit; }

TClassId TTextEdit::ClassId() { return ClassIdOf(&TTextEdit::Create); }

bool TTextEdit::Activate()
{
    Attach();
    return true;
}

void TTextEdit::Init(TWindowStyle& style)
{
    Attach();
    // The field's own keys are read before the base class runs, because that already sets and
    // displays the initial text.
    const bool password = style.GetBool("password", false);
    const int32_t length = style.GetInt("length", kDefaultLength);
    const TString ignore = style.GetString("ignore", TString());
    SetUtf8(style.GetBool("utf8", false));
    // The initial text is taken as written, never looked up.
    TWindowManager* manager = TWindowManager::GetInstance();
    // The call returns the earlier mode, which is put back once the base class has read the label.
    const bool textMode = manager && manager->SetScriptTextMode(false);
    if (password)
        SetPassword(true);
    // Reaches this class's SetText through CreateBlock, so the initial text becomes the typed
    // text, with the caret at its end. It is not cut to "length".
    TText::Init(style);
    if (manager)
        manager->SetScriptTextMode(textMode);
    mLength = length;
    SetIgnore(ignore);
}

void TTextEdit::Draw()
{
    // Tries again for a field that had no modal window when it was set up.
    Attach();
    TText::Draw();
}

bool TTextEdit::OnTimer()
{
    // Keeps the caret blinking while no key is pressed.
    UpdateDisplay();
    return true;
}

void TTextEdit::Attach()
{
    // Makes repeated calls cheap: once the field has a group, nothing more happens.
    if (mGroup)
        return;
    TModalWindow* modal = GetParentModal();
    if (!modal)
        return;
    StartTimer(kBlinkRefresh, true, true, false);
    // The walk over the modal window's children may give this field a group that exists already.
    // If it does not, the field starts one of its own.
    TextSpider spider(this);
    modal->VisitChildren(spider, false);
    if (!mGroup) {
        mGroup = std::make_shared<TGroup>();
        mGroup->push_back(this);
    }
}

void TTextEdit::Detach()
{
    if (mGroup) {
        mGroup->erase(std::remove(mGroup->begin(), mGroup->end(), this), mGroup->end());
        // The group is shared; the last field to let go frees it.
        mGroup.reset();
    }
    StopTimer();
}

void TTextEdit::SetText(const TString& text)
{
    mText = text;
    // The caret goes to the end, which also keeps it within the new text.
    mCaret = static_cast<uint32_t>(mText.Length());
    UpdateDisplay();
}

TString TTextEdit::GetText() const { return mText; }

void TTextEdit::SetPassword(bool password)
{
    mPassword = password;
    UpdateDisplay();
}

// A password shows one asterisk for each byte, not for each character, so the caret's byte offset
// splits the asterisks at the right place. A two-byte character therefore shows as two.
void TTextEdit::UpdateDisplay()
{
    // The typed text shows as typed: a "<" in it opens no tag.
    const TString shown = mPassword ? Asterisks(mText.Length()) : mText;
    TWindowManager* manager = TWindowManager::GetInstance();
    if (!manager || manager->GetFocus() != this) {
        // Without the focus no caret is shown, whatever the phase.
        TText::SetText(QuoteMarkup(shown));
        return;
    }
    // The caret shows in the second half of each period: were the period 1000, a time of 1600
    // would leave 600, which is over 500.
    const bool caretPhase = mCaretClock.GetTime() % kBlinkPeriod > kBlinkPeriod / 2;
    if (caretPhase != mCaretShown) {
        mCaretShown = caretPhase;
        // A field on a page that is not shown keeps its focus, but its
        // caret blinks unseen.
        if (!IsHiddenInTree())
            manager->Invalidate();
    }
    const int caret = static_cast<int>(mCaret);
    // The text on both sides is quoted and the marker is not, so the marker is the only tag the
    // layout sees. With "abc" and the caret at 2 it stands between "ab" and "c".
    TText::SetText(caretPhase
                       ? QuoteMarkup(shown.Substring(0, caret)) + kCaretMarker + QuoteMarkup(shown.Substring(caret))
                       : QuoteMarkup(shown));
}

bool TTextEdit::AcceptsInput(int32_t kind, char character)
{
    switch (kind) {
    case kMove:
    case kPaste:
        return true;
    case kInsert:
        // Without UTF-8 the limit stays one below the length: at 10 the ninth byte goes in and the
        // tenth is refused. With UTF-8 the limit is checked in AcceptsChar.
        if (mUtf8 || mText.Length() + 1 < mLength)
            return true;
        // Reports the refusal; the answer does not matter.
        AcceptsInput(kRefused, character);
        return false;
    // Tab, enter and refusals are not taken here, so a tab goes on to move the focus.
    default:
        return false;
    }
}

bool TTextEdit::AcceptsChar(int32_t kind, uint32_t codePoint)
{
    if (kind != kInsert)
        return AcceptsInput(kind, InputByte(codePoint));
    bool accepted;
    // Counts characters, not bytes, so a length of 10 takes ten characters of any width.
    if (mUtf8 && Utf8CharCount(mText) >= mLength)
        accepted = false;
    else
        accepted = CanDraw(codePoint);
    // AcceptsInput has the last word even on a character that fits and can be drawn.
    if (accepted)
        return AcceptsInput(kInsert, InputByte(codePoint));
    if (codePoint < 0x80)
        AcceptsInput(kRefused, InputByte(codePoint));
    else
        AcceptsChar(kRefused, codePoint);
    return false;
}

// Before there is a block there is no font to ask, so every character passes.
bool TTextEdit::CanDraw(uint32_t codePoint) const { return !GetBlock() || HasGlyph(*GetBlock(), codePoint); }

bool TTextEdit::OnChar(char character) { return OnCharString(TString(&character, 1)); }

bool TTextEdit::OnCharString(const TString& character)
{
    const char first = character.CharAt(0);
    const auto byte = static_cast<uint8_t>(first);
    switch (first) {
    case kBackspace:
        // Nothing stands before the caret, so the key is reported as refused.
        if (mCaret == 0)
            return AcceptsChar(kRefused, byte);
        if (!AcceptsInput(kMove, first))
            return false;
        DeleteBeforeCaret();
        PostChange();
        return true;
    case kTabKey:
        if (AcceptsChar(kTab, byte)) {
            PostChange();
            return true;
        }
        // Reached when the tab was not taken as input. The key still counts as not handled.
        MoveFocusInGroup();
        return false;
    case kEnterKey:
        if (!AcceptsChar(kEnter, byte))
            return false;
        PostChange();
        return true;
    default:
        break;
    }
    // Other control characters are dropped. Bytes from 0x80 on need UTF-8 mode or a password field
    // to get further.
    if (byte < 0x20 || (byte >= 0x80 && !mPassword && !mUtf8))
        return false;
    // An ignored character is left out of the text, yet the key counts as handled and a change is
    // posted.
    if (mIgnore.Find(character) != -1) {
        PostChange();
        return true;
    }
    if (!AcceptsChar(kInsert, FirstCodePoint(character)))
        return false;
    // The caret moves by the bytes inserted, whatever the first byte claims:
    // a lead byte typed alone is one byte.
    const int caret = static_cast<int>(mCaret);
    mText = mText.Substring(0, caret) + character + mText.Substring(caret);
    mCaret += static_cast<uint32_t>(character.Length());
    UpdateDisplay();
    PostChange();
    return true;
}

void TTextEdit::DeleteBeforeCaret()
{
    const int length = PrevCharLength(mText, mCaret);
    if (length == 0)
        return;
    // The caret moves back first, because the erasing starts at its new place.
    mCaret -= static_cast<uint32_t>(length);
    mText.Erase(static_cast<int>(mCaret), length);
    UpdateDisplay();
}

void TTextEdit::MoveFocusInGroup()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    if (!mGroup || !manager)
        return;
    const TGroup& group = *mGroup;
    const size_t count = group.size();
    const size_t own = static_cast<size_t>(std::find(group.begin(), group.end(), this) - group.begin());
    // Starts with the next field and wraps round: the third of three tries the first, then the
    // second.
    for (size_t step = 1; step <= count; ++step) {
        TTextEdit* next = group[(own + step) % count];
        // The last step comes back to this field and takes it without a test, so the focus stays
        // here when no other field qualifies.
        if (step == count || ResolveInheritedFlag(next)) {
            manager->SetFocus(next);
            return;
        }
    }
}

void TTextEdit::PostChange()
{
    // Posted through the manager under the field's name, not sent straight to the parent.
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->PostMessage(new TMessage(kTextEditChanged, GetName(), nullptr));
}

bool TTextEdit::OnKeyDown(char key, uint32_t modifiers)
{
    Attach();
    const auto code = static_cast<uint8_t>(key);
    const int caret = static_cast<int>(mCaret);
    if (code == static_cast<uint8_t>(TPlatformEvent::ArrowLeft)) {
        // At either end of the text the arrow is reported as refused but still counts as handled.
        if (mCaret == 0) {
            AcceptsInput(kRefused, key);
            return true;
        }
        if (AcceptsInput(kMove, key)) {
            // Steps over a whole character, so the caret never lands inside a UTF-8 sequence that
            // PrevCharLength recognises.
            mCaret -= static_cast<uint32_t>(PrevCharLength(mText, mCaret));
            UpdateDisplay();
            return true;
        }
    } else if (code == static_cast<uint8_t>(TPlatformEvent::ArrowRight)) {
        if (caret >= mText.Length()) {
            AcceptsInput(kRefused, key);
            return true;
        }
        if (AcceptsInput(kMove, key)) {
            mCaret += static_cast<uint32_t>(CharLengthAt(mText, caret));
            UpdateDisplay();
            return true;
        }
    } else if (code == static_cast<uint8_t>(TPlatformEvent::DeleteKey)) {
        if (caret < mText.Length()) {
            // The caret stays, and the text after the erased character moves up to it.
            mText.Erase(caret, CharLengthAt(mText, caret));
            UpdateDisplay();
        } else {
            AcceptsInput(kRefused, key);
        }
        return true;
    } else if (code >= kFirstUnhandledKey && code <= kLastUnhandledKey) {
        return false;
    } else if ((key == kPasteLetter && (modifiers & TPlatformEvent::Control)) ||
               code == static_cast<uint8_t>(TPlatformEvent::InsertKey)) {
        TPlatform* platform = TPlatform::GetInstance();
        // A paste that puts nothing in falls through to the rule below, so a Ctrl+V is then passed
        // on.
        if (AcceptsChar(kPaste, code) && Paste(platform ? platform->StringFromClipboard() : TString()))
            return true;
    }
    // A plain key counts as handled here, although its character goes in through OnCharString.
    // With one of these modifiers it is left to others.
    return (modifiers & kPassOnModifiers) == 0;
}

bool TTextEdit::Paste(const TString& clipboard)
{
    // Without UTF-8 mode one character outside ASCII refuses the whole paste.
    if (clipboard.Length() == 0 || (!mUtf8 && !IsPlainAscii(clipboard)))
        return false;
    int end = 0;
    // Cuts after whole characters, and before the filters below, so the result can be shorter than
    // the length. At length 5 with "-" ignored, "12-345" is cut to "12-34" and becomes "1234".
    for (int count = 0; count < mLength && end < clipboard.Length(); ++count)
        end += CharLengthAt(clipboard, end);
    TString cut = clipboard.Substring(0, end);
    for (int i = 0; i < mIgnore.Length();) {
        // Taken character by character, so a multi-byte character is removed as a whole and not
        // byte by byte.
        const int length = CharLengthAt(mIgnore, i);
        cut.Replace(mIgnore.Substring(i, length), "", TString::AllOccurrences);
        i += length;
    }
    TString cleaned;
    // Drops control bytes such as line breaks. The cast keeps bytes from 0x80 on, which would be
    // negative where char is signed.
    for (int i = 0; i < cut.Length(); ++i)
        if (static_cast<uint8_t>(cut.CharAt(i)) >= 0x20)
            cleaned += cut.CharAt(i);
    // The paste replaces the whole text. Clearing it first lets the question below be asked of an
    // empty field.
    SetText(TString());
    if (cleaned.Length() != 0) {
        // Tells a subclass that text goes in; the text goes in whatever it says.
        AcceptsChar(kInsert, ' ');
        SetText(cleaned);
    }
    return true;
}

int TTextEdit::Utf8CharCount(const TString& text)
{
    int count = 0;
    // A malformed byte counts as one character.
    for (int i = 0; i < text.Length(); i += CharLengthAt(text, i))
        ++count;
    return count;
}

int TTextEdit::PrevCharLength(const TString& text, uint32_t caret)
{
    // A caret beyond the text is taken as standing at its end.
    const int end = std::min(static_cast<int>(std::min<uint32_t>(caret, INT32_MAX)), text.Length());
    int start = 0;
    // UTF-8 is walked from the start, so the borders match those used for moving right. In "aé", 3
    // bytes, the caret at 3 gives the last start 1 and a length of 2; at 0 the result is 0.
    for (int i = 0; i < end; i += CharLengthAt(text, i))
        start = i;
    return end - start;
}
