/*
 * Holds the puzzle's progress as four vectors of one record type and answers by name lookup, so
 * callers need no indices or pointers. Build fills the vectors from name tables and has to run
 * before RestoreText, which only overwrites flags and values of entries already there. A compare
 * answer runs in steps: TakeCompareClick claims the click, MatchComparePair closes the pair and
 * flags its two names in the hide list, and StepHideFade then raises their alpha call by call.
 * SaveText and RestoreText turn one list at a time into text and back, matching records to entries
 * by position alone.
 */
#include "game/scenes/museum/IxtlacoyaLists.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace {

// The colour photo: columns 505 to 1023, rows 25 to 624 (right and bottom
// bounds exclusive).
constexpr int32_t kCompareLeft = 505;
constexpr int32_t kCompareRight = 1024;
constexpr int32_t kCompareTop = 25;
constexpr int32_t kCompareBottom = 625;

// Indexed by the EList value, so the order here must follow the enum. The array takes its size
// from kLists: a fifth list without a key here would still compile and leave a null pointer in the
// last place.
constexpr std::array<const char*, IxtlacoyaLists::kLists.size()> kStateKeys{
    ProgressKey::Ixtlacoya_minigame_insert_items, ProgressKey::Ixtlacoya_minigame_selecting_items,
    ProgressKey::Ixtlacoya_minigame_compare_items_items, ProgressKey::Ixtlacoya_minigame_hidding_items_items};

struct TTwin {
    const char* colour;
    const char* blackAndWhite;
};
constexpr TTwin kTwins[] = {{"kosarColor", "kosarBbw"},
                            {"dobozoraColor", "dobozoraBbw"},
                            {"szekColor", "szekBbw"},
                            {"dezsaColor", "dezsaBbw"},
                            {"karperec1Color", "karperec1Bbw"}};

// Big enough for any float in fixed notation with six decimals.
constexpr size_t kValueChars = 64;

using TEntry = IxtlacoyaLists::TEntry;

// The returned pointer is const or not as the vector is, so one search serves both queries and
// changes. It points into the vector and must not be kept past the next Build.
template <typename TEntries> auto* FirstNamed(TEntries& entries, const TString& name)
{
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const TEntry& e) { return e.name == name; });
    return it == entries.end() ? nullptr : &*it;
}

IxtlacoyaLists::EPlacement PlacementIn(const std::vector<TEntry>& entries, const TString& name)
{
    const TEntry* entry = FirstNamed(entries, name);
    if (!entry)
        return IxtlacoyaLists::EPlacement::NotListed;
    // Only state decides; done plays no part, which lets the place list work with its one flag.
    return entry->state ? IxtlacoyaLists::EPlacement::Placed : IxtlacoyaLists::EPlacement::Waiting;
}

std::vector<TEntry> Singles(const std::vector<TString>& names, bool pairedWithItself, float value)
{
    std::vector<TEntry> entries;
    for (const TString& name : names)
        entries.push_back({name, pairedWithItself ? name : TString(), false, false, value});
    return entries;
}

std::vector<TEntry> Pairs(const std::vector<TString>& names)
{
    std::vector<TEntry> entries;
    // Steps by two and guards the second read: the names A, B, C give the pairs (A, B) and (C,
    // "").
    for (size_t i = 0; i < names.size(); i += 2)
        entries.push_back({names[i], i + 1 < names.size() ? names[i + 1] : TString(), false, false, 1.0f});
    return entries;
}

// The value as "%f" writes it in the C locale, whatever the process's locale.
void AppendValue(TString& text, float value)
{
    char chars[kValueChars];
    // The largest float needs 39 digits, a sign, a point and six decimals, 47 characters in all,
    // so the buffer suffices. No terminating zero is written, hence the length passed to Append.
    const auto [end, error] = std::to_chars(chars, chars + sizeof chars, double(value), std::chars_format::fixed, 6);
    if (error == std::errc())
        text.Append(chars, int(end - chars));
}

