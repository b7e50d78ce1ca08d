/*
 * Turns Windows virtual keys into key event codes through a range test, a shift for the keypad
 * digits and one switch. It keeps no state, and a key without a case of its own comes back
 * unchanged.
 */
#include "win32/platform/KeyTranslation.h"

#include "core/runtime/PlatformEvent.h"
#include "host/window/WinConstants.h"

uint32_t TranslateVirtualKey(uint32_t vk)
{
    // 33 is VK_PRIOR and 222 is VK_OEM_7, the lowest and highest keys with a case below.
    if (vk < 33 || vk > 222)
        return vk;
    // VK_NUMPAD5 is 101 and VK_NUMPAD0 is 96, so '0' + 5 gives '5', the code of the main row's
    // key.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return '0' + (vk - VK_NUMPAD0);
    switch (vk) {
    case VK_UP:
        return TPlatformEvent::ArrowUp;
    case VK_DOWN:
        return TPlatformEvent::ArrowDown;
    case VK_LEFT:
        return TPlatformEvent::ArrowLeft;
    case VK_RIGHT:
        return TPlatformEvent::ArrowRight;
    case VK_INSERT:
        return TPlatformEvent::InsertKey;
    case VK_PRIOR:
        return TPlatformEvent::PageUpKey;
    case VK_NEXT:
        return TPlatformEvent::PageDownKey;
    case VK_DELETE:
        return TPlatformEvent::DeleteKey;
    case VK_MULTIPLY:
        return '*';
    case VK_ADD:
    case VK_OEM_PLUS:
        return '+';
    case VK_SEPARATOR:
        return 10;
    case VK_SUBTRACT:
    case VK_OEM_MINUS:
        return '-';
    case VK_DECIMAL:
    case VK_OEM_PERIOD:
        return '.';
    case VK_DIVIDE:
    case VK_OEM_2:
        return '/';
    case VK_OEM_1:
        return ';';
    case VK_OEM_COMMA:
        return ',';
    case VK_OEM_3:
        return '`';
    case VK_OEM_4:
        return '[';
    case VK_OEM_5:
        return '\\';
    case VK_OEM_6:
        return ']';
    case VK_OEM_7:
        return '\'';
    default:
        return vk;
    }
}
