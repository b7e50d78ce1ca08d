#pragma once

#include <cstdint>

#include "core/base/String.h"

// Item states with a meaning of their own; any other state is a hunt item
// (0, 1 and 2 are the reserve pools).
constexpr int32_t kItemStateBox = 10;
constexpr int32_t kItemStateInventoryEffect = 20;
constexpr int32_t kItemStateUnlisted = 99;

// Whether the item list may show an item, and so whether it has a list
// picture: not a "_shd" shadow, a box item, an inventory effect, nor a scene
// object of state 99 kept in the scene. The build makes list pictures by it
// too.
bool IsListedItem(const TString& spriteName, int32_t state, int32_t inScene);

// The list picture's name for a scene picture's: the first "_70", "_20",
// "_10", "_99", "_3" and "_5" taken out, in that order, then one trailing
// "_". The build names the list pictures it makes by it too.
TString ListSpriteName(const TString& spriteName);
