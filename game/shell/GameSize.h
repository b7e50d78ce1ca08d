#pragma once

#include <cstdint>

// The game's picture: every screen is drawn at this size, and a larger
// display shows margins round it.
constexpr int32_t kGameWidth = 1024;
constexpr int32_t kGameHeight = 768;
