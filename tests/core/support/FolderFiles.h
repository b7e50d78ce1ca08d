#pragma once

#include <map>
#include <string>
#include <vector>

// A folder's files taken whole and put back, for tests (and fuzz harnesses)
// that start each case from the same player folder, and listed, for tests
// that prove a folder untouched. Uses no test framework.

// The folder's regular files by name.
std::map<std::string, std::string> FolderFiles(const std::string& folder);

// Empties the folder, then writes the files into it.
void RestoreFolder(const std::string& folder, const std::map<std::string, std::string>& files);

// Every entry below the folder by its path from there, sorted: a file with
// its bytes ("name: bytes"), a link with where it leads ("name -> target"),
// a folder ("name/").
std::vector<std::string> FolderListing(const std::string& folder);
