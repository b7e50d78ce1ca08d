/*
 * Maps an SDL key to a virtual-key code and an extended flag. Rules come first, then a table, and
 * the first match wins: letters by what the layout types, then letters, digits, function keys and
 * the keypad by position, then the table, and last digits by their code. The order matters for the
 * keypad, whose tests with Num Lock off must run before those that give digits.
 */
#include "host/window/SdlKeyMap.h"

#include "host/window/WinConstants.h"

TSdlVirtualKey SdlKeyToVirtualKey(const SDL_Keysym& keysym)
{
    SDL_Keycode key = keysym.sym;
    SDL_Scancode scancode = keysym.scancode;
    // A letter is the one the layout puts on the key (Z on a German
    // keyboard's Y key); a layout without Latin letters keeps the positions.
    if (key >= SDLK_a && key <= SDLK_z)
        return {static_cast<uint32_t>('A' + (key - SDLK_a)), false};
    // On a Russian layout the key in the A position has a Cyrillic code outside a to z, so it
    // arrives here and gives 'A'.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return {static_cast<uint32_t>('A' + (scancode - SDL_SCANCODE_A)), false};
    // Digits by position: layouts that shift them (French) still have them there.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return {static_cast<uint32_t>('1' + (scancode - SDL_SCANCODE_1)), false};
    // SDL numbers 0 after 9, not before 1, so it falls outside the range above.
    if (scancode == SDL_SCANCODE_0)
        return {'0', false};
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return {VK_F1 + static_cast<uint32_t>(scancode - SDL_SCANCODE_F1), false};
    // With Num Lock off the keypad moves the cursor. The array follows SDL's order, 1 to 9 and
    // then 0: keypad 7 is index 6, VK_HOME, and keypad 0 is index 9, VK_INSERT. The extended flag
    // stays false here and is true for the separate navigation keys in the table, which is all
    // that tells the two apart.
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_0 && !(keysym.mod & KMOD_NUM)) {
        static const uint32_t navigation[] = {VK_END,   VK_DOWN, VK_NEXT, VK_LEFT,  VK_CLEAR,
                                              VK_RIGHT, VK_HOME, VK_UP,   VK_PRIOR, VK_INSERT};
        return {navigation[scancode - SDL_SCANCODE_KP_1], false};
    }
    // With Num Lock on this key passes to the table and becomes VK_DECIMAL.
    if (scancode == SDL_SCANCODE_KP_PERIOD && !(keysym.mod & KMOD_NUM))
        return {VK_DELETE, false};
    // Only Num Lock presses get this far. Keypad 0 is left to the table, because it follows 9 in
    // SDL's order but precedes 1 among the virtual keys.
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return {VK_NUMPAD0 + 1 + static_cast<uint32_t>(scancode - SDL_SCANCODE_KP_1), false};

    struct TEntry {
        SDL_Scancode scancode;
        uint32_t virtualKey;
        bool extended;
    };
    // Matched by position, so a punctuation key gives the same code whatever the layout types with
    // it. Some pairs share a virtual key and differ only in the flag, such as the two Enter, Ctrl
    // and Alt keys; the two Shift keys come out alike. No scancode appears twice, so the rows may
    // stand in any order.
    static const TEntry table[] = {
        {SDL_SCANCODE_RETURN, VK_RETURN, false},
        {SDL_SCANCODE_ESCAPE, VK_ESCAPE, false},
        {SDL_SCANCODE_BACKSPACE, VK_BACK, false},
        {SDL_SCANCODE_TAB, VK_TAB, false},
        {SDL_SCANCODE_SPACE, VK_SPACE, false},
        {SDL_SCANCODE_MINUS, VK_OEM_MINUS, false},
        {SDL_SCANCODE_EQUALS, VK_OEM_PLUS, false},
        {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4, false},
        {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6, false},
        {SDL_SCANCODE_BACKSLASH, VK_OEM_5, false},
        {SDL_SCANCODE_NONUSHASH, VK_OEM_5, false},
        {SDL_SCANCODE_SEMICOLON, VK_OEM_1, false},
        {SDL_SCANCODE_APOSTROPHE, VK_OEM_7, false},
        {SDL_SCANCODE_GRAVE, VK_OEM_3, false},
        {SDL_SCANCODE_COMMA, VK_OEM_COMMA, false},
        {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD, false},
        {SDL_SCANCODE_SLASH, VK_OEM_2, false},
        {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL, false},
        {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT, true},
        {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL, false},
        {SDL_SCANCODE_PAUSE, VK_PAUSE, false},
        {SDL_SCANCODE_INSERT, VK_INSERT, true},
        {SDL_SCANCODE_HOME, VK_HOME, true},
        {SDL_SCANCODE_PAGEUP, VK_PRIOR, true},
        {SDL_SCANCODE_DELETE, VK_DELETE, true},
        {SDL_SCANCODE_END, VK_END, true},
        {SDL_SCANCODE_PAGEDOWN, VK_NEXT, true},
        {SDL_SCANCODE_RIGHT, VK_RIGHT, true},
        {SDL_SCANCODE_LEFT, VK_LEFT, true},
        {SDL_SCANCODE_DOWN, VK_DOWN, true},
        {SDL_SCANCODE_UP, VK_UP, true},
        {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK, true},
        {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE, true},
        {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY, false},
        {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT, false},
        {SDL_SCANCODE_KP_PLUS, VK_ADD, false},
        {SDL_SCANCODE_KP_ENTER, VK_RETURN, true},
        {SDL_SCANCODE_KP_0, VK_NUMPAD0, false},
        {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, false},
        {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102, false},
        {SDL_SCANCODE_APPLICATION, VK_APPS, true},
        {SDL_SCANCODE_LCTRL, VK_CONTROL, false},
        {SDL_SCANCODE_LSHIFT, VK_SHIFT, false},
        {SDL_SCANCODE_LALT, VK_MENU, false},
        {SDL_SCANCODE_LGUI, VK_LWIN, true},
        {SDL_SCANCODE_RCTRL, VK_CONTROL, true},
        {SDL_SCANCODE_RSHIFT, VK_SHIFT, false},
        {SDL_SCANCODE_RALT, VK_MENU, true},
        {SDL_SCANCODE_RGUI, VK_RWIN, true},
    };
    for (const TEntry& e : table)
        if (e.scancode == scancode)
            return {e.virtualKey, e.extended};

    // A key without a position we know: digits by their code.
    if (key >= SDLK_0 && key <= SDLK_9)
        return {static_cast<uint32_t>(key), false};
    // Keys such as F13 end here; the event translator sends no message for virtual key 0.
    return {};
}
