/*
 * Builds a command text, keeps it within length and packs it into numbered message frames.
 */
#include "core/online/HostCommand.h"

#include <cstring>

TString HostCommandText(const char* name, const TString& argument)
{
    TString text(name);
    text += "(\"";
    text += argument;
    text += "\")";
    return text;
}

int HostCommandRoom(const char* name, int fixedArgumentLength)
{
    // The 4 counts the brackets and quotes HostCommandText adds. A 10-character name with 20 fixed
    // characters leaves 255 - 10 - 4 - 20 = 221; a negative result makes CutUtf8 return an empty
    // text.
    return kMaxHostCommandLength - int(std::strlen(name)) - 4 - fixedArgumentLength;
}

TString CutUtf8(const TString& text, int maxBytes)
{
    if (text.Length() <= maxBytes)
        return text;
    // A sequence is at most 4 bytes: in broken text the cut gives up after
    // 3 steps back rather than lose more.
    const int least = maxBytes < 3 ? 0 : maxBytes - 3;
    int cut = maxBytes < 0 ? 0 : maxBytes;
    // Bytes of the form 10xxxxxx continue a sequence, so the cut moves back to a sequence's first
    // byte: with a 3-byte character at 4 to 6, a limit of 6 cuts at 4.
    while (cut > least && (static_cast<unsigned char>(text.CharAt(cut)) & 0xC0) == 0x80)
        --cut;
    return text.Substring(0, cut);
}

std::vector<THostCommandPiece> EncodeHostCommand(const TString& text)
{
    const int bytes = text.Length() + 1;  // with the zero byte
    const char* data = text.CStr();
    std::vector<THostCommandPiece> pieces;
    // Rounds up: 7 characters and the zero fill one piece, 8 characters need two.
    pieces.reserve(size_t(bytes + 7) / 8);
    for (int start = 0; start < bytes; start += 8) {
        uint32_t words[2] = {0, 0};
        for (int i = 0; i < 8 && start + i < bytes; ++i)
            words[i / 4] |= uint32_t(static_cast<unsigned char>(data[start + i])) << (8 * (i % 4));
        pieces.push_back(THostCommandPiece{words[0], words[1]});
    }
    return pieces;
}

std::vector<THostFrame> HostCommandFrames(uint32_t message, const std::vector<THostCommandPiece>& pieces)
{
    std::vector<THostFrame> frames;
    frames.reserve(pieces.size());
    for (const THostCommandPiece& piece : pieces)
        frames.push_back(THostFrame{message, piece.wParam, piece.lParam});
    return frames;
}