// A value that is not finite would keep a fade from ever ending, and with it
// the game; "-0" is read as 0 so that it is written back as "0.000000".
std::optional<float> ReadValue(std::string_view text)
{
    if (text.empty())
        return 0.0f;
    double value = 0.0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    // The end check refuses trailing text such as "0.5x". from_chars accepts "inf" and "nan"
    // without an error, so finiteness needs its own test.
    if (error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value > 0.0 ? float(std::min(value, 1.0)) : 0.0f;
}

// A record without its ";": exactly three fields between "|". The entry is
// changed only when the whole record reads.
bool ReadRecord(std::string_view record, TEntry& entry)
{
    const size_t stateEnd = record.find('|');
    if (stateEnd == std::string_view::npos)
        return false;
    const size_t doneEnd = record.find('|', stateEnd + 1);
    if (doneEnd == std::string_view::npos)
        return false;
    // Everything after the second bar is the value, so a fourth field fails here: "1|0|0.5|"
    // leaves "0.5|", which is no number. Reading the value before touching the flags keeps a
    // refused entry whole.
    const std::optional<float> value = ReadValue(record.substr(doneEnd + 1));
    if (!value)
        return false;
    entry.state = record.substr(0, stateEnd) != "0";
    entry.done = record.substr(stateEnd + 1, doneEnd - stateEnd - 1) != "0";
    entry.value = *value;
    return true;
}

}  // namespace

void IxtlacoyaLists::Build(const TTables& tables)
{
    Entries(EList::Place) = Singles(tables.insertingItem, false, 1.0f);
    Entries(EList::Carry) = Pairs(tables.selectingItem);
    Entries(EList::Compare) = Pairs(tables.compareItems);
    Entries(EList::Hide) = Singles(tables.hiddingItem, true, 0.0f);
    mCirclePending = false;
}

IxtlacoyaLists::EPlacement IxtlacoyaLists::GetInsertState(const TString& place) const
{
    return PlacementIn(List(EList::Place), place);
}

void IxtlacoyaLists::SetInsertFlag(const TString& place, bool shown)
{
    if (TEntry* entry = FirstNamed(Entries(EList::Place), place))
        entry->state = shown;
}

IxtlacoyaLists::EPlacement IxtlacoyaLists::GetSelectState(const TString& carried) const
{
    return PlacementIn(List(EList::Carry), carried);
}

void IxtlacoyaLists::MarkSelected(const TString& carried)
{
    if (TEntry* entry = FirstNamed(Entries(EList::Carry), carried))
        entry->state = entry->done = true;
}

bool IxtlacoyaLists::IsSelectPair(const TString& place, const TString& carried) const
{
    const std::vector<TEntry>& carry = List(EList::Carry);
    // Looks at all entries instead of the first of the name, so an item listed with several places
    // is accepted at each of them.
    return std::any_of(carry.begin(), carry.end(),
                       [&](const TEntry& e) { return e.name == carried && e.otherName == place; });
}

IxtlacoyaLists::EHideState IxtlacoyaLists::GetHideState(const TString& name, float& alpha) const
{
    const TEntry* entry = FirstNamed(List(EList::Hide), name);
    if (!entry)
        return EHideState::NotListed;
    alpha = entry->value;
    return entry->done ? EHideState::Shown : EHideState::NotShown;
}

void IxtlacoyaLists::StartHideFade(const TString& name)
{
    for (TEntry& entry : Entries(EList::Hide))
        if (entry.name == name)
            entry.state = true;
}

int32_t IxtlacoyaLists::StepHideFade(float step)
{
    int32_t fading = 0;
    for (TEntry& entry : Entries(EList::Hide)) {
        if (entry.done || !entry.state)
            continue;
        // Counted before the raise, so an object that finishes in this call is still reported; 0
        // comes back only from a later call. With a step of 0.25 from 0, the fourth call reaches
        // 1.0 and the fifth sets done, and both return 1.
        ++fading;
        entry.value += step;
        // Strictly past 1.0: a fade that lands on 1.0 exactly ends a tick later.
        if (entry.value > 1.0f) {
            entry.value = 1.0f;
            entry.done = true;
        }
    }
    return fading;
}

