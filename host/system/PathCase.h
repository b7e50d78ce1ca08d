#pragma once
#include <string>

// "\" becomes "/", as Windows reads both.
std::string NormalizeSeparators(const std::string& path);

// The path as it is on disk. A path that exists as written is returned as it
// is; otherwise each component that does not exist is matched without regard
// to case (ASCII letters) against the entries of its folder. From the first
// component that matches nothing on, the rest is kept as given. An exact
// match wins over a case variant; among case variants the first in byte
// order wins.
std::string ResolvePathCase(const std::string& path);

// ASCII-only case-insensitive equality.
bool EqualsIgnoringCase(const std::string& a, const std::string& b);
