// Text windows and text edits made by the window script of the platform on
// the soft device, over panels that fill their rectangles, in the built-in
// font: their pictures, the labels looked up in the string table, and
// pasting from the platform's clipboard.

#include "core/script/LuaTable.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/widgets/Text.h"
#include "core/windows/widgets/TextEdit.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "core/windows/WindowStyle.h"
#include "tests/core/support/StringSheet.h"
#include "tests/support/SoftRenderFixture.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Fills its rectangle with the colour of its style ({r, g, b, a}).
class Panel : public TWindow {
public:
    static TWindow* Create() { return new Panel; }
    void Init(TWindowStyle& style) override
    {
        TWindow::Init(style);
        // The table returned by the style is owned here and freed at the end of the if. A style
        // without a colour leaves the panel white.
        if (std::unique_ptr<TLuaTable> color{style.GetTable("color")})
            mColor = TVec4(float(color->GetNumberAt(1, 1)), float(color->GetNumberAt(2, 1)),
                           float(color->GetNumberAt(3, 1)), float(color->GetNumberAt(4, 1)));
    }
    void Draw() override
    {
        TRenderer* renderer = TRenderer::GetInstance();
        // Begin2d tells whether this call opened the 2D section. Only then is it closed below, so
        // a section opened by a caller stays open for what is drawn next.
        const bool began2d = renderer->Begin2d();
        renderer->FillRect(TRect(0, 0, GetWidth(), GetHeight()), mColor, nullptr);
        if (began2d)
            renderer->End2d();
    }

private:
    TVec4 mColor{1, 1, 1, 1};
};

