#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A whole file's bytes; false (and "cannot read PATH" as the error) when it
// cannot be read.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);
