/*
 * Tells which rows of the claims table show on screen, by searching the texts of shown text
 * windows for the words of each row's text that lie between its arguments. Load reads the table;
 * the first ShownUnder after it cuts each row's text into a pattern through the running game's
 * string table. Each later call gathers the window texts, matches every pattern against them and
 * turns the words found at the arguments back into things by their labels. The patterns stand in
 * the order of the claims, so one index serves both.
 */
#include "tests/assets/support/ShownClaims.h"

#include <algorithm>

#include "core/runtime/Platform.h"
#include "core/settings/StringTable.h"
#include "core/windows/Window.h"
#include "core/windows/widgets/Text.h"

namespace {

// The arguments a text is given while its runs are read: bytes no text
// holds, the first standing for %1%.
const char* const kArguments[] = {"\x01", "\x02", "\x03", "\x04", "\x05"};
// Bounds the marker bytes ArgumentAt knows and the places for a text's words; Named indexes those
// places by argument, so a row may have no more argument labels than this.
constexpr int32_t kArgumentCount = int32_t(std::size(kArguments));
// A run shorter than this could be found in any text: a text needs one
// longer to be told.
constexpr size_t kShortestTellingRun = 12;

// The argument a byte stands for, its number; 0 for a byte of the text.
int32_t ArgumentAt(char c) { return c >= 1 && c <= kArgumentCount ? c : 0; }

void ShownTexts(TWindow& window, std::vector<std::string>& texts)
{
    // Returning here leaves out the whole branch under the window, not just its own text.
    if (!TWindow::ResolveInheritedFlag(&window))
        return;
    if (window.IsKindOf(TText::ClassId())) {
        auto& text = static_cast<TText&>(window);
        // A fully transparent text is not collected, though its children are still visited.
        if (text.GetAlpha() > 0.0f)
            texts.push_back(text.GetText().CStr());
    }
    for (TWindow* child : window.GetChildren())
        ShownTexts(*child, texts);
}

// The names of a list as the game words it: "a", "a and b", "a, b and c".
std::vector<std::string> NamesOfTheList(std::string words, const std::string& joint)
{
    const std::string between = " " + joint + " ";
    // Turns the last joint into a comma, so that one split does for all: with "and", "a, b and c"
    // becomes "a, b, c". With no joint the words are split at commas only.
    for (size_t at = words.find(between); !joint.empty() && at != std::string::npos; at = words.find(between, at))
        words.replace(at, between.size(), ", ");
    std::vector<std::string> names;
    for (size_t start = 0; start <= words.size();) {
        const size_t end = std::min(words.find(", ", start), words.size());
        if (end > start)
            names.push_back(words.substr(start, end - start));
        // Steps over the comma and space; after the last name this passes the end of the words and
        // stops the loop.
        start = end + 2;
    }
    return names;
}

}  // namespace

std::string TShownClaim::DescribeThings() const
{
    std::string described;
    for (size_t argument = 0; argument < things.size(); ++argument) {
        if (claim->argumentLabels[argument].empty())
            continue;
        // Arguments are numbered from 1 as in the texts, giving for example "%1: a b; %2: c"; one
        // without a label prefix is passed over but keeps its number.
        described += (described.empty() ? "%" : "; %") + std::to_string(argument + 1) + ":";
        for (const std::string& thing : things[argument])
            described += " " + thing;
    }
    return fault.empty() ? described : described + " (" + fault + ")";
}

bool TShownClaims::Load(std::string& error)
{
    // Claims handed out earlier point into this list, so they must not be used after another Load.
    // Emptying the patterns as well makes the next ShownUnder read the texts again.
    mClaims.clear();
    mPatterns.clear();
    return LoadClaimsTable(std::string(TW_SOURCE_DIR) + "/assets/claims.txt", mClaims, error);
}

void TShownClaims::ReadTexts(const TStringTable& strings)
{
    mLabelTexts.clear();
    for (const TClaim& claim : mClaims) {
        // Marker bytes take the arguments' places, so "Ask %1% about it" comes back as "Ask ",
        // byte 1, " about it". That gives the runs "Ask " and " about it", with arguments 0 and 1
        // before them.
        const std::string text = strings
                                     .GetString(claim.label.c_str(), kArguments[0], kArguments[1], kArguments[2],
                                                kArguments[3], kArguments[4])
                                     .CStr();
        TPattern pattern;
        std::string run;
        // The run read so far ends: the argument met before it goes with it.
        const auto endRun = [&] {
            if (run.empty())
                return;
            pattern.runs.push_back(run);
            pattern.argumentBefore.push_back(pattern.argumentAfter);
            pattern.joined += run;
            // Cleared once a run has taken it, so that after the last run only an argument which
            // ends the text is left here.
            pattern.argumentAfter = 0;
            run.clear();
        };
        for (char c : text) {
            if (ArgumentAt(c)) {
                endRun();
                pattern.argumentAfter = ArgumentAt(c);
            } else {
                run += c;
            }
        }
        endRun();
        mPatterns.push_back(std::move(pattern));
    }
    mListJoint = strings.GetString("list_and").CStr();
    std::vector<TString> labels;
    strings.GetLabels(labels);
    for (const TString& label : labels) {
        const std::string name = label.CStr();
        // Keeps just the labels that begin with some row's prefix, since Named looks up no others.
        const bool namesAThing = std::any_of(mClaims.begin(), mClaims.end(), [&](const TClaim& claim) {
            return std::any_of(
                claim.argumentLabels.begin(), claim.argumentLabels.end(),
                [&](const std::string& prefix) { return !prefix.empty() && name.rfind(prefix, 0) == 0; });
        });
        if (namesAThing)
            mLabelTexts.emplace_back(name, strings.GetString(label).CStr());
    }
}

