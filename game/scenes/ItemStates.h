#pragma once

#include <vector>

#include "core/base/String.h"

// One record of a puzzle's saved lists: two flags, such as "inserted" and a
// second one the puzzle names.
struct TItemState {
    bool first = false;
    bool second = false;
};

// One piece per record in order: each flag as "0" or "1", joined by "|" and
// ended by ";" ("1|0;0|0;"); empty for no records.
TString EncodeItemStates(const std::vector<TItemState>& records);

// Reads the pieces into the records from the first on: only the text "0"
// reads false. A piece without its "|", or without its ";" after that, ends
// the reading; the records not reached keep their values, and pieces beyond
// the last record are ignored.
void DecodeItemStates(const TString& text, std::vector<TItemState>& records);
