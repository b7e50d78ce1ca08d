#pragma once

#include <cstdint>

#include "core/base/String.h"

// One character of markup text and the byte behind it.
struct TMarkupChar {
    uint32_t code = 0;
    int next = 0;
};

// Reads the character at `position`, which lies before `length`: UTF-8
// without validation (a lead byte from 0xF0 takes three continuation bytes,
// from 0xE0 two, from 0xC0 one; any other byte is itself), and a backslash
// takes the character behind it as ordinary text. Nothing at or past
// `length` is read: a sequence cut off by the end of the text is its lead
// byte alone, and a backslash at the end is itself.
TMarkupChar ReadMarkupChar(const char* text, int length, int position);

// The text as markup that shows it as it is: a backslash before each "<"
// (which would open a tag), ">" and backslash, and a control character
// shown by the replacement character (U+FFFD), as is each byte of no UTF-8
// character, one mark a byte. For text that comes from a
// player (a name) and is laid into a markup text.
TString QuoteMarkup(const TString& text);
