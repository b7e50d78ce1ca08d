// A puzzle's saved two-flag records as the game state hands them back: the
// reading never runs past the text, fills at most the records it is given,
// and a text that our own writer made reads back to the same records.
//
// Bytes: the first byte is the record count (0 to 15), the rest the text.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/scenes/ItemStates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    std::vector<TItemState> records(data[0] % 16);
    TString text;
    text.Assign(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));
    DecodeItemStates(text, records);
    std::vector<TItemState> again(records.size(), {true, false});
    DecodeItemStates(EncodeItemStates(records), again);
    for (size_t i = 0; i < records.size(); ++i)
        if (again[i].first != records[i].first || again[i].second != records[i].second)
            std::abort();
    return 0;
}
