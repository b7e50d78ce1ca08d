#pragma once

#include <span>

#include "core/base/String.h"

// The names as a sentence lists them: "a", "a and b", "a, b and c" (the
// joint is the label "list_and"); empty for none.
TString ListInWords(std::span<const TString> names);
