#pragma once
#include <string>

// A whole file written straight to the disk, past the service under test
// (tests/support/FileContents.h reads one back the same way).
void WriteRaw(const std::string& path, const std::string& bytes);
