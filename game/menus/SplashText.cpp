/*
 * Turns a splash's text configuration into timed lines and shows the one due at each tick.
 * ParseTextConfig resets the settings, reads the pieces and then has BuildLines collect, sort and
 * time the matching labels of the string table. PrepareTextWindows places the windows, and
 * UpdateSplashText sets the text and steps the fades from the elapsed ticks. The questions about
 * clicks, waiting and resuming all rest on LineAt, EndOf and HasSuccessor, so they agree on where
 * a line begins and ends.
 */
#include "game/menus/SplashText.h"

#include <algorithm>
#include <climits>

#include "core/base/Vector.h"
#include "core/graphics/TextBlock.h"
#include "core/graphics/Texture.h"
#include "core/runtime/Platform.h"
#include "core/settings/StringTable.h"
#include "core/windows/widgets/Image.h"
#include "core/windows/widgets/Text.h"
#include "game/menus/FadeWindow.h"
#include "game/menus/SplitString.h"
#include "game/scenario/TextureFileWithExtension.h"

namespace {

constexpr int32_t kDefaultTextY = 668;
constexpr int32_t kDefaultFadingFrames = 10;
constexpr int32_t kContinueWidth = 190;
constexpr int32_t kContinueHeight = 25;
constexpr int32_t kContinueFlags = 2;
constexpr char kContinueFont[] = "images/fonts/insula.mvec";
constexpr int32_t kContinuePointSize = 20;

const char* const kTextWindowName = "SplashTxt";
const char* const kBackgroundWindowName = "SplashTxtBG";

// The splash dialog's windows lie beside the splash window, below its
// parent when it has one.
TWindow* FindSplashChild(TWindow& splash, const char* name)
{
    // Falls back to the splash itself when it has no parent.
    TWindow* root = splash.GetParent() ? splash.GetParent() : &splash;
    return root->FindChild(name);
}

// The piece's value for the key: what follows the key, without its first
// "=" and its outer blanks. False when the piece lacks the key.
bool FindValue(const TString& piece, const char* key, TString& value)
{
    const TString name(key);
    // The key may stand anywhere in the piece and in either case, so a new key must not contain or
    // be part of another. For "TxtPosX = 40" the rest is " = 40", and without the sign and blanks
    // "40".
    const int at = piece.Find(name, TString::IgnoreCase);
    if (at < 0)
        return false;
    value = piece.Substring(at + name.Length());
    const int equals = value.FindChar('=');
    if (equals >= 0)
        value.Erase(equals, 1);
    TrimSpaces(value);
    return true;
}

// False for a value that is no number (the rest of its piece is then
// skipped); an empty value leaves the setting as it was.
bool ReadInteger(const TString& value, int64_t& out, bool& given)
{
    given = false;
    if (value.Length() == 0)
        return true;
    const int number = value.ToInt();
    // A 0 is taken as a number only when the text begins with that digit: "0" is read as zero,
    // "abc" is refused.
    if (number == 0 && value.CharAt(0) != '0')
        return false;
    out = number;
    given = true;
    return true;
}

// The word only has to occur in the value: "TRUE" turns a setting on, while "1" or "yes" turns it
// off.
bool ReadBool(const TString& value) { return value.Find("true", TString::IgnoreCase) >= 0; }

void Hide(TWindow* window)
{
    if (window)
        window->SetFlags(window->GetFlags() & ~kWindowVisible);
}

void SetAlphaAtOnce(TWindow* window, float alpha)
{
    bool reached = false;
    // In absolute mode the target and direction are not used.
    FadeWindow(window, alpha, reached, false, 0.0f, false);
}

void FadeStep(TWindow* window, float step, bool rising)
{
    // The result is dropped, since FadeWindow holds the alpha at the target and further steps do
    // no harm.
    bool reached = false;
    FadeWindow(window, step, reached, true, rising ? 1.0f : 0.0f, rising);
}

}  // namespace

