#pragma once
// How the test framework prints the framework's string in a failure: as its
// text, quoted and escaped like a std::string, not as the bytes of the
// object. Every test file gets it before its first line (the test suites
// precompile it with the framework's headers), so that one printer serves
// the whole executable.

#include <ostream>
#include <string>

#include <gtest/gtest-printers.h>

#include "core/base/String.h"

inline void PrintTo(const TString& text, std::ostream* out)
{
    *out << ::testing::PrintToString(std::string(text.CStr(), size_t(text.Length())));
}
