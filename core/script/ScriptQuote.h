#pragma once

#include "core/base/String.h"

// The text as a script string literal between the quote given (a double
// or a single quote), quotes included: whatever it holds (quotes, brackets,
// backslashes, line ends, control bytes), the script reads back the same
// bytes and nothing of it runs as code.
TString QuoteScriptString(const TString& text, char quote = '"');