// Sorts the lines by key with a recursive quicksort; -1 stands for the first or last index. Lines
// with equal keys may change their order.
void SortTextLines(std::vector<SplashTextLine>& lines, int first, int last)
{
    const int count = static_cast<int>(lines.size());
    if (first == -1)
        first = 0;
    if (last == -1)
        last = count - 1;
    // This ends the recursion and also covers an empty list, where last becomes -1, and a single
    // line.
    if (first < 0 || last >= count || first >= last)
        return;
    // The pivot is copied out, which leaves a free place at first. Each copy below fills the free
    // place and opens one at the other end, until i and j meet where the pivot belongs. Keys 3, 1,
    // 2 become 2, 1, 3, and the part before the 3 is then sorted on its own.
    const SplashTextLine pivot = lines[first];
    int i = first, j = last;
    while (i < j) {
        while (i < j && lines[j].key >= pivot.key)
            --j;
        if (i != j)
            lines[i++] = lines[j];
        while (i < j && lines[i].key <= pivot.key)
            ++i;
        if (i != j)
            lines[j--] = lines[i];
    }
    lines[i] = pivot;
    if (first < i)
        SortTextLines(lines, first, i - 1);
    if (i < last)
        SortTextLines(lines, i + 1, last);
}

CSplashText::~CSplashText() { TTextBlock::Destroy(mContinueText); }

int32_t CSplashText::TicksOf(int64_t units)
{
    // The product is formed in 64 bits and then limited, so a huge show time ends at the largest
    // tick count and does not wrap round to a negative one.
    return static_cast<int32_t>(std::clamp<int64_t>(units * kTicksPerShowTimeUnit, INT32_MIN, INT32_MAX));
}

void CSplashText::ParseTextConfig(const TString& config)
{
    // What an earlier configuration set must not leak into this one. mShowTime is not among the
    // values reset: without a SHOW_TIME piece it keeps its value and still times the lines.
    mLines.clear();
    mTextId = TString();
    mTextX = 0;
    mTextY = kDefaultTextY;
    mFadingFrames = kDefaultFadingFrames;
    mFade = mBackground = mContinue = false;
    mBackgroundFile = TString();
    mStartTick = 0;
    if (config.Length() == 0)
        return;
    for (const TString& piece : SplitString(config, ','))
        if (piece.Length() != 0)
            ParsePiece(piece);
    // The lines are built only after the last piece, because their times depend on SHOW_TIME,
    // which may come after the ID.
    if (mTextId.Length() != 0)
        BuildLines();
}

void CSplashText::ParsePiece(const TString& piece)
{
    TString value;
    int64_t number = 0;
    bool given = false;
    if (FindValue(piece, "ID", value))
        mTextId = value;
    int32_t* const integers[] = {&mTextX, &mTextY};
    const char* const integerKeys[] = {"TxtPosX", "TxtPosY"};
    for (int k = 0; k < 2; ++k) {
        if (!FindValue(piece, integerKeys[k], value))
            continue;
        if (!ReadInteger(value, number, given))
            return;
        if (given)
            *integers[k] = static_cast<int32_t>(number);
    }
    if (FindValue(piece, "FADE", value))
        mFade = ReadBool(value);
    if (FindValue(piece, "FADING_FRAMES", value)) {
        if (!ReadInteger(value, number, given))
            return;
        if (given)
            mFadingFrames = static_cast<int32_t>(number);
    }
    if (FindValue(piece, "SHOW_TIME", value)) {
        if (!ReadInteger(value, number, given))
            return;
        // The configuration gives show-time units, but all times are compared in ticks.
        if (given)
            mShowTime = TicksOf(number);
    }
    if (FindValue(piece, "IS_BCKG", value))
        mBackground = ReadBool(value);
    if (FindValue(piece, "IS_CONTINUE", value)) {
        mContinue = ReadBool(value);
        if (mContinue)
            MakeContinueText();
    }
    if (FindValue(piece, "BG_FILE", value) && TextureFileWithExtension(value))
        mBackgroundFile = value;
}

void CSplashText::MakeContinueText()
{
    TPlatform* platform = TPlatform::GetInstance();
    const TStringTable* strings = platform ? platform->GetStringTable() : nullptr;
    const TString text = strings ? strings->GetString("popupcontinue") : TString();
    // Frees the block of an earlier configuration, or of an earlier piece, before its pointer is
    // overwritten.
    TTextBlock::Destroy(mContinueText);
    mContinueText = TTextBlock::Create(text, kContinueWidth, kContinueHeight, kContinueFlags, kContinueFont,
                                       kContinuePointSize, TVec4(1, 1, 1, 1));
}

