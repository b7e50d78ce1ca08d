#pragma once
#include <cstdint>

// Base64 of RFC 4648: standard alphabet, "=" padding, no line breaks.

// 4 * ceil(n / 3): characters that Base64Encode writes for n bytes.
int Base64EncodedLength(int n);
// Writes the characters (no NUL) and gives their count.
int Base64Encode(char* out, const uint8_t* in, int n);

// 3 * ceil(n / 4): the buffer that Base64Decode needs for n characters.
int Base64DecodedLength(int n);
// Decodes n characters and gives the byte count. Input whose length is no
// multiple of 4 is read as if filled up with "="; characters outside the
// alphabet count as zero bits.
int Base64Decode(uint8_t* out, const char* in, int n);
