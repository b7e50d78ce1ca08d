#pragma once

#include <string>
#include <vector>

// A Make-style dependency file telling the build which files an output was
// made from; false (and "cannot write PATH" as the error) when it cannot be
// written.
bool WriteDependencyFile(const std::string& path, const std::string& output, const std::vector<std::string>& inputs,
                         std::string& error);
