#pragma once
// UTF-8 and UTF-16 conversions of the window layer (text input, clipboard,
// titles). Malformed input becomes U+FFFD; nothing is read past the end.

#include <cstdint>
#include <string>
#include <vector>

std::vector<uint16_t> WindowUtf8ToUtf16(const std::string& utf8);
std::string WindowUtf16ToUtf8(const std::vector<uint16_t>& utf16);

// The clipboard's Unicode text form: little-endian UTF-16 units ending in a
// zero unit. Reading stops at the first zero unit or the last whole unit.
std::string WindowUtf8ToUnicodeText(const std::string& utf8);
std::string WindowUnicodeTextToUtf8(const std::string& bytes);
