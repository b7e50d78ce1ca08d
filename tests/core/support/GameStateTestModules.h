#pragma once
// The game-state modules the tests build (tests/core/online/CMakeLists.txt
// names them) and the hooks into one a test has loaded: whether it is still
// loaded, and the calls its handler receives.

#include <string>
#include <vector>

// Where the built module of that file name is.
std::string BuiltGameStateModule(const std::string& fileName);
bool IsModuleLoaded(const std::string& path);
// Has the loaded module report its calls ("<module> <call>") into calls,
// those made so far first. The list must outlive the module.
void ListenToModule(const std::string& path, std::vector<std::string>& calls);