void CSplashText::BuildLines()
{
    TPlatform* platform = TPlatform::GetInstance();
    const TStringTable* strings = platform ? platform->GetStringTable() : nullptr;
    if (!strings)
        return;
    std::vector<TString> labels;
    strings->GetFlashLabels(labels);
    for (size_t index = 0; index < labels.size(); ++index) {
        const TString& label = labels[index];
        // Only labels that begin with the ID belong to this splash; one that holds it further on
        // is passed over.
        if (label.Length() == 0 || label.Find(mTextId) != 0)
            continue;
        SplashTextLine line;
        line.label = label;
        line.text = strings->GetString(label);
        // The place in the table is the key until a number replaces it, so labels without numbers
        // keep the table's order.
        line.key = static_cast<int32_t>(index);
        const int underscore = label.FindChar('_', TString::Backwards);
        if (underscore > 0) {
            const TString number = label.Substring(underscore + 1);
            // What follows the last underscore is the line's start in ticks, without the
            // conversion SHOW_TIME gets: "intro_120" starts at 120 and sorts by 120. In
            // "intro_text" it is no number, so the line gets its time further down.
            if (number.Length() != 0 && (number.ToInt() != 0 || number.CharAt(0) == '0'))
                line.time = line.key = number.ToInt();
        }
        mLines.push_back(line);
    }
    if (mLines.empty())
        return;
    if (mLines.size() > 1)
        SortTextLines(mLines, -1, -1);
    // The list is not empty here, so the division is valid. Three untimed lines and 300 ticks give
    // a step of 100 and starts at 0, 100 and 200.
    const int32_t step = mShowTime / static_cast<int32_t>(mLines.size());
    for (size_t i = 0; i < mLines.size(); ++i)
        if (mLines[i].time == -1)
            mLines[i].time = static_cast<int32_t>(i) * step;
}

// At least 1, because UpdateSplashText divides by it; a FADING_FRAMES of 0 or less thus means a
// fade of one tick.
int32_t CSplashText::FadeTicks() const { return std::max(mFadingFrames, 1); }

void CSplashText::PrepareTextWindows(TWindow& splash) const
{
    TWindow* background = FindSplashChild(splash, kBackgroundWindowName);
    TWindow* text = FindSplashChild(splash, kTextWindowName);
    if (background && !mBackground) {
        Hide(background);
    } else if (background) {
        TImage* image = TImage::CastFromWindow(background);
        if (image && mBackgroundFile.Length() != 0)
            if (TTexturePtr texture = TTexture::Get(mBackgroundFile))
                image->SetImage(texture, 1.0f);
        background->SetFlags(kWindowVisible);
        SetAlphaAtOnce(background, 0.0f);
        background->MoveTo(mTextX, mTextY);
    }
    if (!text)
        return;
    // Only a text that fades starts transparent; without mFade no later step would raise its
    // alpha.
    if (mFade)
        SetAlphaAtOnce(text, 0.0f);
    text->MoveTo(mTextX, mTextY);
}

bool CSplashText::HasSuccessor(size_t line) const
{
    // A next line with the same label does not count as a successor, so the current line then runs
    // to the end of the show time.
    return line + 1 < mLines.size() && mLines[line].label != mLines[line + 1].label;
}

int CSplashText::LineAt(int32_t elapsed) const
{
    for (size_t i = 0; i < mLines.size(); ++i) {
        const int32_t time = mLines[i].time;
        if (time <= elapsed && (!HasSuccessor(i) || elapsed < mLines[i + 1].time))
            return static_cast<int>(i);
    }
    return -1;
}

int32_t CSplashText::EndOf(size_t line) const { return HasSuccessor(line) ? mLines[line + 1].time : mShowTime; }

bool CSplashText::IsLastLineAt(int32_t elapsed) const
{
    const int line = LineAt(elapsed);
    return line >= 0 && !HasSuccessor(static_cast<size_t>(line));
}

