/*
 * Makes text windows through the window script and checks how they read labels, lay out, scroll,
 * rotate, follow links and ask for frames. Make and MakeOpen run one script line and look the new
 * window up by name; windows from MakeOpen also let a test read the text block behind them. The
 * redraw tests first bring the manager to a state that is not dirty, because that flag is shared
 * by its windows and would otherwise still be set by earlier steps.
 */
#include <list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/graphics/TextBlock.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowFlags.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScript.h"
#include "core/windows/widgets/Text.h"
#include "tests/core/windows/widgets/support/TextWidgetFixture.h"

namespace {

// A text window whose block the test may look at.
class OpenText : public TText {
public:
    static TWindow* Create() { return new OpenText; }
    using TText::GetBlock;
};

class Text : public TextWidgetFixture {
protected:
    // The fixture's constructor has already run here, so the text mode is on and the default style
    // is set before the type is registered.
    Text() { script->RegisterWindowType("OpenText", &OpenText::Create); }

    OpenText* MakeOpen(const std::string& name, const std::string& style)
    {
        // Make only proves that the window is a TText. The cast to OpenText holds because the type
        // name "OpenText" was registered with OpenText::Create. A null from Make stays null.
        auto* text = Make<TText>("OpenText", name, style);
        return static_cast<OpenText*>(text);
    }
    // Mouse events at a point of the text window.
    void Click(TWindow* window, TPoint down, TPoint up)
    {
        window->OnMouseDown(down);
        window->OnMouseUp(up);
    }
};

// A modal window is drawn from itself whatever the one under it shows: a
// text changed in a dialog over a hidden screen asks for a frame, and one
// on a hidden page of the dialog asks for none.
TEST_F(Text, AChangedTextAsksForAFrameWhereItIsDrawn)
{
    auto* dialog = new TModalWindow;
    manager->PushModal(dialog);
    Run("Window{ name = 'page', w = 100, h = 40, Text{ name = 'onPage', w = 100, h = 20, label = '#a' } }()");
    Run("Text{ name = 'inDialog', w = 100, h = 20, label = '#a' }()");
    auto* inDialog = static_cast<TText*>(dialog->FindChild("inDialog"));
    auto* onPage = static_cast<TText*>(dialog->FindChild("onPage"));
    ASSERT_TRUE(inDialog && onPage);
    // Only the visible bit is cleared and the other flags stay. The root goes dark under the
    // dialog, and below it the page goes dark inside the dialog, so the two texts differ only in
    // what hides them.
    root->SetFlags(root->GetFlags() & ~uint32_t(kWindowVisible));
    TWindow* page = dialog->FindChild("page");
    page->SetFlags(page->GetFlags() & ~uint32_t(kWindowVisible));
    for (const auto& [text, drawn] : {std::pair{inDialog, true}, std::pair{onPage, false}}) {
        SCOPED_TRACE(text->GetName().CStr());
        // Each round must start from a manager that is not dirty, or the request left by hiding
        // the windows or by the round before would pass for this one.
        Idle(1000);
        ASSERT_FALSE(manager->IsDirty());
        text->SetText("b");
        EXPECT_EQ(manager->IsDirty(), drawn);
    }
}

TEST_F(Text, LabelsAreLiteralWhenMarkedOrWhenTheTextModeIsOff)
{
    // With the text mode on, the leading "#" is cut off and "12.5" is shown as written without a
    // mark. With the mode off, "#" is an ordinary character of the text.
    const struct {
        bool textMode;
        const char* label;
        const char* shown;
    } cases[] = {
        {true, "#word", "word"},
        {true, "12.5", "12.5"},
        {false, "#word", "#word"},
    };
    int number = 0;
    for (const auto& c : cases) {
        manager->SetScriptTextMode(c.textMode);
        // The names become t1, t2 and t3, so that the lookup by name cannot find the window of an
        // earlier case.
        const std::string name = "t" + std::to_string(++number);
        TText* text = Make<TText>("Text", name, std::string("w = 100, h = 20, label = '") + c.label + "'");
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text->GetText().CStr(), c.shown) << c.label;
    }
}

TEST_F(Text, TheFontAndTheLayoutFlagsHaveTheirDefaults)
{
    // Replaces the fixture's default style, which would otherwise supply "fonts/edit.mvec" at 10
    // points and hide the defaults under test.
    Run("SetDefaultStyle{}");
    const TTextBlock* plain = MakeOpen("plain", "w = 100, h = 40")->GetBlock();
    EXPECT_STREQ(plain->GetFontName().CStr(), TFontCache::kBuiltinFontName);
    EXPECT_EQ(plain->GetPointSize(), 16);
    EXPECT_EQ(plain->GetVerticalAnchor(), 0);

    // A font table with size 0 gives 12 points, while a style without a font gives 16. No "flags"
    // is set, so "defflags" applies and the anchor is 20, half of the height 40. In the next case
    // an explicit "flags = 0" wins over the same "defflags" and the anchor is 0.
    const TTextBlock* zero =
        MakeOpen("zero", "w = 100, h = 40, label = '#x', font = { 'fonts/edit.mvec', 0 }, defflags = 4")->GetBlock();
    EXPECT_STREQ(zero->GetFontName().CStr(), "fonts/edit.mvec");
    EXPECT_EQ(zero->GetPointSize(), 12);
    EXPECT_EQ(zero->GetVerticalAnchor(), 20);

    const TTextBlock* flagged =
        MakeOpen("flagged", "w = 100, h = 40, label = '#x', defflags = 4, flags = 0")->GetBlock();
    EXPECT_EQ(flagged->GetVerticalAnchor(), 0);
}

