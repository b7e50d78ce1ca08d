/*
 * Checks a font image, indexes its glyph records and derives the metrics for layout and drawing.
 * Load fills the code and outline tables first, because ComputeMetrics looks glyphs up through
 * them. Later lookups turn a character code into a glyph index, and the getters take that index,
 * including the -1 of a failed lookup. Metrics are decoded from the image on demand, while fit
 * scales and outline pointers are kept per glyph.
 */
#include "core/graphics/VecFont.h"

#include <algorithm>
#include <cstring>

#include "core/base/ByteOrder.h"
#include "core/graphics/Outline.h"

namespace {

constexpr size_t kHeaderSize = 12;
// A 4-byte code, five 2-byte metrics and a 4-byte outline offset.
constexpr size_t kRecordSize = 18;
// Field offsets inside a glyph record.
constexpr int kCodeField = 0;
constexpr int kMinXField = 4;
constexpr int kMaxXField = 6;
constexpr int kTopField = 8;
constexpr int kBottomField = 10;
constexpr int kAdvanceField = 12;
constexpr int kOutlineField = 14;

constexpr float kUnitsPerPixel = 128.0f;
constexpr float kTopMargin = 0.15f;
constexpr float kBottomMargin = 0.05f;

// What a glyph whose outline is damaged draws: nothing.
const uint8_t kEmptyOutline[] = {kOutlineEnd};

constexpr uint32_t kReplacementCharacter = 0xFFFD;

// A character that shows nothing of its own: a control character, the soft
// hyphen (which shows only where a line breaks at it), and the characters
// that join, separate or turn text without a sign.
bool IsInvisibleCharacter(uint32_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0xAD || (code >= 0x200B && code <= 0x200F) ||
           (code >= 0x2028 && code <= 0x202E) || (code >= 0x2060 && code <= 0x206F) || code == 0xFEFF;
}

}  // namespace

void TVecFont::Clear()
{
    mImage.clear();
    mCount = 0;
    mCodes.clear();
    mFitScales.clear();
    mOutlines.clear();
    mAscent = 0;
    mDescent = 0;
    mEmboldened = false;
    mBoldWeight = 1.0f;
}

bool TVecFont::Load(std::vector<uint8_t> image)
{
    Clear();
    if (image.size() < kHeaderSize || std::memcmp(image.data(), "MVC4", 4) != 0)
        return false;
    const int count = ReadLittleEndian16(image.data() + 4);
    // Three glyphs need at least 12 + 3 * 18 = 66 bytes.
    if (image.size() < kHeaderSize + kRecordSize * count)
        return false;

    // The image must be in its final place before outline pointers are taken, since they point
    // into mImage; changing that vector later would leave them dangling.
    mImage = std::move(image);
    mCount = count;
    mCodes.resize(count);
    mOutlines.resize(count);
    for (int i = 0; i < count; ++i) {
        const uint8_t* record = mImage.data() + kHeaderSize + kRecordSize * i;
        mCodes[i] = ReadLittleEndian32(record + kCodeField);
        const size_t offset = ReadLittleEndian32(record + kOutlineField);
        // The offset is tested first, so the remaining size cannot wrap below zero.
        const bool whole = offset < mImage.size() && MeasureOutline(mImage.data() + offset, mImage.size() - offset) > 0;
        mOutlines[i] = whole ? mImage.data() + offset : kEmptyOutline;
    }
    ComputeMetrics();
    return true;
}

void TVecFont::ComputeMetrics()
{
    const int w = FindGlyph('W');
    // Tops above the baseline are negative in the file: a stored -96 gives an ascent of 0.75.
    if (w >= 0)
        mAscent = -RecordMetric(w, kTopField);
    for (uint32_t code = 0; code < 128; ++code) {
        // A missing glyph measures 0 and leaves the maximum alone. The underscore is skipped so
        // that its depth does not enlarge the descent.
        if (code != '_')
            mDescent = std::max(mDescent, RecordMetric(FindGlyph(code), kBottomField));
    }

    // Filled before the early return, so that GetFitScale has an entry for each glyph even in a
    // font without height.
    mFitScales.assign(mCount, 1.0f);
    const float top = mAscent + GetMargin(true);
    const float bottom = mDescent + GetMargin(false);
    // A font with no height has no box to fit into.
    if (top <= 0 || bottom <= 0)
        return;
    for (int i = 0; i < mCount; ++i) {
        // With ascent 0.6 and descent 0.2 the margins are 0.15 and 0.05, so top is 0.75. A glyph
        // reaching 1.5 up gives t = 2 and is drawn at half size.
        const float t = -RecordMetric(i, kTopField) / top;
        const float b = RecordMetric(i, kBottomField) / bottom;
        if (t > 1 || b > 1)
            mFitScales[i] = 1 / std::max(t, b);
    }
}

// A binary search, which needs the records in ascending order of code; Load keeps the order of the
// file. An empty font starts with high at -1 and gives -1.
int TVecFont::FindGlyph(uint32_t code) const
{
    int low = 0;
    int high = mCount - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        if (mCodes[middle] == code)
            return middle;
        if (mCodes[middle] > code)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return -1;
}

int TVecFont::FindShownGlyph(uint32_t code) const
{
    const int glyph = FindGlyph(code);
    // An invisible character still uses its own glyph if the font has one; only without it does -1
    // come back instead of a mark.
    if (glyph >= 0 || IsInvisibleCharacter(code))
        return glyph;
    const int mark = FindGlyph(kReplacementCharacter);
    return mark >= 0 ? mark : FindGlyph('?');
}

const uint8_t* TVecFont::GetOutline(int index) const
{
    return index >= 0 && index < mCount ? mOutlines[index] : nullptr;
}

float TVecFont::RecordMetric(int index, int fieldOffset) const
{
    if (index < 0 || index >= mCount)
        return 0;
    const uint8_t* record = mImage.data() + kHeaderSize + kRecordSize * index;
    // The cast restores the sign: 0xFF80 is read as -128 and gives -1.
    return int16_t(ReadLittleEndian16(record + fieldOffset)) / kUnitsPerPixel;
}

float TVecFont::GetAdvance(int index) const { return RecordMetric(index, kAdvanceField); }

float TVecFont::GetMinX(int index) const { return RecordMetric(index, kMinXField); }

float TVecFont::GetMaxX(int index) const { return RecordMetric(index, kMaxXField); }

float TVecFont::GetFitScale(int index) const { return index >= 0 && index < mCount ? mFitScales[index] : 1.0f; }

float TVecFont::GetMargin(bool top) const
{
    // Ascent and descent fill 0.8 of the em, so dividing their sum by that gives the whole em.
    const float em = (mAscent + mDescent) / GetBoxFraction();
    return em * (top ? kTopMargin : kBottomMargin);
}

float TVecFont::GetBoxFraction() const { return 1.0f - kTopMargin - kBottomMargin; }
