#pragma once

#include <cstdint>

#include "core/base/String.h"

// UTF-8 helpers and the conversions between the UTF-8 of TString and the
// UTF-16 of wide texts (script wide strings, wide platform calls).

// Bytes of the sequence that starts with `lead`: 0 for NUL, 4 from 0xF0,
// 3 from 0xE0, 2 from 0xC0, else 1.
int Utf8SequenceLength(unsigned char lead);

// Writes the UTF-8 form of `codePoint` to `out` (room for 4 bytes) and returns
// its length; 0, with nothing written, for U+FFFE, U+FEFF, U+FFFF and above
// U+10FFFF.
int EncodeUtf8Char(uint32_t codePoint, char* out);

// The code point of the sequence at `p`; 0 for NUL, for a lone continuation
// byte and for a sequence whose continuation bytes are missing. Overlong forms
// are not refused. Reads no further than the first byte below 0x80, so it
// never passes a NUL terminator.
uint32_t DecodeUtf8Char(const char* p);

// The characters of a text of well-formed UTF-8 without a control character,
// as a typed name or a folder's path is; -1 for any other text.
int PrintableCharacterCount(const TString& text);

// True when no byte starts a multi-byte sequence (none is 0xC0 or above).
bool IsPlainAscii(TString text);

// The UTF-8 form of a NUL-terminated UTF-16 text. Unpaired surrogates become
// U+FFFD. Null or empty gives the empty string.
TString Utf16ToUtf8(const char16_t* text);

// The UTF-16 form of a UTF-8 text, NUL-terminated, in a conversion buffer of
// the calling thread that stays valid until that thread's next call. Invalid
// UTF-8 becomes U+FFFD. An empty text gives a static empty wide text and
// frees the buffer.
const char16_t* Utf8ToUtf16(TString text);
