/*
 * Drives text edits made from script tables and checks their text, caret, messages and focus. Keys
 * go either straight to the edit's handlers, mostly through Type(), or as events through the
 * window manager where the focus matters. An edit holds two texts: its own GetText() is what was
 * typed, while TText::GetText() is what is displayed, with stars and the caret mark. Carets are
 * counted in bytes, also in UTF-8 mode. Time is the host's clock, which the tests set by hand
 * before they let the blink timer run.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/Utf.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScript.h"
#include "core/windows/widgets/TextEdit.h"
#include "tests/core/windows/widgets/support/TextWidgetFixture.h"

namespace {

using TextEdit = TextWidgetFixture;

// The handlers take a char. The arrow codes lie above 127 (130 and 131 in the recorded questions),
// so they are negative where char is signed.
constexpr char kLeft = char(TPlatformEvent::ArrowLeft);
constexpr char kRight = char(TPlatformEvent::ArrowRight);
constexpr char kDelete = char(TPlatformEvent::DeleteKey);
constexpr char kInsert = char(TPlatformEvent::InsertKey);

// Feeds the keys to the edit: "<BS>", "<L>", "<R>" and "<DEL>" are
// Backspace, the arrows and Delete; "<xx>" is the byte of that hex value
// typed alone; any other text goes in one UTF-8 character at a time.
void Type(TTextEdit& edit, const std::string& keys)
{
    // A '<' always opens a key name and needs its '>'. Without one, find() gives npos, and npos +
    // 1 wraps to 0 and starts the keys over.
    for (size_t i = 0; i < keys.size();) {
        if (keys[i] == '<') {
            const size_t end = keys.find('>', i);
            const std::string name = keys.substr(i + 1, end - i - 1);
            // The names are tried before the hex reading, because std::stoi stops at the first
            // character that is no hex digit: "DEL" would pass as DE.
            if (name == "BS")
                edit.OnChar(8);
            else if (name == "L")
                edit.OnKeyDown(kLeft, 0);
            else if (name == "R")
                edit.OnKeyDown(kRight, 0);
            else if (name == "DEL")
                edit.OnKeyDown(kDelete, 0);
            else
                edit.OnChar(char(std::stoi(name, nullptr, 16)));
            i = end + 1;
            continue;
        }
        // The lead byte tells how many bytes belong together, as 3 for "€", so the edit gets the
        // whole character in one call.
        const size_t length = size_t(Utf8SequenceLength(uint8_t(keys[i])));
        edit.OnCharString(keys.substr(i, length).c_str());
        i += length;
    }
}

// Records every question put to AcceptsInput as "kind:byte".
class RecordingEdit : public TTextEdit {
public:
    // A plain function, as the script's type registration takes one to make the window.
    static TWindow* Create() { return new RecordingEdit; }

    // Notes the question and leaves the answer to the base class, so the edit behaves as an
    // ordinary one.
    bool AcceptsInput(int32_t kind, char character) override
    {
        // Through uint8_t, so that a code such as 131 is written as 131 and not as a negative
        // number.
        asked.push_back(std::to_string(kind) + ":" + std::to_string(int(uint8_t(character))));
        return TTextEdit::AcceptsInput(kind, character);
    }

    std::vector<std::string> asked;
};

TEST_F(TextEdit, TypingDeletingAndMovingKeepToTheLimitsAndTheUtf8Sequences)
{
    // Each row gives style, label and keys, then the text, caret and message count expected. Taken
    // characters and Backspace count as messages, arrows and Delete do not. In the arrow row the
    // caret goes from 8 back over 4 and 3 bytes to 1, then b makes it 2, passing "€" makes it 5
    // and c makes it 6.
    const struct {
        const char* what;
        const char* style;
        const char* label;
        const char* keys;
        const char* text;
        uint32_t caret;
        size_t messages;
    } cases[] = {
        {"length 10 without utf8 holds nine characters", "", "", "abcdefghij", "abcdefghi", 9, 9},
        {"length 10 with utf8 holds ten characters", "utf8 = true", "", "ééééééééééx", "éééééééééé", 20, 10},
        {"a lead byte needs utf8 or password", "", "a", "é", "a", 1, 0},
        {"password takes a lead byte without utf8", "password = true", "", "é", "é", 2, 1},
        {"Backspace takes whole sequences", "utf8 = true", "aé€😀", "<BS><BS>", "aé", 3, 2},
        {"the arrows step over whole sequences", "utf8 = true", "a€😀", "<L><L>b<R>c", "ab€c😀", 6, 2},
        {"Delete takes the sequence after the caret", "utf8 = true", "€x", "<L><L><DEL>", "x", 0, 0},
        {"nothing to delete or pass at either end", "", "ab", "<DEL><R><L><L><L><BS>", "ab", 0, 0},
        {"an ignored character is swallowed, with its message", "ignore = '-'", "", "a-b", "ab", 2, 3},
        {"a character that no font draws is refused", "utf8 = true", "", "中€", "€", 3, 1},
        // A lead byte typed alone is one byte, drawn as U+FFFD.
        {"a lone lead byte moves the caret by one byte", "utf8 = true", "", "<C3>a",
         "\xC3"
         "a",
         2, 2},
        {"a truncated sequence is one byte per step", "utf8 = true", "a\xE2\x82", "<BS><L><R><R>", "a\xE2", 2, 1},
        {"Delete stays inside a truncated sequence", "utf8 = true", "\xF0\x9F", "<L><L><DEL><DEL><DEL>", "", 0, 0},
        {"malformed bytes count as characters", "utf8 = true, length = 3", "a\xE2\x82", "b", "a\xE2\x82", 3, 0},
    };
    // The edits stay in place from row to row, so each needs a name of its own.
    int number = 0;
    for (const auto& c : cases) {
        const std::string name = "edit" + std::to_string(++number);
        TTextEdit* edit =
            Make<TTextEdit>("TextEdit", name, std::string("w = 300, h = 20, label = '") + c.label + "', " + c.style);
        ASSERT_NE(edit, nullptr) << c.what;
        // Drops any messages from the making, so that the count below is of the keys alone.
        TakeMessages();
        Type(*edit, c.keys);
        EXPECT_STREQ(edit->GetText().CStr(), c.text) << c.what;
        EXPECT_EQ(edit->GetCaret(), c.caret) << c.what;
        EXPECT_EQ(TakeMessages().size(), c.messages) << c.what;
    }
}

TEST_F(TextEdit, EveryTakenStrokePostsATextEditMessageNamedByTheEdit)
{
    TTextEdit* edit = Make<TTextEdit>("TextEdit", "name", "w = 300, h = 20");
    Type(*edit, "a<BS>");
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"7 name", "7 name"}));
}

TEST_F(TextEdit, TheLabelIsTheInitialTextAsWrittenAndPasswordModeShowsAStarPerByte)
{
    // Set before the edit is made: even in this mode the label has to arrive as written, '#'
    // included.
    manager->SetScriptTextMode(true);
    TTextEdit* edit =
        Make<TTextEdit>("TextEdit", "secret", "w = 300, h = 20, label = '#é1', password = true, utf8 = true");
    ASSERT_NE(edit, nullptr);
    EXPECT_STREQ(edit->GetText().CStr(), "#é1");
    EXPECT_EQ(edit->GetCaret(), 4u);
    // A star for each byte, not each character: '#' and '1' give one each and "é" two, although
    // utf8 is on.
    EXPECT_STREQ(edit->TText::GetText().CStr(), "****");
    // The setting belongs to the manager, so making the edit must leave it as it was for other
    // windows.
    EXPECT_TRUE(manager->GetScriptTextMode());
    // Scripts read and set the real text, never the stars.
    Run("label = GetLabel( 'secret' ); SetLabel( 'secret', 'new' )");
    EXPECT_EQ(Global("label"), "#é1");
    EXPECT_STREQ(edit->GetText().CStr(), "new");
    EXPECT_STREQ(edit->TText::GetText().CStr(), "***");
}

TEST_F(TextEdit, TheCaretShowsInTheSecondHalfOfEachPeriodOnlyWhileFocused)
{
    host->now = 0;
    TTextEdit* edit = Make<TTextEdit>("TextEdit", "e", "w = 300, h = 20, label = 'ab'");
    // Moves the caret from the end to between the letters, so that its mark is seen to follow the
    // caret.
    Type(*edit, "<L>");
    const auto shown = [&] { return std::string(edit->TText::GetText().CStr()); };

    // The times fit a period of 800: 500 and 799 are in the second half, 1000 is 200 into the next
    // period and 1201 is 401 into it. At 500 nothing shows until the edit has the focus.
    host->now = 500;
    edit->OnTimer();
    EXPECT_EQ(shown(), "ab");
    manager->SetFocus(edit);
    edit->OnTimer();
    EXPECT_EQ(shown(), "a<cursor>b");
    host->now = 799;
    edit->OnTimer();
    EXPECT_EQ(shown(), "a<cursor>b");
    host->now = 1000;
    edit->OnTimer();
    EXPECT_EQ(shown(), "ab");
    host->now = 1201;
    // No timer call follows: changing the mode has to rebuild the display by itself, with the
    // caret mark kept in its place.
    edit->SetPassword(true);
    EXPECT_EQ(shown(), "*<cursor>*");
}

TEST_F(TextEdit, TheBlinkTimerRefreshesTheDisplay)
{
    host->now = 0;
    TTextEdit* edit = Make<TTextEdit>("TextEdit", "e", "w = 300, h = 20, label = 'ab'");
    manager->SetFocus(edit);
    // OnTimer() is not called by hand here, so the mark can only appear if idling runs the edit's
    // timer. The caret stands at the label's end.
    Idle(450);
    EXPECT_STREQ(edit->TText::GetText().CStr(), "ab<cursor>");
}

TEST_F(TextEdit, ACaretBlinkingOnAHiddenPageAsksForNoFrame)
{
    host->now = 0;
    TTextEdit* edit = Make<TTextEdit>("TextEdit", "e", "w = 300, h = 20, label = 'ab'");
    manager->SetFocus(edit);
    // The flag is changed on the parent while the edit's own stays set, so the edit has to take
    // its parent into account.
    TWindow* page = edit->GetParent();
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        page->SetFlags(shown ? page->GetFlags() | kWindowVisible : page->GetFlags() & ~uint32_t(kWindowVisible));
        // Lets the redraw that the flag change may have asked for pass, so that a dirty manager
        // afterwards is the timer's doing.
        Idle(1000);
        ASSERT_FALSE(manager->IsDirty());
        host->now += 500;
        edit->OnTimer();
        EXPECT_EQ(manager->IsDirty(), shown);
    }
}

TEST_F(TextEdit, RefusalsEnterAndTabAreToldToTheSubclass)
{
    // Has to come before the script that names the type.
    script->RegisterWindowType("RecordingEdit", &RecordingEdit::Create);
    auto* edit = Make<RecordingEdit>("RecordingEdit", "e", "w = 300, h = 20, length = 2, utf8 = true");
    ASSERT_NE(edit, nullptr);
    // With room for two characters, "b" and "c" are taken and "d" is refused. The right arrow at
    // the end and Backspace at the start are refused too, while both left arrows move.
    Type(*edit, "中b<0D>cd<R><L><L><BS>");
    EXPECT_FALSE(edit->OnChar(9));
    // A refused character above U+007F is told as a space; keys by their code.
    EXPECT_EQ(edit->asked, (std::vector<std::string>{"5:32", "0:98", "2:13", "0:99", "5:100", "5:131", "1:130", "1:130",
                                                     "5:8", "3:9"}));
    EXPECT_STREQ(edit->GetText().CStr(), "bc");
}

TEST_F(TextEdit, TabMovesTheFocusToTheNextShownEditOfTheModalWindow)
{
    // Apart, so that a declined Tab falling through to the windows under the
    // event's point (0, 0) meets no other edit.
    TTextEdit* first = Make<TTextEdit>("TextEdit", "first", "y = 200, w = 300, h = 20");
    // The two edits sit inside a panel and the first one outside, so Tab has to cross from one
    // parent to another.
    Run("Window{ name = 'panel', w = 300, h = 100, TextEdit{ name = 'hidden', y = 20, w = 300, h = 20 }, "
        "TextEdit{ name = 'last', y = 40, w = 300, h = 20 } }()");
    TWindow* hidden = root->FindChild("hidden");
    TWindow* last = root->FindChild("last");
    // Hidden, yet between the other two in order, so that Tab has something to skip.
    hidden->SetFlags(hidden->GetFlags() & ~kWindowVisible);

    manager->SetFocus(first);
    Event(TPlatformEvent::Character, 0, 0, 9);
    EXPECT_EQ(manager->GetFocus(), last);
    Event(TPlatformEvent::Character, 0, 0, 9);
    // From the last edit the focus wraps round to the first.
    EXPECT_EQ(manager->GetFocus(), first);
    // A wide character event that the edit declines comes back to it as a
    // byte: the focus still moves one edit on.
    Event(TPlatformEvent::UnicodeCharacter, 0, 0, 9);
    EXPECT_EQ(manager->GetFocus(), last);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(TextEdit, PlainKeysAreSwallowedAndKeysWithModifiersPassOn)
{
    TTextEdit* edit = Make<TTextEdit>("TextEdit", "e", "w = 300, h = 20");
    // Shift still counts as plain; Control, Alt and Extended let the key pass on, so that others
    // can use it. 0x5B, the code after 'Z', and the higher ones listed pass even without a
    // modifier.
    const struct {
        char key;
        uint32_t modifiers;
        bool handled;
    } cases[] = {
        {'A', 0, true},
        {'A', TPlatformEvent::Shift, true},
        {'A', TPlatformEvent::Control, false},
        {'A', TPlatformEvent::Alt, false},
        {'A', TPlatformEvent::Extended, false},
        {0x5B, 0, false},
        {0x70, 0, false},
        {0x7F, 0, false},
        {'V', 0, true},
        {kInsert, TPlatformEvent::Alt, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(edit->OnKeyDown(c.key, c.modifiers), c.handled) << int(c.key) << " " << c.modifiers;
}

TEST_F(TextEdit, APasteReplacesTheTextByTheCleanedStartOfTheClipboard)
{
    TTextEdit* edit = Make<TTextEdit>("TextEdit", "e", "w = 300, h = 20, label = 'typed', ignore = '-'");
    // The text is cut to ten characters first and cleaned after: of a, b, -, c, tab, d, \x01, e,
    // f, g three are dropped and seven stay. The literal is split because the e would otherwise be
    // read as part of the hex escape.
    EXPECT_TRUE(edit->Paste("ab-c\td\x01"
                            "efghijklmnopqrstuvwxyz0123"));
    EXPECT_STREQ(edit->GetText().CStr(), "abcdefg");
    EXPECT_EQ(edit->GetCaret(), 7u);

    // Without utf8 the bytes of "é" are refused, and the whole paste with them. A refused or empty
    // paste leaves the old text standing.
    EXPECT_FALSE(edit->Paste("café"));
    EXPECT_FALSE(edit->Paste(""));
    EXPECT_STREQ(edit->GetText().CStr(), "abcdefg");

    TTextEdit* wide = Make<TTextEdit>("TextEdit", "wide", "w = 300, h = 20, utf8 = true, length = 3");
    // Three characters are the limit, so the cut falls before "中" and the stray lead byte, and
    // neither spoils the paste.
    EXPECT_TRUE(wide->Paste("é€😀中\xF0"));
    EXPECT_STREQ(wide->GetText().CStr(), "é€😀");
    // A truncated sequence is kept, each of its bytes counting as a character: 1 + 2 just fills
    // the length of 3.
    EXPECT_TRUE(wide->Paste("a\xF0\x9F"));
    EXPECT_STREQ(wide->GetText().CStr(), "a\xF0\x9F");
    EXPECT_EQ(wide->GetCaret(), 3u);
}

}  // namespace
