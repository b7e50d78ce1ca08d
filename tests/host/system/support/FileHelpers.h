#pragma once
#include <string>

// Whole-file helpers that go straight to the disk, past the service under test.
std::string ReadRaw(const std::string& path);
void WriteRaw(const std::string& path, const std::string& bytes);
