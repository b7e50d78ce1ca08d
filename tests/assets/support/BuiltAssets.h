#pragma once
// The assets the build made, which the fixtures that play the game run on.

#include <string>

inline const std::string kBuiltAssets = std::string(TW_BINARY_DIR) + "/bin/assets";
