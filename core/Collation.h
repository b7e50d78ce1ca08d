#pragma once

// Three-way comparison of two NUL-terminated UTF-8 texts: through the
// collation module beside the program when it is present, else byte order
// (-1, 0 or 1). Only the low byte of the result counts.
int CollatedCompare(const char* a, const char* b);
