#pragma once

#include <map>
#include <string>

// A folder's files taken whole and put back, for tests (and fuzz harnesses)
// that start each case from the same player folder. Uses no test framework.

// The file's bytes; "" when it cannot be read.
std::string FileContents(const std::string& path);

// The folder's regular files by name.
std::map<std::string, std::string> FolderFiles(const std::string& folder);

// Empties the folder, then writes the files into it.
void RestoreFolder(const std::string& folder, const std::map<std::string, std::string>& files);
