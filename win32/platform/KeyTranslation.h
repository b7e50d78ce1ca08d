#pragma once
// The key codes the framework's key events carry: virtual keys with the
// navigation keys moved to codes of their own and the punctuation and keypad
// keys turned into their characters.

#include <cstdint>

uint32_t TranslateVirtualKey(uint32_t virtualKey);
