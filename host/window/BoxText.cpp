#include "host/window/BoxText.h"

#include <algorithm>
#include <vector>

namespace {

// A text as its characters, each a UTF-8 sequence.
using TChars = std::vector<std::string>;
using TLines = std::vector<TChars>;

// What stands for the part of a text given up.
const std::vector<std::string> kElided = {".", ".", "."};

TChars Characters(const std::string& text)
{
    TChars chars;
    for (size_t at = 0; at < text.size();) {
        size_t end = at + 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
        chars.push_back(text.substr(at, end - at));
        at = end;
    }
    return chars;
}

// The paragraphs of the text, each as its words.
std::vector<std::vector<TChars>> Paragraphs(const std::string& text)
{
    std::vector<std::vector<TChars>> paragraphs(1);
    TChars word;
    for (const std::string& c : Characters(text)) {
        if (c == " " || c == "\n") {
            if (!word.empty())
                paragraphs.back().push_back(word);
            word.clear();
            if (c == "\n")
                paragraphs.emplace_back();
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty())
        paragraphs.back().push_back(word);
    return paragraphs;
}

// The word with its middle given up, so that it is `length` characters long.
TChars Elided(const TChars& word, size_t length)
{
    if (word.size() <= length)
        return word;
    const size_t kept = length > kElided.size() ? length - kElided.size() : 0;
    TChars out(word.begin(), word.begin() + (kept + 1) / 2);
    out.insert(out.end(), kElided.begin(), kElided.end());
    out.insert(out.end(), word.end() - kept / 2, word.end());
    return out;
}

// How much of a word too long for a line goes on a line with room left: up to
// its last "/" there but for one in the room's first quarter, else all the
// room holds.
size_t PieceLength(const TChars& word, size_t from, size_t room)
{
    for (size_t length = room; length > room / 4; --length)
        if (word[from + length - 1] == "/")
            return length;
    return room;
}

TLines Wrap(const std::vector<std::vector<TChars>>& paragraphs, size_t columns, size_t longest)
{
    TLines lines;
    for (const std::vector<TChars>& words : paragraphs) {
        TChars line;
        const auto append = [&line](TChars::const_iterator begin, TChars::const_iterator end) {
            if (!line.empty())
                line.push_back(" ");
            line.insert(line.end(), begin, end);
        };
        for (const TChars& whole : words) {
            const TChars word = Elided(whole, longest);
            // A word longer than a line begins on this one when half a line
            // is left; any other goes whole to the next line if it must.
            if (!line.empty() && (word.size() <= columns || line.size() + 1 > columns / 2) &&
                line.size() + 1 + word.size() > columns) {
                lines.push_back(line);
                line.clear();
            }
            for (size_t from = 0;;) {
                const size_t room = line.empty() ? columns : columns - line.size() - 1;
                if (word.size() - from <= room) {
                    append(word.begin() + from, word.end());
                    break;
                }
                const size_t length = PieceLength(word, from, room);
                append(word.begin() + from, word.begin() + from + length);
                from += length;
                lines.push_back(line);
                line.clear();
            }
        }
        lines.push_back(line);
    }
    return lines;
}

size_t LongestWord(const std::vector<std::vector<TChars>>& paragraphs)
{
    size_t longest = 0;
    for (const auto& words : paragraphs)
        for (const TChars& word : words)
            longest = std::max(longest, word.size());
    return longest;
}

}  // namespace

std::string FitBoxText(const std::string& text, size_t columns, size_t lines)
{
    columns = std::max(columns, kElided.size() + 1);
    lines = std::max<size_t>(lines, 1);
    const std::vector<std::vector<TChars>> paragraphs = Paragraphs(text);
    // The longest a word may stay: the most that lets every line in, down to
    // one line's length.
    size_t low = columns, high = std::max(columns, LongestWord(paragraphs));
    while (low < high) {
        const size_t middle = low + (high - low + 1) / 2;
        if (Wrap(paragraphs, columns, middle).size() <= lines)
            low = middle;
        else
            high = middle - 1;
    }
    TLines laidOut = Wrap(paragraphs, columns, low);
    if (laidOut.size() > lines) {
        laidOut.resize(lines);
        TChars& last = laidOut.back();
        last.resize(std::min(last.size(), columns - kElided.size()));
        last.insert(last.end(), kElided.begin(), kElided.end());
    }
    std::string out;
    for (const TChars& line : laidOut) {
        if (&line != &laidOut.front())
            out += '\n';
        for (const std::string& c : line)
            out += c;
    }
    return out;
}
