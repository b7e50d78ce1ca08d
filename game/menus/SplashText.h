#pragma once

#include <cstdint>
#include <vector>

#include "core/base/String.h"

class TTextBlock;
class TWindow;

// One subtitle line: a string-table label and its text, shown from its tick
// on (ticks counted from the start of the picture).
struct SplashTextLine {
    TString label;
    TString text;
    int32_t time = -1;
    int32_t key = 0;
};

// Sorts the lines from first to last (-1: the first, the last index) by key,
// in place, as the game always has: lines of equal keys end in the order this
// sort leaves them.
void SortTextLines(std::vector<SplashTextLine>& lines, int first, int last);

// The subtitles of a splash picture: the settings that a "SplashList" row's
// text configuration gives, the lines whose labels begin with its text id,
// and their display in the splash dialog's "SplashTxt" text and
// "SplashTxtBG" image, with fades.
class CSplashText {
public:
    static constexpr int32_t kTicksPerShowTimeUnit = 16;
    // A second of the splash window's 16 ms ticks: the least time a line
    // that asks for a click shows before a click counts.
    static constexpr int32_t kReadingTicks = 63;

    CSplashText() = default;
    ~CSplashText();
    CSplashText(const CSplashText&) = delete;
    CSplashText& operator=(const CSplashText&) = delete;

    // Resets the settings (not the show time) and reads the configuration's
    // "key=value" pieces, then builds the lines from the string table.
    void ParseTextConfig(const TString& config);
    // A picture starts: the background and text windows placed, and hidden
    // or made transparent as the settings say.
    void PrepareTextWindows(TWindow& splash) const;
    // One tick, elapsed ticks into the picture: the line of that tick shown,
    // and the text and background faded.
    void UpdateSplashText(TWindow& splash, int32_t elapsed) const;

    // With "IS_CONTINUE" the lines are read at the reader's pace: each
    // stands fully shown, before its fade-out, until a click lets it go.
    bool WaitsForClicks() const { return mContinue && !mLines.empty(); }
    // The tick at which the line shown at the elapsed tick stands waiting
    // for its click; -1 when no line waits there.
    int32_t WaitingTick(int32_t elapsed) const;
    // Whether a click at the elapsed tick lets its line go: the line has
    // shown, fully faded in, for a second, and is not fading out yet.
    bool TakesClickAt(int32_t elapsed) const;
    // The line shown at the elapsed tick is the picture's last.
    bool IsLastLineAt(int32_t elapsed) const;

    // The picture starts at the line's tick rather than at its own start,
    // its background shown from there; a line out of range starts it at
    // its start.
    void StartAtLine(int line);
    int32_t GetStartTick() const { return mStartTick; }
    // The line a reader who left at the elapsed tick has before them: the
    // line shown, or once a click let it go, the next; -1 before the first.
    int LineToResumeAt(int32_t elapsed) const;

    // Ticks per picture.
    int32_t GetShowTime() const { return mShowTime; }
    void SetShowTime(int32_t ticks) { mShowTime = ticks; }
    // "logoShowTime" and "SHOW_TIME" count in units of 16 ticks; huge counts
    // stop at the largest tick count.
    static int32_t TicksOf(int64_t units);

    const std::vector<SplashTextLine>& GetLines() const { return mLines; }
    const TString& GetTextId() const { return mTextId; }
    int32_t GetTextX() const { return mTextX; }
    int32_t GetTextY() const { return mTextY; }
    int32_t GetFadingFrames() const { return mFadingFrames; }
    bool IsFading() const { return mFade; }
    bool HasBackground() const { return mBackground; }
    bool HasContinue() const { return mContinue; }
    const TString& GetBackgroundFile() const { return mBackgroundFile; }
    // The "popupcontinue" text; null unless "IS_CONTINUE" was true.
    TTextBlock* GetContinueText() const { return mContinueText; }

private:
    // Reads one piece of the configuration; stops at an invalid integer.
    void ParsePiece(const TString& piece);
    void MakeContinueText();
    void BuildLines();
    // The line shown at the elapsed tick, or -1.
    int LineAt(int32_t elapsed) const;
    bool HasSuccessor(size_t line) const;
    // The tick at which the line gives way: the next line's, or the
    // picture's end for the last.
    int32_t EndOf(size_t line) const;
    int32_t WaitingTickOf(size_t line) const;
    // Ticks per fade: at least one, so that a fade never divides by zero.
    int32_t FadeTicks() const;

    std::vector<SplashTextLine> mLines;
    TString mTextId;
    TString mBackgroundFile;
    TTextBlock* mContinueText = nullptr;
    int32_t mShowTime = 20 * kTicksPerShowTimeUnit;
    int32_t mStartTick = 0;
    int32_t mTextX = 0;
    int32_t mTextY = 668;
    int32_t mFadingFrames = 10;
    bool mFade = false;
    bool mBackground = false;
    bool mContinue = false;
};