namespace {

// Whether the entry pairs the two names, in either order, and is still to
// be matched.
bool IsOpenPairOf(const IxtlacoyaLists::TEntry& entry, const TString& a, const TString& b)
{
    const bool names = (entry.name == a && entry.otherName == b) || (entry.name == b && entry.otherName == a);
    // Skipping matched entries lets a pair listed twice be matched twice, the second answer taking
    // the second entry.
    return names && !entry.done;
}

}  // namespace

bool IxtlacoyaLists::MatchComparePair(const TString& a, const TString& b)
{
    std::vector<TEntry>& compare = Entries(EList::Compare);
    const auto pair =
        std::find_if(compare.begin(), compare.end(), [&](const TEntry& e) { return IsOpenPairOf(e, a, b); });
    if (pair == compare.end())
        return false;
    pair->state = pair->done = true;
    // A name that the hide list lacks is passed over, so the pair counts as matched even if
    // nothing fades in.
    StartHideFade(a);
    StartHideFade(b);
    return true;
}

bool IxtlacoyaLists::RevealIfMatched(const TString& name)
{
    const std::vector<TEntry>& compare = List(EList::Compare);
    const bool matched = std::any_of(compare.begin(), compare.end(), [&](const TEntry& e) {
        return e.state && (e.name == name || e.otherName == name);
    });
    // The lists are restored from separate texts, so a pair can come back matched while its hidden
    // object has no fade flag. Setting the flag again here starts that fade; on an object already
    // fully shown it changes nothing, as StepHideFade skips done entries.
    if (matched)
        StartHideFade(name);
    return matched;
}

bool IxtlacoyaLists::IsLastPair(const TString& a, const TString& b) const
{
    const std::vector<TEntry>& compare = List(EList::Compare);
    // A count of one is not enough: the two names must also form that open pair, so naming a pair
    // matched earlier gives false.
    return PairsLeft() == 1 &&
           std::any_of(compare.begin(), compare.end(), [&](const TEntry& e) { return IsOpenPairOf(e, a, b); });
}

int32_t IxtlacoyaLists::PairsLeft() const
{
    const std::vector<TEntry>& compare = List(EList::Compare);
    return int32_t(std::count_if(compare.begin(), compare.end(), [](const TEntry& e) { return !e.done; }));
}

bool IxtlacoyaLists::IsInCompareRegion(int32_t x, int32_t y)
{
    return x >= kCompareLeft && x < kCompareRight && y >= kCompareTop && y < kCompareBottom;
}

TString IxtlacoyaLists::BlackAndWhiteTwin(const TString& colourName)
{
    for (const TTwin& twin : kTwins)
        if (colourName == twin.colour)
            return twin.blackAndWhite;
    return TString();
}

bool IxtlacoyaLists::TakeCompareClick(int32_t x, int32_t y)
{
    // Refusing clicks while an answer is pending keeps the caller from replacing the names and
    // position which that answer still needs.
    if (mCirclePending || !IsInCompareRegion(x, y))
        return false;
    mCirclePending = true;
    return true;
}

const char* IxtlacoyaLists::StateKey(EList list) { return kStateKeys[size_t(list)]; }

TString IxtlacoyaLists::SaveText(EList list) const
{
    TString text;
    // An entry with state set, done clear and value 0.4 becomes "1|0|0.400000;". The last record
    // gets its ";" too, and RestoreText depends on it.
    for (const TEntry& entry : List(list)) {
        text += entry.state ? "1|" : "0|";
        text += entry.done ? "1|" : "0|";
        AppendValue(text, entry.value);
        text += ';';
    }
    return text;
}

bool IxtlacoyaLists::RestoreText(EList list, const TString& text)
{
    std::string_view rest(text.CStr(), size_t(text.Length()));
    for (TEntry& entry : Entries(list)) {
        if (rest.empty())
            return true;
        const size_t end = rest.find(';');
        // Without its ";" a record may have lost digits, so a tail like "1|0|0.4" is refused even
        // though it would parse.
        if (end == std::string_view::npos)
            return false;
        if (!ReadRecord(rest.substr(0, end), entry))
            return false;
        rest.remove_prefix(end + 1);
    }
    return true;
}
