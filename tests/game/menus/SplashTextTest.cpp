// The subtitles of splash pictures: the text configuration, the lines and
// their times from the string table's labels, their display with fades, and
// the list splitting that the splash rows use.

#include <gtest/gtest.h>

#include "core/windows/WindowManager.h"
#include "core/windows/widgets/Image.h"
#include "core/windows/widgets/Text.h"
#include "game/menus/SplashText.h"
#include "game/menus/SplitString.h"
#include "tests/game/menus/support/MenuFixture.h"

namespace {

// Turns the pieces into standard strings, which the test library can compare as whole lists and
// print when they differ.
std::vector<std::string> Strings(const std::vector<TString>& pieces)
{
    std::vector<std::string> out;
    for (const TString& piece : pieces)
        out.emplace_back(piece.CStr());
    return out;
}

TEST(SplitStringTest, PiecesAreTrimmedAndEmptyStretchesSkipped)
{
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    // Empty stretches are skipped before the trimming, not after it. Two commas in a row therefore
    // give no piece, while a stretch of blanks between commas is kept and becomes an empty piece.
    const Case cases[] = {
        {"", {}},
        {",,,", {}},
        {"a.lua, b.lua", {"a.lua", "b.lua"}},
        {"a.lua,,b.lua", {"a.lua", "b.lua"}},
        {",a.lua,", {"a.lua"}},
        {"a.lua,   ,b.lua", {"a.lua", "", "b.lua"}},
        {"  x y  ", {"x y"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Strings(SplitString(c.text, ',')), c.pieces) << c.text;
}

TEST(SplitStringTest, TrimSpacesTakesBlanksOnly)
{
    // A tab is not a blank here and stays at both ends, and blanks inside the text are kept.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"   ", ""}, {"  a b ", "a b"}, {"\ta\t", "\ta\t"}, {"x", "x"}};
    for (const auto& [text, trimmed] : cases) {
        TString value(text);
        TrimSpaces(value);
        EXPECT_STREQ(value.CStr(), trimmed) << '"' << text << '"';
    }
}

TEST(SortTextLinesTest, SortsByKeyWithinTheBounds)
{
    std::vector<SplashTextLine> lines;
    for (int key : {5, 3, 9, 1, 3, 0})
        lines.push_back({TString::Format("L%d", key), "", -1, key});
    // Bounds of -1 stand for the whole list. The key 3 appears twice, and as only keys are
    // compared, the order of the two equal lines is left open.
    SortTextLines(lines, -1, -1);
    std::vector<int> keys;
    for (const auto& line : lines)
        keys.push_back(line.key);
    EXPECT_EQ(keys, (std::vector<int>{0, 1, 3, 3, 5, 9}));
    std::vector<SplashTextLine> none;
    // An empty list and an upper bound past the six lines have no result to compare; the calls
    // only have to return without failing.
    SortTextLines(none, -1, -1);
    SortTextLines(lines, 3, 99);
}

// A splash dialog holding the subtitle text and its background.
class SplashTextFixture : public MenuFixture {
protected:
    void SetUp() override
    {
        // A label's ending decides its line's time: the S01 labels end in numbers, which are taken
        // as ticks, while the T labels end in letters and get their times by even division.
        WriteStrings({{"FLASH_S01_1", "First"},
                      {"FLASH_S01_120", "Second"},
                      {"FLASH_T_a", "One"},
                      {"FLASH_T_b", "Two"},
                      {"FLASH_T_c", "Three"},
                      {"popupcontinue", "Continue"}});
        // The file has no contents, as the configuration test checks only that a file which exists
        // is accepted and one that doesn't is dropped.
        WriteAsset("images/splash/txtbg.png", "");
        StartMenus();
        Run("gDlg = Window{ name = 'dlg', w = 1024, h = 768,"
            "  Window{ name = 'splash', w = 1024, h = 768 },"
            "  Text{ name = 'SplashTxt', w = 400, h = 40, label = 'x' },"
            "  Bitmap{ name = 'SplashTxtBG', w = 400, h = 40 } }()");
        splash = Find("splash");
        // A fatal failure here keeps the test body from running, so the tests can dereference
        // splash without checking it.
        ASSERT_NE(splash, nullptr);
    }
    TText* Text() { return FindAs<TText>("SplashTxt"); }
    TImage* Background() { return FindAs<TImage>("SplashTxtBG"); }

    TWindow* splash = nullptr;
    CSplashText subtitles;
};

TEST_F(SplashTextFixture, ConfigurationPieces)
{
    struct Case {
        const char* config;
        int x, y, frames, showTime;
        bool fade, background, continueText;
        const char* backgroundFile;
    };
    // The first row gives the defaults. SHOW_TIME is turned into ticks at 16 to the unit, so 30
    // gives 480, and a value too large for an int is held at the largest int. A background file is
    // named without its extension and is kept only if it exists.
    const Case cases[] = {
        {"", 0, 668, 10, 320, false, false, false, ""},
        {"FADE=true,FADING_FRAMES=20,SHOW_TIME=30", 0, 668, 20, 480, true, false, false, ""},
        // An invalid integer ends its piece; the next piece is still read.
        {"TxtPosX=left FADE=true,TxtPosY=12", 0, 12, 10, 320, false, false, false, ""},
        {"TxtPosX=0 FADE=true", 0, 668, 10, 320, true, false, false, ""},
        {"TxtPosX=,TxtPosY= 7 ", 0, 7, 10, 320, false, false, false, ""},
        // Every key is looked for in every piece, in any case.
        {"txtposx=5 is_bckg=TRUE", 5, 668, 10, 320, false, true, false, ""},
        {"IS_CONTINUE=true", 0, 668, 10, 320, false, false, true, ""},
        {"BG_FILE=images/splash/txtbg", 0, 668, 10, 320, false, false, false, "images/splash/txtbg.png"},
        {"BG_FILE=images/splash/none", 0, 668, 10, 320, false, false, false, ""},
        {"SHOW_TIME=999999999999", 0, 668, 10, 2147483647, false, false, false, ""},
    };
    for (const Case& c : cases) {
        // Each case gets a new object, so no setting of an earlier row can hide a wrong default.
        CSplashText text;
        text.ParseTextConfig(c.config);
        EXPECT_EQ(text.GetTextX(), c.x) << c.config;
        EXPECT_EQ(text.GetTextY(), c.y) << c.config;
        EXPECT_EQ(text.GetFadingFrames(), c.frames) << c.config;
        EXPECT_EQ(text.GetShowTime(), c.showTime) << c.config;
        EXPECT_EQ(text.IsFading(), c.fade) << c.config;
        EXPECT_EQ(text.HasBackground(), c.background) << c.config;
        EXPECT_EQ(text.HasContinue(), c.continueText) << c.config;
        EXPECT_EQ(text.GetContinueText() != nullptr, c.continueText) << c.config;
        EXPECT_STREQ(text.GetBackgroundFile().CStr(), c.backgroundFile) << c.config;
    }
}

TEST_F(SplashTextFixture, LineTimesFromTheLabels)
{
    struct Case {
        const char* config;
        std::vector<std::pair<std::string, int>> lines;
    };
    // Numbered labels keep their numbers as ticks. The three lettered ones share the default 320
    // ticks: 320 / 3 is 106 in whole numbers, which puts the lines at 0, 106 and 212.
    const Case cases[] = {
        {"ID=FLASH_S01", {{"First", 1}, {"Second", 120}}},
        {"ID=FLASH_T", {{"One", 0}, {"Two", 106}, {"Three", 212}}},
        {"ID=NOTHING", {}},
        {"FADE=true", {}},
    };
    for (const Case& c : cases) {
        // The same object is parsed again for each case, so a new configuration has to replace the
        // lines of the one before; the last two cases would otherwise keep old lines.
        subtitles.ParseTextConfig(c.config);
        std::vector<std::pair<std::string, int>> lines;
        for (const SplashTextLine& line : subtitles.GetLines())
            lines.emplace_back(line.text.CStr(), line.time);
        EXPECT_EQ(lines, c.lines) << c.config;
        // Without lines an update hides the background and does not fail.
        subtitles.UpdateSplashText(*splash, 5);
    }
    EXPECT_EQ(Background()->GetFlags() & kWindowVisible, 0u);
}

TEST_F(SplashTextFixture, LinesShowByTickAndFade)
{
    // Twenty fading frames make a step of 0.05, and the show time of 30 makes 480 ticks. The first
    // line runs from tick 1 to 119 and the second from 120 to 479.
    subtitles.ParseTextConfig("ID=FLASH_S01,FADE=true,FADING_FRAMES=20,SHOW_TIME=30,IS_BCKG=true,TxtPosY=600");
    subtitles.PrepareTextWindows(*splash);
    EXPECT_EQ(Text()->GetRect().top, 600);
    EXPECT_FLOAT_EQ(Text()->GetAlpha(), 0.0f);
    EXPECT_NE(Background()->GetFlags() & kWindowVisible, 0u);
    EXPECT_FLOAT_EQ(Background()->GetAlpha(), 0.0f);

    const TString before = Text()->GetText();
    // The background starts to fade in at tick 0, one tick ahead of the first line, so it has
    // already taken one step here.
    subtitles.UpdateSplashText(*splash, 0);
    EXPECT_EQ(Text()->GetText(), before) << "no line before tick 1";
    EXPECT_FLOAT_EQ(Background()->GetAlpha(), 0.05f);
    for (int tick = 1; tick <= 20; ++tick)
        subtitles.UpdateSplashText(*splash, tick);
    EXPECT_STREQ(Text()->GetText().CStr(), "First");
    EXPECT_FLOAT_EQ(Text()->GetAlpha(), 1.0f) << "20 steps of 0.05 from tick 1";
    EXPECT_FLOAT_EQ(Background()->GetAlpha(), 1.0f);
    // The fade-out takes the 20 ticks before the next line starts, so for a line at tick 120
    // nothing may change before tick 100.
    for (int tick = 21; tick <= 99; ++tick)
        subtitles.UpdateSplashText(*splash, tick);
    EXPECT_FLOAT_EQ(Text()->GetAlpha(), 1.0f) << "no fade-out before tick 100";
    for (int tick = 100; tick <= 119; ++tick)
        subtitles.UpdateSplashText(*splash, tick);
    EXPECT_NEAR(Text()->GetAlpha(), 0.05f, 1e-5f) << "down on ticks 101 to 119";
    // The new line goes on from the alpha that the old one left and does not start at 0: the
    // remaining 0.05 plus one step gives 0.1.
    subtitles.UpdateSplashText(*splash, 120);
    EXPECT_STREQ(Text()->GetText().CStr(), "Second");
    EXPECT_NEAR(Text()->GetAlpha(), 0.1f, 1e-5f);
    // The background does not fade between lines, only over the last 20 of the 480 ticks, so it is
    // still full at tick 459.
    for (int tick = 121; tick <= 459; ++tick)
        subtitles.UpdateSplashText(*splash, tick);
    EXPECT_FLOAT_EQ(Background()->GetAlpha(), 1.0f);
    for (int tick = 460; tick <= 479; ++tick)
        subtitles.UpdateSplashText(*splash, tick);
    EXPECT_NEAR(Background()->GetAlpha(), 0.0f, 1e-5f);
    EXPECT_STREQ(Text()->GetText().CStr(), "Second");
}

TEST_F(SplashTextFixture, ALineThatAsksForAClickWaitsBeforeItsFadeOutAndTakesItOnceRead)
{
    struct Case {
        const char* config;
        int elapsed;
        int waiting;
        bool takesClick;
    };
    // A line waits at the start of its fade-out: 120 - 10 is 110 for the first line and 320 - 10
    // is 310 for the last. A click counts from 63 ticks after the line's start, so from 64 and
    // 183, up to the waiting tick. Before the first line, or without IS_CONTINUE, there is no
    // waiting tick and the result is -1. With 100 fading frames the first line waits at 20, before
    // its reading time is over, so clicks count from there.
    const Case cases[] = {
        {"ID=FLASH_S01,IS_CONTINUE=true", 0, -1, false},
        {"ID=FLASH_S01,IS_CONTINUE=true", 1, 110, false},
        {"ID=FLASH_S01,IS_CONTINUE=true", 63, 110, false},
        {"ID=FLASH_S01,IS_CONTINUE=true", 64, 110, true},
        {"ID=FLASH_S01,IS_CONTINUE=true", 110, 110, true},
        {"ID=FLASH_S01,IS_CONTINUE=true", 111, 110, false},
        {"ID=FLASH_S01,IS_CONTINUE=true", 182, 310, false},
        {"ID=FLASH_S01,IS_CONTINUE=true", 183, 310, true},
        {"ID=FLASH_S01", 183, -1, false},
        // A line shorter than a second of reading takes its click when it
        // waits, rather than never.
        {"ID=FLASH_S01,IS_CONTINUE=true,FADING_FRAMES=100", 19, 20, false},
        {"ID=FLASH_S01,IS_CONTINUE=true,FADING_FRAMES=100", 20, 20, true},
    };
    for (const Case& c : cases) {
        subtitles.ParseTextConfig(c.config);
        EXPECT_EQ(subtitles.WaitingTick(c.elapsed), c.waiting) << c.config << " at " << c.elapsed;
        EXPECT_EQ(subtitles.TakesClickAt(c.elapsed), c.takesClick) << c.config << " at " << c.elapsed;
    }
}

TEST_F(SplashTextFixture, NoFadingFramesStillFades)
{
    // With zero frames there is no number to divide the fade by; a single update must still bring
    // the line to full alpha.
    subtitles.ParseTextConfig("ID=FLASH_S01,FADE=true,FADING_FRAMES=0");
    subtitles.PrepareTextWindows(*splash);
    subtitles.UpdateSplashText(*splash, 1);
    EXPECT_FLOAT_EQ(Text()->GetAlpha(), 1.0f);
}

}  // namespace
