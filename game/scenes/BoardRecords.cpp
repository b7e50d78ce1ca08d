/*
 * Turns lists of small numbers into text for the saved game and back. Decoding is all or nothing:
 * the first piece that does not fit rejects the whole text, so a caller never gets part of a
 * board.
 */
#include "game/scenes/BoardRecords.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

// A number longer than its reader allows is damage; nine digits are the most
// any reader may allow, as they always fit the record's numbers.
constexpr size_t kMostDigitsEver = 9;

// The number that fills the text, or -1.
int32_t SmallNumber(std::string_view text, size_t mostDigits)
{
    // An empty piece is refused here, and the cap on digits keeps the sum below from overflowing.
    if (text.empty() || text.size() > std::min(mostDigits, kMostDigitsEver))
        return -1;
    int32_t value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9')
            return -1;
        value = value * 10 + (digit - '0');
    }
    return value;
}

}  // namespace

TString EncodeBoardRecords(const std::vector<TBoardRecord>& records)
{
    TString text;
    // The last number of a record takes the ";", so an empty record writes nothing at all.
    for (const TBoardRecord& record : records)
        for (size_t k = 0; k < record.size(); ++k)
            text += TString::Format("%d%c", int(record[k]), k + 1 < record.size() ? ',' : ';');
    return text;
}

std::optional<std::vector<TBoardRecord>> DecodeBoardRecords(const TString& text, size_t numbersPerRecord,
                                                            size_t mostDigits)
{
    // Records of no numbers would never move the position on, and the loop below would not end.
    if (numbersPerRecord == 0)
        return std::nullopt;
    const std::string_view pieces(text.CStr(), size_t(text.Length()));
    std::vector<TBoardRecord> records;
    size_t position = 0;
    while (position < pieces.size()) {
        TBoardRecord record;
        for (size_t k = 0; k < numbersPerRecord; ++k) {
            // A record of the wrong length fails through its pieces: read in pairs, "0,1,2;" gives
            // "1,2" as its second piece and "0;1,2;" gives "0;1" as its first, and neither is all
            // digits.
            const char end = k + 1 < numbersPerRecord ? ',' : ';';
            const size_t stop = pieces.find(end, position);
            if (stop == std::string_view::npos)
                return std::nullopt;
            const int32_t number = SmallNumber(pieces.substr(position, stop - position), mostDigits);
            if (number < 0)
                return std::nullopt;
            record.push_back(number);
            position = stop + 1;
        }
        records.push_back(std::move(record));
    }
    return records;
}

std::optional<TBoardRecord> DecodeBoardRecord(const TString& text, size_t numbers)
{
    auto records = DecodeBoardRecords(text, numbers);
    // An empty text decodes to no records, so it is refused here.
    if (!records || records->size() != 1)
        return std::nullopt;
    return std::move(records->front());
}
