#pragma once
// The rows of the claims table (assets/claims.txt) whose texts show on
// screen: a text window that shows a row's text, whole or within a longer
// text (a map's card joins several), its arguments being any words.

#include <string>
#include <vector>

#include "tests/assets/support/ClaimsTable.h"

class TWindow;

class TShownClaims {
public:
    // Reads the table of the source tree; false with the fault.
    bool Load(std::string& error);
    // The rows whose text a shown text window under the root holds now;
    // their texts are taken from the running game's string table.
    std::vector<const TClaim*> ShownUnder(TWindow& root);
    const std::vector<TClaim>& Claims() const { return mClaims; }

private:
    void ReadTexts();

    std::vector<TClaim> mClaims;
    // By row: the text's runs between its arguments.
    std::vector<std::vector<std::string>> mRuns;
    // By row: its runs joined, to tell a text from a longer variant.
    std::vector<std::string> mJoined;
};
