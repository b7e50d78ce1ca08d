/*
 * Writes pairs of flags as text, such as "1|0;" for true and false, and reads them back into
 * records the caller has already made.
 */
#include "game/scenes/ItemStates.h"

#include <string_view>

TString EncodeItemStates(const std::vector<TItemState>& records)
{
    TString text;
    for (const TItemState& record : records) {
        text += record.first ? "1|" : "0|";
        text += record.second ? "1;" : "0;";
    }
    return text;
}

void DecodeItemStates(const TString& text, std::vector<TItemState>& records)
{
    const std::string_view pieces(text.CStr(), size_t(text.Length()));
    size_t position = 0;
    // The records set how much is read: a text that ends early leaves the rest unchanged, and
    // surplus text is ignored.
    for (TItemState& record : records) {
        const size_t bar = pieces.find('|', position);
        if (bar == std::string_view::npos)
            return;
        const size_t end = pieces.find(';', bar + 1);
        if (end == std::string_view::npos)
            return;
        // Anything but "0" counts as true, even an empty piece.
        record.first = pieces.substr(position, bar - position) != "0";
        record.second = pieces.substr(bar + 1, end - bar - 1) != "0";
        position = end + 1;
    }
}
