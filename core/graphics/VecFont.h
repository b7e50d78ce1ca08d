#pragma once

#include <cstdint>
#include <vector>

// A vector font: the image of an ".mvec" file ("MVC4"), its glyphs indexed by
// character code, and the metrics text layout and drawing take from it.
// Metrics are in font units (the file's 1/128 units divided by 128); glyph
// outlines are read in place from the image, which the font keeps.
class TVecFont {
public:
    TVecFont() = default;
    TVecFont(const TVecFont&) = delete;
    TVecFont& operator=(const TVecFont&) = delete;

    // Takes the file image and builds the index and metrics. An image that
    // is no font (wrong magic, glyph table running past its end) leaves the
    // font empty and gives false. A glyph whose outline does not lie whole
    // inside the image, ended by its end command, keeps an empty outline.
    bool Load(std::vector<uint8_t> image);

    int GetGlyphCount() const { return mCount; }
    // The glyph index of a character code, -1 when the font has none.
    int FindGlyph(uint32_t code) const;
    // The glyph a character is drawn with: its own, or for a letter or sign
    // the font lacks, a mark in its place (the replacement character, or "?"
    // in a font without it), so that no letter of a text is lost unseen; -1
    // for a character that is drawn as nothing where the font has no glyph
    // for it (a control or a formatting character).
    int FindShownGlyph(uint32_t code) const;

    // Per glyph index; an index outside the table gives the value in brackets.
    const uint8_t* GetOutline(int index) const;  // [null]
    float GetAdvance(int index) const;           // [0]
    float GetMinX(int index) const;              // [0]
    float GetMaxX(int index) const;              // [0]
    // Below 1 for a glyph reaching past the em box with its margins, which
    // is drawn scaled down by it to fit. [1]
    float GetFitScale(int index) const;

    // Above the baseline, from the glyph "W" (0 without one).
    float GetAscent() const { return mAscent; }
    // Below the baseline, the deepest of the ASCII glyphs but "_".
    float GetDescent() const { return mDescent; }
    // The em box's margin above the ascent (top) or below the descent.
    float GetMargin(bool top) const;
    // The part of the em box that ascent and descent take.
    float GetBoxFraction() const;

    bool IsEmboldened() const { return mEmboldened; }
    float GetBoldWeight() const { return mBoldWeight; }

private:
    void Clear();
    // A signed 16-bit field of a glyph record, divided by 128; 0 outside the table.
    float RecordMetric(int index, int fieldOffset) const;
    void ComputeMetrics();

    std::vector<uint8_t> mImage;
    int mCount = 0;
    std::vector<uint32_t> mCodes;
    std::vector<float> mFitScales;
    std::vector<const uint8_t*> mOutlines;
    float mAscent = 0;
    float mDescent = 0;
    bool mEmboldened = false;
    float mBoldWeight = 1.0f;
};