// With "fitline" a text too wide for its window is made smaller until it
// takes one line; its own words and size stay as they were set.
TEST_F(Text, AFittedLineShrinksUntilItTakesOneLine)
{
    // Sixteen letters without a space, so the window that wraps has to break inside the word. The
    // "#" only marks the literal, which is why substr(1) gives the expected text below.
    const std::string word = "#WWWWWWWWWWWWWWWW";
    OpenText* wraps = MakeOpen("wraps", "w = 160, h = 40, label = '" + word + "', font = { '', 20 }");
    OpenText* fits = MakeOpen("fits", "w = 160, h = 40, label = '" + word + "', font = { '', 20 }, fitline = true");
    EXPECT_GT(wraps->GetLineCount(), 1);
    EXPECT_EQ(fits->GetLineCount(), 1);
    EXPECT_LE(fits->GetTextBounds().right, 160);
    EXPECT_EQ(fits->GetText(), TString(word.substr(1).c_str()));
    EXPECT_EQ(fits->GetBlock()->GetPointSize(), 20);

    fits->SetText("Ann");
    EXPECT_EQ(fits->GetBlock()->GetText(), TString("Ann")) << "a text that fits keeps its size";
    fits->SetText(std::string(60, 'W').c_str());
    EXPECT_GT(fits->GetLineCount(), 1) << "no smaller than the smallest size that reads";
}

TEST_F(Text, AZeroSizedTextWindowLogsAndStaysEmpty)
{
    // The style has a width but no height. The log still reports the size as (0,0), and names the
    // label without its "#".
    TText* text = Make<TText>("Text", "empty", "w = 100, label = '#hi'");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(LogLinesWith("ERROR: Attempting").size(), 1u);
    EXPECT_EQ(LogLinesWith("ERROR: Attempting to create text window of size(0,0): named 'empty', label 'hi'").size(),
              1u);
    // Later calls on such a window are ignored: the text stays empty, there are no lines, and a
    // mouse press is not taken.
    text->SetText("later");
    text->SetScrollPosition(1, 0);
    EXPECT_STREQ(text->GetText().CStr(), "");
    EXPECT_EQ(text->GetLineCount(), 0);
    EXPECT_FALSE(text->OnMouseDown(TPoint(1, 1)));
}

TEST_F(Text, ScrollingSpreadsTheRangeAndHalfALineOverThePosition)
{
    // The bottom of a one-line text is the height of a line. Measuring it keeps the test
    // independent of the font's metrics.
    const int lineHeight = Make<TText>("Text", "one", "w = 100, h = 100, label = '#x'")->GetTextBounds().bottom;
    ASSERT_GT(lineHeight, 0);
    // Four of ten lines fit, so six are left to scroll. Half a line more makes 6.5 at position 1,
    // and position 0.5 gives half of that, 3.25. The doubled backslash leaves "\n" for Lua to turn
    // into a line break.
    OpenText* text = MakeOpen("ten", "w = 100, h = " + std::to_string(4 * lineHeight) +
                                         ", label = '#1\\n2\\n3\\n4\\n5\\n6\\n7\\n8\\n9\\n10'");
    ASSERT_EQ(text->GetLineCount(), 10);
    text->SetScrollPosition(1, 0);
    EXPECT_FLOAT_EQ(text->GetBlock()->GetScrollPosition(), 6.5f);
    text->SetScrollPosition(0.5f, 0);
    EXPECT_FLOAT_EQ(text->GetBlock()->GetScrollPosition(), 3.25f);
}

// A words box sets its text and first line at every draw: only a change
// asks for another frame.
TEST_F(Text, TheSameTextOrFirstLineNeitherLaysOutAgainNorRedraws)
{
    OpenText* text = MakeOpen("t", "w = 100, h = 20, label = '#same'");
    // The address of the first line object stands for the layout: while it is unchanged, the lines
    // were not built again.
    const TTextLine* line = text->GetBlock()->GetLines().front().get();
    manager->Draw();
    ASSERT_FALSE(manager->IsDirty());
    text->SetText("same");
    text->SetFirstLine(0);
    EXPECT_EQ(text->GetBlock()->GetLines().front().get(), line);
    EXPECT_FALSE(manager->IsDirty());
    text->SetFirstLine(1);
    EXPECT_TRUE(manager->IsDirty());
    // Drawing clears the request made by SetFirstLine(1), so the one that follows can only come
    // from the new text.
    manager->Draw();
    text->SetText("other");
    EXPECT_NE(text->GetBlock()->GetLines().front().get(), line);
    EXPECT_TRUE(manager->IsDirty());
}

