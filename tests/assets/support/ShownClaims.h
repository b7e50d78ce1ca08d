#pragma once
// The rows of the claims table (assets/claims.txt) whose texts show on
// screen: a text window that shows a row's text, whole or within a longer
// text (a map's card joins several), its arguments being any words; for a
// row that names the things of its arguments, the things the shown words
// named.

#include <string>
#include <vector>

#include "tests/assets/support/ClaimsTable.h"

class TWindow;
class TStringTable;

// A row whose text shows, with what its arguments named.
struct TShownClaim {
    const TClaim* claim = nullptr;
    // By argument, its number less one: the things its words named, for
    // each argument the row names things of.
    std::vector<std::vector<std::string>> things;
    // A name of the words that no label of its argument gives.
    std::string fault;

    bool Holds(const TClaimState& state) const { return fault.empty() && claim->Holds(state, things); }
    // The things named, "%1: a, b; %2: c", for a report.
    std::string DescribeThings() const;
    bool operator==(const TShownClaim& other) const = default;
};

class TShownClaims {
public:
    // Reads the table of the source tree; false with the fault.
    bool Load(std::string& error);
    // The rows whose text a shown text window under the root holds now;
    // their texts are taken from the running game's string table.
    std::vector<TShownClaim> ShownUnder(TWindow& root);
    const std::vector<TClaim>& Claims() const { return mClaims; }

private:
    // A row's text between its arguments: its runs, and before each run the
    // argument that comes before it (0 for none); the argument after the
    // last run, if any.
    struct TPattern {
        std::vector<std::string> runs;
        std::vector<int32_t> argumentBefore;
        int32_t argumentAfter = 0;
        // Its runs joined, to tell a text from a longer variant.
        std::string joined;
    };

    void ReadTexts(const TStringTable& strings);
    // Finds the pattern's runs in the text, in their order; the words
    // between them are the arguments', given by argument, its number less
    // one, unless none are asked for.
    static bool Matches(const std::string& text, const TPattern& pattern, std::vector<std::string>* words);
    // The things each named argument of the row's words names in the
    // arguments' words the text was shown with.
    TShownClaim Named(size_t row, const std::vector<std::string>& words) const;

    std::vector<TClaim> mClaims;
    std::vector<TPattern> mPatterns;
    // The words between the last two names of a list ("and").
    std::string mListJoint;
    // Every label and its text, for the things the arguments name.
    std::vector<std::pair<std::string, std::string>> mLabelTexts;
};