void CSplashText::StartAtLine(int line)
{
    const bool inRange = line >= 0 && size_t(line) < mLines.size();
    // The start is held between 0 and the show time, and an index out of range starts at 0.
    // UpdateSplashText counts the background's fade-in from this tick.
    mStartTick = inRange ? std::max(0, std::min(mLines[size_t(line)].time, mShowTime)) : 0;
}

int CSplashText::LineToResumeAt(int32_t elapsed) const
{
    const int line = LineAt(elapsed);
    if (line < 0)
        return -1;
    const size_t index = static_cast<size_t>(line);
    // Past its waiting tick a line is already on its way out, so with a continue prompt the next
    // one is taken; in other cases the current line is shown again.
    return mContinue && elapsed > WaitingTickOf(index) && HasSuccessor(index) ? line + 1 : line;
}

// The last tick before the line's fade-out, but never before its start. With a fade of 10, a line
// from 100 to 200 waits at 190, and one from 100 to 105 waits at 100, not 95.
int32_t CSplashText::WaitingTickOf(size_t line) const
{
    return static_cast<int32_t>(std::max<int64_t>(mLines[line].time, int64_t(EndOf(line)) - FadeTicks()));
}

int32_t CSplashText::WaitingTick(int32_t elapsed) const
{
    const int line = mContinue ? LineAt(elapsed) : -1;
    // -1 says that there is nothing to wait for: no continue prompt is set, or no line is due yet.
    return line < 0 ? -1 : WaitingTickOf(static_cast<size_t>(line));
}

bool CSplashText::TakesClickAt(int32_t elapsed) const
{
    const int line = mContinue ? LineAt(elapsed) : -1;
    if (line < 0)
        return false;
    const int32_t waiting = WaitingTickOf(static_cast<size_t>(line));
    // A line shorter than the reading time takes its click while it waits.
    const int32_t read = std::max(kReadingTicks, FadeTicks());
    // Suppose reading takes 30 ticks and the fade 10. A line from 100 to 200 takes clicks from 130
    // to 190; one from 100 to 120 waits at 110, so the start moves back from 130 to 110 and that
    // tick alone takes the click.
    const auto from = std::min<int64_t>(int64_t(mLines[static_cast<size_t>(line)].time) + read, waiting);
    return from <= elapsed && elapsed <= waiting;
}

void CSplashText::UpdateSplashText(TWindow& splash, int32_t elapsed) const
{
    TWindow* background = FindSplashChild(splash, kBackgroundWindowName);
    TWindow* window = FindSplashChild(splash, kTextWindowName);
    // Both windows are needed: if either is missing, neither text nor background is updated.
    if (!background || !window)
        return;
    if (!window->IsKindOf(TText::ClassId()) || mLines.empty()) {
        Hide(background);
        return;
    }
    auto* text = static_cast<TText*>(window);
    const int32_t fadeTicks = FadeTicks();
    // Each call moves the alpha by one such step, so a fade is complete only if this runs once per
    // tick.
    const float step = 1.0f / static_cast<float>(fadeTicks);
    if (const int shown = LineAt(elapsed); shown >= 0) {
        const SplashTextLine& line = mLines[static_cast<size_t>(shown)];
        text->SetText(line.text);
        if (mFade) {
            const int64_t end = EndOf(static_cast<size_t>(shown));
            // The fade-in is tested first, so a very short line rises before it falls. With a fade
            // of 10, a line from 100 to 200 rises at ticks 100 to 109 and falls from 191 on.
            if (line.time <= elapsed && int64_t(elapsed) < int64_t(line.time) + fadeTicks)
                FadeStep(text, step, true);
            else if (elapsed > end - fadeTicks)
                FadeStep(text, step, false);
        }
    }
    if (mFade && mBackground) {
        // The background fades once for the whole splash and not per line: in from mStartTick, so
        // also when the splash starts at a later line, and out over the last ticks of the show
        // time.
        if (int64_t(elapsed) - mStartTick < fadeTicks)
            FadeStep(background, step, true);
        else if (int64_t(elapsed) >= int64_t(mShowTime) - fadeTicks)
            FadeStep(background, step, false);
    }
}
