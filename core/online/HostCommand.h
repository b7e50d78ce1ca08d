#pragma once
// The texts the portal handler posts to its host: a command name, an
// opening parenthesis, the argument in double quotes and a closing
// parenthesis, never more than 255 characters; and how a text travels: its
// bytes and terminating zero cut into 8-byte pieces, each posted as one
// WM_USER message (bytes 0-3 the wParam, 4-7 the lParam, little-endian; the
// last piece padded with zeros).

#include "core/base/String.h"
#include "host/net/HostFrame.h"

#include <cstdint>
#include <vector>

constexpr int kMaxHostCommandLength = 255;
constexpr uint32_t kHostCommandMessage = 0x400;  // WM_USER

struct THostCommandPiece {
    uint32_t wParam = 0;
    uint32_t lParam = 0;
};

// name("argument")
TString HostCommandText(const char* name, const TString& argument);
// Characters the name and the argument's fixed parts leave for a variable
// text inside the argument.
int HostCommandRoom(const char* name, int fixedArgumentLength);
// The text cut to at most maxBytes without splitting a UTF-8 sequence (in
// text that is not UTF-8, at most 3 bytes before maxBytes).
TString CutUtf8(const TString& text, int maxBytes);

std::vector<THostCommandPiece> EncodeHostCommand(const TString& text);
// The pieces as the frames that carry them, each a message of that number.
std::vector<THostFrame> HostCommandFrames(uint32_t message, const std::vector<THostCommandPiece>& pieces);
