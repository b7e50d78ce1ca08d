#pragma once
// SDL keys to virtual-key codes, with the extended-key flag the system's key
// data carries for the navigation block, right-hand modifiers and the keypad's
// Enter and divide keys. Letters follow the keyboard layout, as virtual keys
// do; the keypad's digit keys are navigation keys while Num Lock is off.

#include <SDL.h>

#include <cstdint>

struct TSdlVirtualKey {
    uint32_t virtualKey = 0;  // 0: a key the system has no code for
    bool extended = false;
};

TSdlVirtualKey SdlKeyToVirtualKey(const SDL_Keysym& keysym);
