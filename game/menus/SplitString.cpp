/*
 * Cuts text into trimmed pieces, rewriting a string only when there is a blank to remove.
 */
#include "game/menus/SplitString.h"

void TrimSpaces(TString& text)
{
    int start = 0;
    const int length = text.Length();
    while (start < length && text.CharAt(start) == ' ')
        ++start;
    int end = length;
    while (end > start && text.CharAt(end - 1) == ' ')
        --end;
    if (start != 0 || end != length)
        text = text.Substring(start, end - start);
}

std::vector<TString> SplitString(const TString& text, char separator)
{
    std::vector<TString> pieces;
    const int length = text.Length();
    int start = 0;
    while (start < length) {
        int end = text.FindChar(separator, 0, start);
        if (end < 0)
            end = length;
        if (end > start) {
            TString piece = text.Substring(start, end - start);
            TrimSpaces(piece);
            pieces.push_back(piece);
        }
        // With no separator left, end was set to length, so this lands one past the end and stops
        // the loop.
        start = end + 1;
    }
    return pieces;
}
