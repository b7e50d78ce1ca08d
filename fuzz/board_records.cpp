// A puzzle's board as the saved game hands it back: whatever the text, the
// records taken hold exactly the numbers asked for each, none longer than
// the digits allowed, and written again they read back the same; a board of
// one record is taken from a text of one record alone.
//
// Bytes: the first byte is the numbers a record holds (its value modulo 8,
// plus one) and the digits a number may have (its value divided by 8,
// modulo 8, plus two), the rest is the text.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/scenes/BoardRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t numbers = size_t(data[0] % 8) + 1;
    const size_t digits = size_t(data[0] / 8 % 8) + kBoardDigits;
    int64_t largest = 1;
    for (size_t k = 0; k < digits; ++k)
        largest *= 10;
    TString text;
    text.Assign(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));

    const auto records = DecodeBoardRecords(text, numbers, digits);
    // One record is taken exactly where the records are one.
    const auto one = digits == kBoardDigits ? DecodeBoardRecord(text, numbers) : std::nullopt;
    if (digits == kBoardDigits &&
        (one.has_value() != (records && records->size() == 1) || (one && *one != records->front())))
        std::abort();
    if (!records)
        return 0;
    for (const TBoardRecord& record : *records) {
        if (record.size() != numbers)
            std::abort();
        for (const int32_t number : record)
            if (number < 0 || number >= largest)
                std::abort();
    }
    const TString written = EncodeBoardRecords(*records);
    const auto again = DecodeBoardRecords(written, numbers, digits);
    if (!again || *again != *records || std::strcmp(EncodeBoardRecords(*again).CStr(), written.CStr()) != 0)
        std::abort();
    return 0;
}
