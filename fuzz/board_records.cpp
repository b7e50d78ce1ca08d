// A puzzle's board as the saved game hands it back: whatever the text, the
// records taken hold exactly the numbers asked for each, all from 0 to 99,
// and written again they read back the same; a board of one record is
// taken from a text of one record alone.
//
// Bytes: the first byte is the numbers a record holds (its value modulo 8,
// plus one), the rest is the text.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/scenes/BoardRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t numbers = size_t(data[0] % 8) + 1;
    TString text;
    text.Assign(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));

    const auto records = DecodeBoardRecords(text, numbers);
    // One record is taken exactly where the records are one.
    const auto one = DecodeBoardRecord(text, numbers);
    if (one.has_value() != (records && records->size() == 1) || (one && *one != records->front()))
        std::abort();
    if (!records)
        return 0;
    for (const TBoardRecord& record : *records) {
        if (record.size() != numbers)
            std::abort();
        for (const int32_t number : record)
            if (number < 0 || number > 99)
                std::abort();
    }
    const TString written = EncodeBoardRecords(*records);
    const auto again = DecodeBoardRecords(written, numbers);
    if (!again || *again != *records || std::strcmp(EncodeBoardRecords(*again).CStr(), written.CStr()) != 0)
        std::abort();
    return 0;
}