// Takes each run at its first place after the one before. Words may be written even when the
// result is false, so the caller uses them only on true.
bool TShownClaims::Matches(const std::string& text, const TPattern& pattern, std::vector<std::string>* words)
{
    // One long run is enough; a text made of short runs alone never counts as shown, even where
    // all of them are found.
    const bool telling = std::any_of(pattern.runs.begin(), pattern.runs.end(),
                                     [](const std::string& run) { return run.size() >= kShortestTellingRun; });
    size_t at = 0;
    for (size_t run = 0; run < pattern.runs.size(); ++run) {
        const size_t found = text.find(pattern.runs[run], at);
        if (found == std::string::npos)
            return false;
        // With no argument before the first run, whatever precedes it in a longer text is skipped.
        if (words && pattern.argumentBefore[run] > 0)
            (*words)[pattern.argumentBefore[run] - 1] = text.substr(at, found - at);
        at = found + pattern.runs[run].size();
    }
    // An argument that ends the pattern takes all the rest of the text, including what a longer
    // text adds after it.
    if (words && pattern.argumentAfter > 0)
        (*words)[pattern.argumentAfter - 1] = text.substr(at);
    return telling;
}

TShownClaim TShownClaims::Named(size_t row, const std::vector<std::string>& words) const
{
    TShownClaim shown;
    shown.claim = &mClaims[row];
    const std::vector<std::string>& prefixes = shown.claim->argumentLabels;
    shown.things.resize(prefixes.size());
    for (size_t argument = 0; argument < prefixes.size(); ++argument) {
        if (prefixes[argument].empty())
            continue;
        for (const std::string& name : NamesOfTheList(words[argument], mListJoint)) {
            const auto label = std::find_if(mLabelTexts.begin(), mLabelTexts.end(), [&](const auto& labelText) {
                // The first label with both the prefix and the very text wins; its name without
                // the prefix is the thing, so "item_key" under "item_" gives "key".
                return labelText.first.rfind(prefixes[argument], 0) == 0 && labelText.second == name;
            });
            // Names that were found stay in the list beside the fault, but Holds is false once a
            // fault is set; of several unknown names the last is reported.
            if (label == mLabelTexts.end())
                shown.fault = "\"" + name + "\" is the text of no label " + prefixes[argument] + "*";
            else
                shown.things[argument].push_back(label->first.substr(prefixes[argument].size()));
        }
    }
    return shown;
}

std::vector<TShownClaim> TShownClaims::ShownUnder(TWindow& root)
{
    // The sizes differ after a Load that gave rows, until the texts are read. Without a platform
    // or string table nothing is reported, and the next call tries again.
    if (mPatterns.size() != mClaims.size()) {
        TPlatform* platform = TPlatform::GetInstance();
        const TStringTable* strings = platform ? platform->GetStringTable() : nullptr;
        if (!strings)
            return {};
        ReadTexts(*strings);
    }
    std::vector<std::string> texts;
    ShownTexts(root, texts);
    std::vector<TShownClaim> shown;
    for (const std::string& text : texts) {
        std::vector<size_t> rows;
        std::vector<std::vector<std::string>> words;
        for (size_t row = 0; row < mPatterns.size(); ++row) {
            std::vector<std::string> rowWords(kArgumentCount);
            if (Matches(text, mPatterns[row], &rowWords)) {
                rows.push_back(row);
                words.push_back(std::move(rowWords));
            }
        }
        // A text may begin as another does and say more (a variant for a
        // later state): the shown text is the longer one, not both.
        for (size_t found = 0; found < rows.size(); ++found) {
            const size_t row = rows[found];
            // If "The door is shut" and "The door is shut for good" both match, the longer
            // pattern's joined runs hold the shorter's, so the shorter is dropped. Rows whose runs
            // are not in one another both stay, as on a card that joins several texts.
            const bool longerShown = std::any_of(rows.begin(), rows.end(), [&](size_t longer) {
                return longer != row && mPatterns[longer].joined.size() > mPatterns[row].joined.size() &&
                       Matches(mPatterns[longer].joined, mPatterns[row], nullptr);
            });
            TShownClaim named = Named(row, words[found]);
            // Equality covers the row, its things and the fault, so one row shown twice with
            // different things is reported twice.
            if (!longerShown && std::find(shown.begin(), shown.end(), named) == shown.end())
                shown.push_back(std::move(named));
        }
    }
    return shown;
}
