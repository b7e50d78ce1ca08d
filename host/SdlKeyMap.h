#pragma once
// SDL key codes to virtual-key codes, with the extended-key flag the system's
// key data carries for the navigation block, right-hand modifiers and the
// keypad's Enter and divide keys.

#include <SDL.h>

#include <cstdint>

struct TSdlVirtualKey {
    uint32_t virtualKey = 0;  // 0: a key the system has no code for
    bool extended = false;
};

TSdlVirtualKey SdlKeyToVirtualKey(SDL_Keycode key, SDL_Scancode scancode);
