#pragma once

#include <vector>

#include "core/base/String.h"

// Removes leading and trailing blanks (the space character only).
void TrimSpaces(TString& text);

// The pieces of the text between the separator bytes, each trimmed of blanks.
// Empty stretches (two separators in a row, a leading or trailing one) give
// no piece; a stretch of blanks gives an empty piece.
std::vector<TString> SplitString(const TString& text, char separator);
