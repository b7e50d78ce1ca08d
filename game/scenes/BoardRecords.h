#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/String.h"

// A puzzle's board as the saved game keeps it: records of small numbers, a
// record's numbers joined by "," and each record ended by ";" ("0,1;2,0;"
// holds two records of two numbers). Every board the game deals fits in
// numbers from 0 to 99; what else the saved game keeps this way names its
// own longest number.
using TBoardRecord = std::vector<int32_t>;

inline constexpr size_t kBoardDigits = 2;

TString EncodeBoardRecords(const std::vector<TBoardRecord>& records);

// The records of the text, each of that many numbers; none when the text is
// anything else (a number of more digits than given, a sign, a record of
// another length, a record not ended). An empty text holds no records.
// Whether they fit a board is the puzzle's to say.
std::optional<std::vector<TBoardRecord>> DecodeBoardRecords(const TString& text, size_t numbersPerRecord,
                                                            size_t mostDigits = kBoardDigits);
// The one record a text holds, of that many numbers; none for any other
// text.
std::optional<TBoardRecord> DecodeBoardRecord(const TString& text, size_t numbers);