// A screen of 240 x 120 with the string "TITLE".
class TextWidgetScreen : public SoftRenderFixture {
protected:
    // The steps build on one another: the string file is written before the renderer starts, the
    // manager is fetched after that, the root window is set before Run uses it, and "Panel" is
    // registered before the first script names it.
    void SetUp() override
    {
        SoftRenderFixture::SetUp();
        const std::filesystem::path strings = host.Root() + "/program/assets/strings.xml";
        // An output stream does not create missing folders, so they are made first.
        std::filesystem::create_directories(strings.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything later can read it.
        std::ofstream(strings) << StringSheet({{"TITLE", "Tarnwick Trail"}});
        StartRenderer(kWidth, kHeight);
        manager = impl->GetWindowManager();
        Renderer().PushClipRect(TRect(0, 0, kWidth, kHeight));
        root = new TModalWindow;
        manager->SetRootWindow(root);
        manager->GetScript()->RegisterWindowType("Panel", &Panel::Create);
        // This panel covers the whole screen, so the panels a test adds later stand on a known
        // background and the pictures do not depend on what was there before.
        Run("Panel{ name = 'screen', w = 240, h = 120, color = { 0.05, 0.06, 0.1, 1 } }()");
    }
    // Runs the script text in the root window.
    void Run(const std::string& text) { manager->DoLuaString(root, text.c_str()); }
    // Gives null both when no window has the name and when it is of another class, so one
    // ASSERT_NE in a test covers both cases.
    template <class T> T* Find(const char* name)
    {
        TWindow* window = root->FindChild(name);
        return window && window->IsKindOf(T::ClassId()) ? static_cast<T*>(window) : nullptr;
    }
    // Asks for a frame even when nothing has changed. The clock also moves on by
    // kBackgroundDrawPeriod, which a test with timed state such as a blinking caret has to allow
    // for.
    void DrawFrame()
    {
        host.Clock().Advance(TWindowManager::kBackgroundDrawPeriod);
        manager->Invalidate();
        manager->Draw();
    }

    static constexpr int kWidth = 240;
    static constexpr int kHeight = 120;
    TWindowManager* manager = nullptr;
    TModalWindow* root = nullptr;
};

// Both suites share one screen: this one compares frames with stored pictures, the other compares
// only text. The separate names let a test filter choose between them.
class GoldenTextWidgets : public TextWidgetScreen {};
class TextEditOnThePlatform : public TextWidgetScreen {};

TEST_F(GoldenTextWidgets, ALabelFromTheStringTableAndAWrappedLiteral)
{
    // "TITLE" has no "#", so it is looked up in the string table, while the body is marked and
    // shown as written. The children are placed relative to the panel.
    Run("Panel{ x = 10, y = 10, w = 220, h = 100, color = { 0.12, 0.16, 0.3, 1 },"
        "  Text{ name = 'title', x = 0, y = 4, w = 220, h = 30, label = 'TITLE', flags = 1,"
        "        font = { '__DEFAULT', 22, { 1, 0.85, 0.3, 1 } } },"
        "  Text{ name = 'body', x = 10, y = 40, w = 200, h = 56,"
        "        label = '#A short text that wraps onto a second line.', font = { '__DEFAULT', 14, { 1, 1, 1, 1 } } } "
        "}()");
    ASSERT_NE(Find<TText>("title"), nullptr);
    // Checked before the picture, so a failed lookup shows up as a wrong string and not just as
    // differing pixels.
    EXPECT_STREQ(Find<TText>("title")->GetText().CStr(), "Tarnwick Trail");
    DrawFrame();
    ExpectFrameGolden("text_window_plain");
}

TEST_F(GoldenTextWidgets, ATextTurnedAboutItsCentre)
{
    // The text fills the panel, so the origin (50, 50) is the middle of both. On the screen that
    // is 70 + 50 = 120 and 10 + 50 = 60, the centre of the 240 x 120 frame.
    Run("Panel{ x = 70, y = 10, w = 100, h = 100, color = { 0.12, 0.16, 0.3, 1 },"
        "  Text{ name = 'turned', x = 0, y = 0, w = 100, h = 100, label = '#Turned', flags = 1 + 4,"
        "        rotation = -45, rotationOriginX = 50, rotationOriginY = 50,"
        "        font = { '__DEFAULT', 18, { 1, 1, 1, 1 } } } }()");
    ASSERT_NE(Find<TText>("turned"), nullptr);
    DrawFrame();
    ExpectFrameGolden("text_window_rotated");
}

TEST_F(GoldenTextWidgets, AScrolledTextShowsItsLastLines)
{
    Run("Panel{ x = 40, y = 10, w = 160, h = 100, color = { 0.12, 0.16, 0.3, 1 },"
        "  Text{ name = 'scrolled', x = 10, y = 10, w = 140, h = 80,"
        "        label = '#one\\ntwo\\nthree\\nfour\\nfive\\nsix\\nseven\\neight',"
        "        font = { '__DEFAULT', 14, { 1, 1, 1, 1 } } } }()");
    TText* text = Find<TText>("scrolled");
    ASSERT_NE(text, nullptr);
    // Position 1 is the far end of the range, which reaches half a line further than the number of
    // lines that do not fit.
    text->SetScrollPosition(1, 0);
    DrawFrame();
    ExpectFrameGolden("text_window_scrolled");
}

TEST_F(GoldenTextWidgets, AHoveredLinkInAText)
{
    // Only the first link has a colour of its own, so the picture shows a link with the attribute
    // beside one without it.
    Run("Panel{ x = 10, y = 30, w = 220, h = 60, color = { 0.12, 0.16, 0.3, 1 },"
        "  Text{ name = 'linked', x = 10, y = 10, w = 200, h = 40,"
        "        label = '#Read the <a id=\"notes\" color=\"#40c0ff\">notes</a> or <a id=\"map\">the map</a>.',"
        "        font = { '__DEFAULT', 16, { 1, 1, 1, 1 } } } }()");
    TText* text = Find<TText>("linked");
    ASSERT_NE(text, nullptr);
    // The mouse over "notes".
    bool onLink = false;
    // The test does not know the letter widths of the built-in font, so it feels its way from the
    // left in steps of 2 pixels. It stops at the first hit, which keeps the mouse on the first
    // link and off "the map".
    for (int x = 0; x < 200 && !onLink; x += 2)
        onLink = text->OnMouseMove(TPoint(x, 8));
    ASSERT_TRUE(onLink);
    DrawFrame();
    ExpectFrameGolden("text_window_link");
}

TEST_F(GoldenTextWidgets, AFocusedEditWithItsCaretAndAPasswordEdit)
{
    Run("Panel{ x = 10, y = 10, w = 220, h = 100, color = { 0.12, 0.16, 0.3, 1 },"
        "  Panel{ x = 10, y = 14, w = 200, h = 28, color = { 0.9, 0.9, 0.85, 1 },"
        "    TextEdit{ name = 'name', x = 6, y = 3, w = 190, h = 22, flags = 4, label = 'Ada Lovelace',"
        "              font = { '__DEFAULT', 16, { 0.1, 0.1, 0.2, 1 } } } },"
        "  Panel{ x = 10, y = 58, w = 200, h = 28, color = { 0.9, 0.9, 0.85, 1 },"
        "    TextEdit{ name = 'secret', x = 6, y = 3, w = 190, h = 22, flags = 4, label = 'hidden', password = true,"
        "              font = { '__DEFAULT', 16, { 0.1, 0.1, 0.2, 1 } } } } }()");
    TTextEdit* name = Find<TTextEdit>("name");
    ASSERT_NE(name, nullptr);
    manager->SetFocus(name);
    // "Lovelace" has eight letters, so eight steps left from the end of the text put the caret
    // right before it.
    for (int i = 0; i < 8; ++i)
        name->OnKeyDown(char(TPlatformEvent::ArrowLeft), 0);
    // Into the half of the blink period that shows the caret.
    for (int i = 0; i < 8 && name->TText::GetText().Find("<cursor>") == -1; ++i) {
        // The clock has to move before each OnTimer call for the blink to advance. The loop gives
        // up after eight steps of 100, and the assertion below then fails for want of the caret.
        host.Clock().Advance(100);
        name->OnTimer();
    }
    // The qualified call reads the text the base class shows, with the caret mark in it, or with
    // one star for each of the six letters of "hidden".
    ASSERT_STREQ(name->TText::GetText().CStr(), "Ada <cursor>Lovelace");
    ASSERT_STREQ(Find<TTextEdit>("secret")->TText::GetText().CStr(), "******");
    DrawFrame();
    ExpectFrameGolden("text_window_edits");
}

TEST_F(TextEditOnThePlatform, ControlVAndInsertPasteTheClipboard)
{
    // The length limit of 5 cuts "pasted text" to "paste". The edit is already full with "typed",
    // so the result also shows that pasting replaces the old text and does not add to it.
    Run("TextEdit{ name = 'e', w = 200, h = 20, length = 5, label = 'typed' }()");
    TTextEdit* edit = Find<TTextEdit>("e");
    ASSERT_NE(edit, nullptr);
    // The events below go to the manager and not to the edit, so they reach it only while it has
    // the focus.
    manager->SetFocus(edit);
    platform->StringToClipboard("pasted text");
    TPlatformEvent event;
    event.type = TPlatformEvent::KeyDown;
    event.param = 'V';
    event.modifiers = TPlatformEvent::Control;
    manager->HandleEvent(event);
    EXPECT_STREQ(edit->GetText().CStr(), "paste");
    // A different text, so the second check cannot pass on what the first paste left behind.
    platform->StringToClipboard("again");
    event.param = TPlatformEvent::InsertKey;
    // The event object is used again, so Control must be cleared for Insert to arrive alone.
    event.modifiers = 0;
    manager->HandleEvent(event);
    EXPECT_STREQ(edit->GetText().CStr(), "again");
}

}  // namespace
