#pragma once
#include <cstdint>

class IIdentity;

// A new globally unique identifier as four 32-bit words in its memory order:
// the first field, the second and third fields together, then the last eight
// bytes as two words (each word read little-endian). False, with the words
// zeroed, when the host cannot make one.
bool CreateGuid(IIdentity& identity, uint32_t words[4]);
