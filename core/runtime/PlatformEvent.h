#pragma once
// One event of the platform's event pump (TPlatform::GetEvent).

#include <cstdint>

struct TPlatformEvent {
    enum EType : uint32_t {
        Idle = 1,     // no message waited; the idle work was done
        Nothing = 2,  // a message that was only dispatched, or dropped input
        CloseRequested = 3,
        Quit = 4,
        LeftButtonDown = 5,
        OtherButton = 6,  // param: one of EButton
        LeftButtonUp = 7,
        MouseMove = 8,
        MouseLeft = 9,  // left the window, or the capture was lost
        MouseHover = 10,
        KeyDown = 11,
        KeyUp = 12,
        Character = 13,         // a code-page character
        UnicodeCharacter = 14,  // a code point, surrogate pairs joined
        Paint = 15,
        DisplayRecreated = 17,
        ActivationChanged = 18,  // param: 1 active, 0 inactive
        WindowModeToggled = 19,  // param: full screen now; modifiers: as requested
    };
    enum EButton : uint32_t {
        RightUp = 0,
        RightDown = 1,
        MiddleUp = 2,
        MiddleDown = 3,
        Extra1Down = 4,
        Extra2Down = 5,
        WheelForward = 6,
        WheelBack = 7,
    };
    enum EModifier : uint32_t {
        Shift = 1,
        Control = 2,
        Alt = 4,
        Extended = 8,
    };
    // Translated key codes of the keys without a character.
    enum EKey : uint32_t {
        ArrowUp = 0xFFFFFF80,
        ArrowDown = 0xFFFFFF81,
        ArrowLeft = 0xFFFFFF82,
        ArrowRight = 0xFFFFFF83,
        InsertKey = 0xFFFFFF84,
        PageUpKey = 0xFFFFFF85,
        PageDownKey = 0xFFFFFF86,
        DeleteKey = 0xFFFFFFFF,
    };

    uint32_t type = Nothing;
    uint32_t param = 0;
    int32_t x = 0;
    int32_t y = 0;
    uint32_t modifiers = 0;
};
