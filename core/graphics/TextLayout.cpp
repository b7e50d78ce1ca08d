/*
 * Lays out markup text by moving a pen along it in quarter pixels and cutting it into runs and
 * lines. Build asks BuildLine for one line after another; BuildLine opens a run, feeds it a tag or
 * a character at a time until its last byte is set, then opens the next, and EndLine measures and
 * aligns the result. mPosition is the one reading cursor, and a break may set it back so that text
 * is read again. mLine and mRun start afresh, while the markup state, the choice of fallback font
 * and the alignment carry over. Since nothing rewinds mPosition, one object serves for one Build.
 */
#include "core/graphics/TextLayout.h"

#include <algorithm>

#include "core/base/Log.h"
#include "core/graphics/FontCache.h"
#include "core/graphics/MarkupChar.h"
#include "core/graphics/MarkupState.h"
#include "core/graphics/PixelRounding.h"
#include "core/graphics/TextBlock.h"
#include "core/graphics/VecFont.h"
#include "core/settings/Config.h"

namespace {

constexpr uint32_t kSoftHyphen = 0xAD;
// The share of the em box that a point size fills.
constexpr float kEmShare = 0.8f;

// A null font has no glyphs, so a run's ownFont can be passed without a check.
bool HasGlyph(const TVecFont* font, uint32_t code) { return font && font->FindGlyph(code) >= 0; }

// Whole pixels of a pen position in quarter pixels.
int32_t WholePixels(float quarterPixels) { return RoundToInt(quarterPixels) / 4; }

// Closing tags count like opening ones: alignment belongs to a whole line, so either kind has to
// end it.
bool IsAlignmentTag(TMarkupTag::EKind kind)
{
    switch (kind) {
    case TMarkupTag::kCenter:
    case TMarkupTag::kEndCenter:
    case TMarkupTag::kLeft:
    case TMarkupTag::kEndLeft:
    case TMarkupTag::kRight:
    case TMarkupTag::kEndRight:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Keeps a reference to the text and a pointer to its bytes, so the text must outlive the layout
// unchanged. Until an alignment tag is met, the override stays at its default and the flags
// decide.
TTextLayout::TTextLayout(const TString& text, int32_t width, int32_t flags, TMarkupState& state, TFontCache* cache)
    : mText(text), mBytes(text.CStr()), mLength(text.Length()), mWidth(width), mFlags(flags), mState(state),
      mCache(cache), mAlignmentOverride(TMarkupState::kAlignDefault)
{}

std::vector<std::shared_ptr<TTextLine>> TTextLayout::Build(int32_t& textHeight)
{
    // Fetched before the first run opens, because OpenRun and ReadCharacter both choose between
    // fonts with it.
    mFallback = mCache ? mCache->GetFont(TFontCache::kDefaultFontFile) : nullptr;
    std::vector<std::shared_ptr<TTextLine>> lines;
    int64_t height = 0;
    while (mPosition < mLength) {
        lines.push_back(BuildLine());
        height += lines.back()->height;
    }
    textHeight = SaturateToInt(height);
    return lines;
}

std::shared_ptr<TTextLine> TTextLayout::BuildLine()
{
    // Drops the last line's pen, break points and slant. Italics still on in the markup therefore
    // count as newly turned on and shift the pen again.
    mLine = TLineState();
    while (!mLine.done && mPosition < mLength) {
        OpenRun();
        // Every way through closes the run before the text ends.
        while (mRun.run.last == TTextRun::kOpen) {
            // A '<' that does not read as a tag gives 0 and is laid out as an ordinary character.
            const int32_t taken = mBytes[mPosition] == '<' ? mTag.Read(mBytes, mLength, mPosition) : 0;
            if (taken > 0)
                ReadTag(taken);
            else
                ReadCharacter();
        }
    }
    return EndLine();
}

void TTextLayout::OpenRun()
{
    mRun = TPendingRun();
    TTextRun& run = mRun.run;
    const TMarkupFont& entry = mState.GetFont();
    const TVecFont* faceFont = mCache ? mCache->GetFont(entry.face) : nullptr;
    // A fallback run remembers the face it stands in for, so that ReadCharacter can return to it
    // at the first character that face has.
    run.font = mUseFallback ? mFallback : faceFont;
    run.ownFont = mUseFallback ? faceFont : nullptr;
    run.size = entry.pointSize;
    run.fontColor = entry.color;
    run.bold = mState.bold;
    run.italic = mState.italic;
    run.underline = mState.underline;
    run.linkId = mState.linkId;
    run.linkColor = mState.currentColor;
    run.outlineSize = mState.outlineSize;
    run.outlineColor = mState.outlineColor;
    run.fontDepth = mState.fontDepth;
    run.first = mPosition;
    if (run.font) {
        // A font without height has no scale rather than an infinite one.
        const float height = run.font->GetAscent() + run.font->GetDescent();
        // At size 20 with ascent and descent adding up to 1024 units: 0.8 * 20 * 4 / 1024 =
        // 0.0625, so the full height takes 64 quarter pixels, or 16 pixels.
        run.scale = height > 0 ? kEmShare * float(run.size) * 4.0f / height : 0.0f;
        run.baseline = TruncateToInt(run.scale * (run.font->GetAscent() + run.font->GetMargin(true)));
    }
    // Taken before the italic shift, which thus falls inside this run.
    run.startX = WholePixels(mLine.penX);
    if (run.italic != mLine.italic) {
        if (run.font) {
            const float extent = run.italic ? run.font->GetDescent() : run.font->GetAscent();
            mRun.italicShift = run.scale / 3 * extent;
        }
        mLine.penX += mRun.italicShift;
        mLine.italic = run.italic;
    }
}

void TTextLayout::ReadTag(int32_t taken)
{
    const TMarkupTag::EKind kind = mTag.GetKind();
    if (kind == TMarkupTag::kCursor) {
        // With no glyph in the run yet, the caret stands where the pen was before the slant moved
        // it.
        if (!mRun.placedGlyph)
            mLine.penX -= mRun.italicShift;
        mRun.holdsSomething = true;
        mRun.run.caret = true;
    }
    if (kind == TMarkupTag::kBreak || kind == TMarkupTag::kEndParagraph) {
        // Makes the run count toward the height, so an empty line ended by a break is as tall as
        // its font. An alignment tag does not do this: a line holding nothing else gets height 0.
        mRun.holdsSomething = true;
        mLine.done = true;
    }
    if (kind == TMarkupTag::kBreak)
        mLine.pad = mTag.GetNumber("pad");
    if (IsAlignmentTag(kind)) {
        mLine.done = true;
        mLine.alignmentTagEnded = true;
    }
    if (kind == TMarkupTag::kTab) {
        // Measured from the line's start and not from the pen: a pos of 50 puts the pen at 200
        // quarter pixels, even if it was further on.
        mRun.run.tabPosition = SaturateToInt(4 * int64_t(mTag.GetNumber("pos")));
        mLine.penX = float(mRun.run.tabPosition);
    }
    // A run without characters ends at first - 1. At the start of the text that is -1, which is
    // still distinct from kOpen.
    mRun.run.last = mPosition - 1;
    mPosition += taken;
    mState.Apply(mTag);
    CloseRun();
}

void TTextLayout::ReadCharacter()
{
    const int32_t start = mPosition;
    const TMarkupChar character = ReadMarkupChar(mBytes, mLength, start);
    const int32_t last = character.next - 1;
    mRun.holdsSomething = true;
    const float penBefore = mLine.penX;
    // The pen is noted before the space is placed, so a line broken here does not count the space
    // in its width.
    if (character.code == ' ')
        mLine.space = TBreakPoint{penBefore, start - 1, character.next};

    TTextRun& run = mRun.run;
    // At most one of these holds, as ownFont is set only while the fallback draws. A character
    // that neither font has stays in the current run. mPosition is not moved, so the next run
    // reads the character again.
    const bool ownFontAgain = HasGlyph(run.ownFont, character.code);
    const bool fallbackOnly = run.font && !HasGlyph(run.font, character.code) && HasGlyph(mFallback, character.code);
    if (ownFontAgain || fallbackOnly) {
        // The next run begins with this character, in the other font.
        mUseFallback = fallbackOnly;
        run.last = start - 1;
        CloseRun();
        return;
    }
    float room = 0;
    if (!run.font)
        LogMissingFont();
    else if (const int glyph = run.font->FindShownGlyph(character.code); glyph >= 0)
        room = PlaceGlyph(glyph);

    int32_t next = character.next;
    if (character.code == '\n') {
        run.last = start - 1;
        mLine.done = true;
    } else if (Overflows()) {
        // The character is already placed when this is tested, so a soft hyphen becomes a break
        // point only if its own glyph fits.
        next = Break(start, character.next, penBefore);
    } else if (character.code == kSoftHyphen) {
        // Records the pen with the hyphen shown, then takes its room back and closes the run
        // before it, so it stays hidden unless the line breaks here. The run being closed gets the
        // index runs.size() has now.
        mLine.softHyphen = TBreakPoint{mLine.penX, last, character.next, mLine.runs.size()};
        mLine.penX -= room;
        run.last = start - 1;
    }
    if (run.last == TTextRun::kOpen && last == mLength - 1)
        run.last = last;
    // Set only after Break, which needs to know whether an earlier character is on the line.
    mLine.characterTaken = true;
    mPosition = next;
    if (run.last != TTextRun::kOpen)
        CloseRun();
}

float TTextLayout::PlaceGlyph(int glyph)
{
    const TVecFont& font = *mRun.run.font;
    const float scale = mRun.run.scale;
    mLine.penX += mLine.pendingAdvance;
    const float advance = font.GetAdvance(glyph);
    const float right = font.GetMaxX(glyph);
    // The pen covers the whole glyph; what it went too far comes off before
    // the next one.
    float room = advance * scale;
    mLine.pendingAdvance = 0;
    // With advance 500, right edge 560 and scale 0.0625, the pen moves 35 and -3.75 is left
    // pending, so the next glyph starts at 31.25, the plain advance.
    if (advance < right) {
        room = right * scale;
        mLine.pendingAdvance = (advance - right) * scale;
    }
    mLine.penX += room;
    if (!mLine.glyphPlaced) {
        // Every line starts one pixel in.
        mLine.firstGlyphShift = 4 - font.GetMinX(glyph) * scale;
        mLine.penX += mLine.firstGlyphShift;
        mLine.firstOutlineSize = mRun.run.outlineSize;
        mLine.glyphPlaced = true;
    }
    mLine.lastOutlineSize = mRun.run.outlineSize;
    mRun.placedGlyph = true;
    return room;
}

bool TTextLayout::Overflows() const
{
    // Both outlines and one pixel must fit too. With width 100 and outlines of 2, 20 of the 400
    // quarter pixels are set aside and the pen may reach 380.
    const float extent = mLine.penX + 4 * (mLine.firstOutlineSize + 1 + mLine.lastOutlineSize);
    return RoundToInt(extent) > 4 * int64_t(mWidth);
}

// Leaves the line's last run in mRun with its end set; ReadCharacter then closes it, taking endX
// from the pen chosen here.
int32_t TTextLayout::Break(int32_t start, int32_t next, float penBefore)
{
    TTextRun& run = mRun.run;
    if (mLine.softHyphen) {
        // The hyphen shows at the end of the line.
        mLine.penX = mLine.softHyphen->penX;
        while (mLine.runs.size() > mLine.softHyphen->runIndex)
            TakeBackRun();
        run.last = mLine.softHyphen->last;
        next = mLine.softHyphen->next;
    } else if (mLine.space && mLine.space->penX != 0) {
        mLine.penX = mLine.space->penX;
        run.last = mLine.space->last;
        // Drops runs that began after the space. For a space at byte 5, a run from byte 8 goes,
        // while one from byte 5 stays without characters. The reference follows mRun, so the end
        // is set anew after each step.
        while (run.first > mLine.space->last + 1 && !mLine.runs.empty()) {
            TakeBackRun();
            run.last = mLine.space->last;
        }
        next = mLine.space->next;
    } else if (!mLine.characterTaken || IsLegacyLineWrapSet()) {
        // The character stays although it overflows. If it is the line's first, moving it on would
        // start every following line at the same byte without end.
        run.last = next - 1;
    } else {
        run.last = start - 1;
        next = start;
        // Keeps the cut-off character out of the line's width and alignment.
        if (IsEnabled("textgraphicfixcentering"))
            mLine.penX = penBefore;
    }
    // Tags behind the break point are read again on the next line.
    mState.fontDepth = run.fontDepth;
    mLine.done = true;
    return next;
}

void TTextLayout::TakeBackRun()
{
    // Discards the run in progress. The line must have a closed run, which both loops in Break
    // check first.
    mRun = mLine.runs.back();
    mLine.runs.pop_back();
}

void TTextLayout::CloseRun()
{
    mRun.run.endX = WholePixels(mLine.penX);
    // Copied and not moved, because BuildLine still tests mRun's end afterwards.
    mLine.runs.push_back(mRun);
}

std::shared_ptr<TTextLine> TTextLayout::EndLine()
{
    auto line = std::make_shared<TTextLine>();
    int32_t height = 0;
    for (TPendingRun& pending : mLine.runs) {
        TTextRun& run = pending.run;
        if (!pending.holdsSomething)
            run.size = run.baseline = 0;
        height = std::max(height, run.size);
        line->baseline = std::max(line->baseline, run.baseline);
        line->runs.push_back(std::move(run));
    }
    line->height = SaturateToInt(int64_t(height) + mLine.pad);

    const int32_t width = WholePixels(mLine.penX);
    int32_t alignment = mAlignmentOverride;
    if (alignment == TMarkupState::kAlignDefault) {
        alignment = mFlags & TTextBlock::kCenterLines  ? TMarkupState::kAlignCenter
                    : mFlags & TTextBlock::kRightLines ? TMarkupState::kAlignRight
                                                       : TMarkupState::kAlignLeft;
    }
    if (alignment == TMarkupState::kAlignCenter) {
        // A pen at 240 is 60 pixels; in a width of 200 the anchor is 100 and the offset -30, so
        // the line begins near 70.
        line->x = mWidth / 2;
        line->xOffset = -float(width) / 2;
    } else if (alignment == TMarkupState::kAlignRight) {
        line->x = SaturateToInt(int64_t(mWidth) - RoundToInt(mLine.lastOutlineSize) - 1);
        line->xOffset = -float(width);
    } else {
        line->x = RoundToInt(mLine.firstOutlineSize);
    }
    line->xOffset += mLine.firstGlyphShift / 4 + 0.5f;

    // Done last, so the line that the tag ended keeps the old alignment and the next one takes the
    // new.
    if (mLine.alignmentTagEnded)
        mAlignmentOverride = mState.GetAlignment();
    return line;
}

void TTextLayout::LogMissingFont() const
{
    TraceLog("ERROR: FONT missing in text when attempting to render string %s.", mText.CStr());
}
