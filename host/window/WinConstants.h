/*
 * Supplies the shared vocabulary in which the window code describes input and window changes:
 * integer handles, small records, and named codes and bit flags. A message pairs a code with two
 * pointer-sized parameters, which hold a plain number, two packed 16-bit halves or a pointer,
 * depending on the code. The sender builds these with MakePointLParam or flag bits, and the
 * receiver takes them apart with the word helpers at the end. Codes are compared for equality or
 * as ranges, while flags are combined with OR and tested with a mask, so a changed value can break
 * code that never names it.
 */
#pragma once
// The message, key and style vocabulary the platform code is written in, with
// the numeric values it relies on (stored in settings, compared, or sent to a
// hosting window). Our own definitions; no system header is involved.

#include "host/system/Process.h"  // the metric indices (SM_...)

#include <cstdint>

using HWND = std::uintptr_t;  // 0 is "no window"
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;  // pointer-sized: some messages carry a pointer
using LRESULT = std::intptr_t;
using HCURSOR = std::uintptr_t;  // 0 is "no cursor"

// Right and bottom are exclusive: GetMonitorRects fills them as x + w and y + h, so a 1024x768
// display at the origin is {0, 0, 1024, 768} and its width is right - left.
struct RECT {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// Compares edges, not areas: two empty rectangles at different places are unequal.
inline bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Messages
constexpr uint32_t WM_NULL = 0x0000;
constexpr uint32_t WM_CREATE = 0x0001;
constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_SIZE = 0x0005;
constexpr uint32_t WM_PAINT = 0x000F;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_QUIT = 0x0012;
constexpr uint32_t WM_ERASEBKGND = 0x0014;
constexpr uint32_t WM_ACTIVATEAPP = 0x001C;
constexpr uint32_t WM_SETCURSOR = 0x0020;
constexpr uint32_t WM_MOUSEACTIVATE = 0x0021;
constexpr uint32_t WM_WINDOWPOSCHANGING = 0x0046;
constexpr uint32_t WM_WINDOWPOSCHANGED = 0x0047;
constexpr uint32_t WM_DISPLAYCHANGE = 0x007E;
constexpr uint32_t WM_NCHITTEST = 0x0084;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
// Lies inside the range WM_KEYDOWN to WM_SYSKEYUP, so a range test for key messages must exclude
// it, as TakeInput does; its wParam is a character, not a virtual key, and would spoil the set of
// held keys.
constexpr uint32_t WM_CHAR = 0x0102;
constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr uint32_t WM_SYSKEYUP = 0x0105;
constexpr uint32_t WM_TIMER = 0x0113;
constexpr uint32_t WM_INITMENUPOPUP = 0x0117;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr uint32_t WM_MBUTTONUP = 0x0208;
constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
constexpr uint32_t WM_XBUTTONDOWN = 0x020B;
constexpr uint32_t WM_XBUTTONUP = 0x020C;
constexpr uint32_t WM_CAPTURECHANGED = 0x0215;
// One report per request: Pump clears the hover tracking before it queues this, so TrackMouseEvent
// has to be called again for the next one.
constexpr uint32_t WM_MOUSEHOVER = 0x02A1;
constexpr uint32_t WM_MOUSELEAVE = 0x02A3;
constexpr uint32_t WM_USER = 0x0400;
constexpr uint32_t WM_HOST_FULLSCREEN = 0x0400;  // to/from a hosting window
constexpr uint32_t WM_HOST_PASSTHROUGH = 0x0402;
// WM_USER + 100; the hosting-window codes share the WM_USER range, so a new private message must
// avoid their values.
constexpr uint32_t WM_HOST_IGNORED = 0x0464;

// Mouse message key state (wParam low word)
constexpr uint32_t MK_LBUTTON = 0x01;
constexpr uint32_t MK_RBUTTON = 0x02;
constexpr uint32_t MK_SHIFT = 0x04;
constexpr uint32_t MK_CONTROL = 0x08;
constexpr uint32_t MK_MBUTTON = 0x10;
constexpr uint32_t XBUTTON1 = 1;  // wParam high word of the extra-button messages
constexpr uint32_t XBUTTON2 = 2;
constexpr int WHEEL_DELTA = 120;

// Key data (lParam) bits of the key messages
constexpr uint32_t KF_EXTENDED_BIT = 1u << 24;
constexpr uint32_t KF_ALTDOWN_BIT = 1u << 29;
constexpr uint32_t KF_REPEAT_BIT = 1u << 30;
// The unsigned literal matters: bit 31 does not fit as a positive value in a 32-bit signed int.
constexpr uint32_t KF_UP_BIT = 1u << 31;

// WM_SIZE
constexpr uint32_t SIZE_RESTORED = 0;
constexpr uint32_t SIZE_MINIMIZED = 1;
constexpr uint32_t SIZE_MAXIMIZED = 2;
constexpr uint32_t SIZE_MAXSHOW = 3;

// WM_SETCURSOR / WM_NCHITTEST
constexpr uint32_t HTCLIENT = 1;

// Window position record of WM_WINDOWPOSCHANGING / CHANGED (lParam points to it)
struct WINDOWPOS {
    HWND hwnd = 0;
    HWND insertAfter = 0;
    int32_t x = 0, y = 0, cx = 0, cy = 0;
    uint32_t flags = 0;
};
// The SWP_NO... bits are negative: a set bit means the matching fields are to be ignored, so flags
// = 0 applies position, size and order alike.
constexpr uint32_t SWP_NOSIZE = 0x0001;
constexpr uint32_t SWP_NOMOVE = 0x0002;
constexpr uint32_t SWP_NOZORDER = 0x0004;
constexpr uint32_t SWP_NOACTIVATE = 0x0010;
// HWND is unsigned, so -1 and -2 wrap to its two largest values. They are markers for insertAfter,
// not windows, and a test against 0 does not catch them.
constexpr HWND HWND_TOPMOST = HWND(-1);
constexpr HWND HWND_NOTOPMOST = HWND(-2);
constexpr int32_t MINIMIZED_POSITION = -32000;  // where a minimised window sits

// Window styles
constexpr uint32_t CS_VREDRAW = 0x0001;
constexpr uint32_t CS_HREDRAW = 0x0002;
constexpr uint32_t WS_POPUP = 0x80000000;
constexpr uint32_t WS_CHILD = 0x40000000;
constexpr uint32_t WS_VISIBLE = 0x10000000;
// Two bits wide: a plain nonzero test, as in OnWindowChanged, also succeeds when just one of them
// is set.
constexpr uint32_t WS_CAPTION = 0x00C00000;
constexpr uint32_t WS_SYSMENU = 0x00080000;
constexpr uint32_t WS_THICKFRAME = 0x00040000;
constexpr uint32_t WS_MINIMIZEBOX = 0x00020000;
// 0x00C00000 + 0x00080000 + 0x00040000 + 0x00020000, so WS_THICKFRAME is among its bits too.
constexpr uint32_t WS_MAIN_WINDOW = 0x00CE0000;  // caption, system menu, minimise box
constexpr uint32_t WS_CHILD_VISIBLE = 0x50000000;
constexpr uint32_t WS_EX_TOPMOST = 0x00000008;
constexpr uint32_t WS_EX_APPWINDOW = 0x00040000;

// ShowWindow commands
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;

// TrackMouseEvent
constexpr uint32_t TME_HOVER = 0x1;
constexpr uint32_t TME_LEAVE = 0x2;
constexpr uint32_t HOVER_DEFAULT_MS = 400;

// System menu
constexpr uint32_t SC_SIZE = 0xF000;
// Zero, so it cannot be found with a mask; it is the absence of MF_BYPOSITION.
constexpr uint32_t MF_BYCOMMAND = 0x0000;
constexpr uint32_t MF_BYPOSITION = 0x0400;
constexpr uint32_t MF_GRAYED_DISABLED = 0x0003;

// Message boxes
constexpr uint32_t MB_OK = 0x0;
constexpr uint32_t MB_OKCANCEL = 0x1;
// MessageBox reads the button set from the low four bits and the icon from the next four: 0x34
// splits into MB_YESNO and MB_ICONEXCLAMATION.
constexpr uint32_t MB_YESNO = 0x4;
constexpr uint32_t MB_ICONERROR = 0x10;  // also the stop (hand) icon
constexpr uint32_t MB_ICONHAND = 0x10;
constexpr uint32_t MB_ICONEXCLAMATION = 0x30;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Clipboard formats
constexpr uint32_t CF_TEXT = 1;
constexpr uint32_t CF_BITMAP = 2;
constexpr uint32_t CF_UNICODETEXT = 13;

// Virtual keys
constexpr uint32_t VK_LBUTTON = 0x01;
// Backspace, Tab, Return and Escape have the same numbers as their control characters, which lets
// TranslateMessage pass the key code on as the WM_CHAR character.
constexpr uint32_t VK_BACK = 0x08;
constexpr uint32_t VK_TAB = 0x09;
constexpr uint32_t VK_CLEAR = 0x0C;  // keypad 5 without Num Lock
constexpr uint32_t VK_RETURN = 0x0D;
constexpr uint32_t VK_SHIFT = 0x10;
constexpr uint32_t VK_CONTROL = 0x11;
constexpr uint32_t VK_MENU = 0x12;
constexpr uint32_t VK_PAUSE = 0x13;
// GetKeyState answers 1 for this key while the lock is on, not the negative value that marks a
// held key.
constexpr uint32_t VK_CAPITAL = 0x14;
constexpr uint32_t VK_ESCAPE = 0x1B;
constexpr uint32_t VK_SPACE = 0x20;
constexpr uint32_t VK_PRIOR = 0x21;
constexpr uint32_t VK_NEXT = 0x22;
constexpr uint32_t VK_END = 0x23;
constexpr uint32_t VK_HOME = 0x24;
constexpr uint32_t VK_LEFT = 0x25;
constexpr uint32_t VK_UP = 0x26;
constexpr uint32_t VK_RIGHT = 0x27;
constexpr uint32_t VK_DOWN = 0x28;
constexpr uint32_t VK_SNAPSHOT = 0x2C;
constexpr uint32_t VK_INSERT = 0x2D;
constexpr uint32_t VK_DELETE = 0x2E;
constexpr uint32_t VK_LWIN = 0x5B;
constexpr uint32_t VK_RWIN = 0x5C;
constexpr uint32_t VK_APPS = 0x5D;
constexpr uint32_t VK_NUMPAD0 = 0x60;
constexpr uint32_t VK_NUMPAD9 = 0x69;
constexpr uint32_t VK_MULTIPLY = 0x6A;
constexpr uint32_t VK_ADD = 0x6B;
constexpr uint32_t VK_SEPARATOR = 0x6C;
constexpr uint32_t VK_SUBTRACT = 0x6D;
constexpr uint32_t VK_DECIMAL = 0x6E;
constexpr uint32_t VK_DIVIDE = 0x6F;
constexpr uint32_t VK_F1 = 0x70;
constexpr uint32_t VK_F10 = 0x79;
constexpr uint32_t VK_F12 = 0x7B;
constexpr uint32_t VK_NUMLOCK = 0x90;
constexpr uint32_t VK_SCROLL = 0x91;
// The sided codes tell left from right; GetKeyState(VK_SHIFT) answers for either side.
constexpr uint32_t VK_LSHIFT = 0xA0;
constexpr uint32_t VK_RSHIFT = 0xA1;
constexpr uint32_t VK_LCONTROL = 0xA2;
constexpr uint32_t VK_RCONTROL = 0xA3;
constexpr uint32_t VK_LMENU = 0xA4;
constexpr uint32_t VK_RMENU = 0xA5;
constexpr uint32_t VK_OEM_1 = 0xBA;     // ;
constexpr uint32_t VK_OEM_PLUS = 0xBB;  // =
constexpr uint32_t VK_OEM_COMMA = 0xBC;
constexpr uint32_t VK_OEM_MINUS = 0xBD;
constexpr uint32_t VK_OEM_PERIOD = 0xBE;
constexpr uint32_t VK_OEM_2 = 0xBF;  // /
constexpr uint32_t VK_OEM_3 = 0xC0;  // `
constexpr uint32_t VK_OEM_4 = 0xDB;  // [
constexpr uint32_t VK_OEM_5 = 0xDC;  // backslash
constexpr uint32_t VK_OEM_6 = 0xDD;  // ]
constexpr uint32_t VK_OEM_7 = 0xDE;  // '
constexpr uint32_t VK_OEM_102 = 0xE2;

// Packing helpers of the message parameters
constexpr LPARAM MakePointLParam(int x, int y)
{
    // Each coordinate is cut to 16 bits before the halves are joined, or the sign bits of a
    // negative x would overwrite y. (-5, 10) gives 0xFFFB and 0x000A0000, together 0x000AFFFB.
    // Values outside -32768 to 32767 do not survive the trip.
    return static_cast<LPARAM>(static_cast<uint32_t>(static_cast<uint16_t>(x)) |
                               (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16));
}
// The int16_t cast restores the sign: 0xFFFB comes back as -5, as a pointer left of the client
// area needs.
constexpr int LParamX(LPARAM l) { return static_cast<int16_t>(static_cast<uint32_t>(l) & 0xFFFF); }
constexpr int LParamY(LPARAM l) { return static_cast<int16_t>((static_cast<uint32_t>(l) >> 16) & 0xFFFF); }
constexpr uint32_t LowWord(std::uintptr_t v) { return static_cast<uint32_t>(v) & 0xFFFF; }
// The result is unsigned. A wheel turn of -120 is stored as 0xFF88 and reads as 65416 until it is
// cast to int16_t.
constexpr uint32_t HighWord(std::uintptr_t v) { return (static_cast<uint32_t>(v) >> 16) & 0xFFFF; }
