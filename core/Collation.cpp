/*
 * Orders two texts by their first differing byte, compared unsigned, so UTF-8 sorts by code point.
 */
#include "core/Collation.h"

int CollatedCompare(const char* a, const char* b) {
  const auto* x = reinterpret_cast<const unsigned char*>(a);
  const auto* y = reinterpret_cast<const unsigned char*>(b);
  for (; *x && *x == *y; ++x, ++y) {
  }
  if (*x == *y) return 0;
  return *x < *y ? -1 : 1;
}
