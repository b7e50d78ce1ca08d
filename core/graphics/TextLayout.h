#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/base/String.h"
#include "core/graphics/MarkupTag.h"
#include "core/graphics/TextLine.h"

class TFontCache;
class TVecFont;
struct TMarkupState;

// One pass of laying out markup text into lines of runs inside a width:
// tags change the markup state, characters move a pen in quarter pixels, and
// a line that overflows breaks at its last fitting soft hyphen, else at its
// last space, else between characters.
class TTextLayout {
public:
    // The state must be reset with its font entry 0 set; the layout moves
    // it on. Without a cache no run has a font.
    TTextLayout(const TString& text, int32_t width, int32_t flags, TMarkupState& state, TFontCache* cache);

    // The lines of the whole text, and the sum of their heights in pixels.
    std::vector<std::shared_ptr<TTextLine>> Build(int32_t& textHeight);

private:
    // A run while its line is built.
    struct TPendingRun {
        TTextRun run;
        // Something counts toward the line's height: a character, a caret
        // or a line end.
        bool holdsSomething = false;
        bool placedGlyph = false;
        // Added to the pen when the run turned italic on or off.
        float italicShift = 0;
    };
    // Where a line may break: the pen there, and where the line's text stops
    // and the next line's starts.
    struct TBreakPoint {
        float penX = 0;
        int32_t last = 0;
        int32_t next = 0;
        // Soft hyphens: the line's run that ends just before the hyphen.
        size_t runIndex = 0;
    };
    struct TLineState {
        std::vector<TPendingRun> runs;
        float penX = 0;
        float pendingAdvance = 0;
        std::optional<TBreakPoint> space;
        std::optional<TBreakPoint> softHyphen;
        bool italic = false;
        bool glyphPlaced = false;
        float firstGlyphShift = 0;
        float firstOutlineSize = 0;
        float lastOutlineSize = 0;
        bool characterTaken = false;
        int32_t pad = 0;
        bool alignmentTagEnded = false;
        bool done = false;
    };

    std::shared_ptr<TTextLine> BuildLine();
    void OpenRun();
    void ReadTag(int32_t taken);
    void ReadCharacter();
    // Advances the pen over the glyph; returns the room it takes.
    float PlaceGlyph(int glyph);
    bool Overflows() const;
    // Ends the line at its best break point; returns where the next line starts.
    int32_t Break(int32_t start, int32_t next, float penBefore);
    void TakeBackRun();
    void CloseRun();
    std::shared_ptr<TTextLine> EndLine();
    void LogMissingFont() const;

    const TString& mText;
    const char* mBytes;
    int32_t mLength;
    int32_t mWidth;
    int32_t mFlags;
    TMarkupState& mState;
    TFontCache* mCache;
    const TVecFont* mFallback = nullptr;
    // Runs draw with the fallback font since a character only it has; this
    // carries from line to line.
    bool mUseFallback = false;
    int32_t mAlignmentOverride;
    int32_t mPosition = 0;
    TMarkupTag mTag;
    TLineState mLine;
    TPendingRun mRun;
};