TEST_F(Text, TheRotationOriginIsPlacedLikeAWindowPosition)
{
    // The first origin is taken as it is. Centring gives (800 - 100) / 2 = 350 and (600 - 20) / 2
    // = 290. The alignment 1 + 8 takes half the width and the whole height off: 60 - 50 = 10 and
    // 20 - 20 = 0.
    const struct {
        const char* style;
        TPoint pivot;
    } cases[] = {
        {"rotationOriginX = 10, rotationOriginY = 5", TPoint(10, 5)},
        // Centred in the 800 x 600 parent, as a window of the text's size.
        {"rotationOriginX = 80000, rotationOriginY = 80000", TPoint(350, 290)},
        {"rotationOriginX = 60, rotationOriginY = 20, rotationAlign = 1 + 8", TPoint(10, 0)},
    };
    int number = 0;
    for (const auto& c : cases) {
        OpenText* text =
            MakeOpen("r" + std::to_string(++number), std::string("w = 100, h = 20, rotation = 90, ") + c.style);
        EXPECT_EQ(text->GetBlock()->GetRotationPivot().x, c.pivot.x) << c.style;
        EXPECT_EQ(text->GetBlock()->GetRotationPivot().y, c.pivot.y) << c.style;
        EXPECT_FLOAT_EQ(text->GetBlock()->GetRotationSine(), 1) << c.style;
    }
}

TEST_F(Text, ALinkRunsTheCommandOfTheButtonItNames)
{
    // The three links name a button, a window that is not a button, and no window at all.
    auto* button = new ProbeButton("go", journal, 0);
    root->AddChild(button, false);
    AddProbe(root, "plain", TRect(0, 0, 5, 5));
    TText* text = Make<TText>(
        "Text", "links",
        "w = 200, h = 100, label = '#<a id=\"go\">Go</a>\\n<a id=\"plain\">Plain</a>\\n<a id=\"gone\">Gone</a>'");
    // The text has three lines, so a third of its bottom is one line. The points lie in the middle
    // of each line, and x = 5 is inside its first letter.
    const int line = text->GetTextBounds().bottom / 3;
    const TPoint go(5, line / 2), plain(5, line + line / 2), gone(5, 2 * line + line / 2);
    TakeJournal();

    // A press on one link and a release on another runs nothing; both must hit the same link.
    Click(text, go, plain);
    EXPECT_TRUE(TakeJournal().empty());
    Click(text, go, go);
    EXPECT_EQ(TakeJournal(), TJournal{"go command"});
    Click(text, plain, plain);
    Click(text, gone, gone);
    EXPECT_EQ(LogLinesWith("ERROR: Command window plain not a derived class of TButton").size(), 1u);
    EXPECT_EQ(LogLinesWith("ERROR: Command window gone not found").size(), 1u);
    // The pressed link is forgotten after each release.
    EXPECT_FALSE(text->OnMouseUp(go));
}

TEST_F(Text, ALinkOutsideAnyModalWindowIsNotFound)
{
    TText* text = Make<TText>("Text", "links", "w = 200, h = 100, label = '#<a id=\"go\">Go</a>'");
    // The text has no parent from here on, so the test deletes it itself at the end.
    root->RemoveChild(text);
    const TPoint go(5, text->GetTextBounds().bottom / 2);
    EXPECT_TRUE(text->OnMouseDown(go));
    EXPECT_TRUE(text->OnMouseUp(go));
    EXPECT_EQ(LogLinesWith("ERROR: Command window go not found").size(), 1u);
    delete text;
}

TEST_F(Text, HoveringALinkCapturesTheMouseUntilTheCaptureIsLost)
{
    TText* text = Make<TText>("Text", "links", "w = 200, h = 100, label = '#<a id=\"go\">Go</a> text'");
    const int middle = text->GetTextBounds().bottom / 2;
    // "Go text" is seven characters of 10 pixels, so x = 150 is inside the window but past the
    // text, while x = 5 is on the link.
    EXPECT_FALSE(text->OnMouseMove(TPoint(150, middle)));
    EXPECT_TRUE(manager->GetCaptures().empty());
    EXPECT_TRUE(text->OnMouseMove(TPoint(5, middle)));
    EXPECT_EQ(manager->GetCaptures(), std::list<TWindow*>{text});
    EXPECT_TRUE(text->OnCaptureLost());
    EXPECT_TRUE(manager->GetCaptures().empty());
}

TEST_F(Text, ScriptsReadAndSetTheLabel)
{
    TText* text = Make<TText>("Text", "t", "w = 100, h = 20, label = '#old'");
    // One script does all three steps in order, so "before" is read ahead of the change and
    // "after" behind it. The label comes back without its "#".
    Run("before = GetLabel( 't' ); SetLabel( 't', 'new' ); after = GetLabel( 't' )");
    EXPECT_EQ(Global("before"), "old");
    EXPECT_EQ(Global("after"), "new");
    EXPECT_STREQ(text->GetText().CStr(), "new");
}

}  // namespace
