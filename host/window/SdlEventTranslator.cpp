/*
 * Turns one SDL event at a time into window messages appended to the caller's list. Translate
 * handles window, motion and wheel events itself and hands buttons, keys and text to the Add
 * methods. State carries over between calls: key events set the modifiers that later mouse and
 * text messages use, button events set the held flags, and the last mouse point places the wheel
 * message. Events must therefore come in the order they happened.
 */
#include "host/window/SdlEventTranslator.h"

#include "host/window/SdlKeyMap.h"
#include "host/window/WindowText.h"

size_t TSdlEventTranslator::Translate(const SDL_Event& event, uint32_t now, std::vector<TMsg>& out)
{
    size_t before = out.size();
    auto add = [&](uint32_t message, WPARAM w, LPARAM l) { out.push_back(TMsg{0, message, w, l}); };
    switch (event.type) {
    // Closing the last window can make SDL send both its close event and SDL_QUIT, so the receiver
    // may see WM_CLOSE twice.
    case SDL_QUIT:
        add(WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            add(WM_CLOSE, 0, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Stays set until a button press, a key event or the loss of focus clears it, so one
            // focus gain yields at most one WM_MOUSEACTIVATE.
            mFocusGained = true;
            mFocusTime = now;
            add(WM_ACTIVATEAPP, 1, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            mFocusGained = false;
            add(WM_ACTIVATEAPP, 0, 0);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            add(WM_SIZE, SIZE_MINIMIZED, 0);
            // The message carries the address of a member, so the translator must stay alive and
            // in place until the message is handled.
            add(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&mMinimisedPos));
            break;
        case SDL_WINDOWEVENT_RESTORED:
            add(WM_SIZE, SIZE_RESTORED, 0);
            add(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&mNormalPos));
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
            add(WM_SIZE, SIZE_MAXIMIZED, 0);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            add(WM_PAINT, 0, 0);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            add(WM_MOUSELEAVE, 0, 0);
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEMOTION:
        mMouseX = event.motion.x;
        mMouseY = event.motion.y;
        mFit.ToPicture(mMouseX, mMouseY);
        mLastMove = now;
        add(WM_MOUSEMOVE, MouseKeyState(), MakePointLParam(mMouseX, mMouseY));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        AddButton(event.button, now, out);
        break;
    case SDL_MOUSEWHEEL: {
        // A flipped wheel reports the opposite sign, which is turned back here; a purely sideways
        // turn has y = 0 and gives no message.
        int y = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        if (y == 0)
            break;
        // Going through 16 bits keeps the sign of a turn within the upper half of wParam: with a
        // WHEEL_DELTA of 120, y = -1 becomes 0xFF88.
        uint32_t delta = static_cast<uint16_t>(static_cast<int16_t>(y * WHEEL_DELTA));
        add(WM_MOUSEWHEEL, (static_cast<WPARAM>(delta) << 16) | MouseKeyState(), MakePointLParam(mMouseX, mMouseY));
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        mFocusGained = false;
        // Stored before AddKey, which reads it to tell Alt and Ctrl combinations.
        mKeyMods = event.key.keysym.mod;
        AddKey(event.key, out);
        break;
    case SDL_TEXTINPUT:
        AddText(event.text.text, out);
        break;
    default:
        break;
    }
    return out.size() - before;
}

bool TSdlEventTranslator::HoverDue(uint32_t now, uint32_t armedAt, uint32_t hoverMs) const
{
    // The signed difference orders two times even across the counter's wrap: a move at 5 against
    // armedAt 0xFFFFFFF0 gives 21, so the move is the later.
    uint32_t since = static_cast<int32_t>(mLastMove - armedAt) > 0 ? mLastMove : armedAt;
    return now - since >= hoverMs;
}

void TSdlEventTranslator::SetNormalPosition(int x, int y, int width, int height)
{
    mNormalPos.x = x;
    mNormalPos.y = y;
    mNormalPos.cx = width;
    mNormalPos.cy = height;
}

WPARAM TSdlEventTranslator::MouseKeyState() const
{
    WPARAM state = mButtons;
    if (mKeyMods & KMOD_SHIFT)
        state |= MK_SHIFT;
    if (mKeyMods & KMOD_CTRL)
        state |= MK_CONTROL;
    return state;
}

void TSdlEventTranslator::AddButton(const SDL_MouseButtonEvent& e, uint32_t now, std::vector<TMsg>& out)
{
    bool down = e.type == SDL_MOUSEBUTTONDOWN;
    uint32_t message = 0;
    uint32_t flag = 0;
    WPARAM extra = 0;
    switch (e.button) {
    case SDL_BUTTON_LEFT:
        message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        flag = MK_LBUTTON;
        break;
    case SDL_BUTTON_RIGHT:
        message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        flag = MK_RBUTTON;
        break;
    case SDL_BUTTON_MIDDLE:
        message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        flag = MK_MBUTTON;
        break;
    case SDL_BUTTON_X1:
    case SDL_BUTTON_X2:
        // Both side buttons share one message, so the upper half of wParam tells them apart.
        message = down ? WM_XBUTTONDOWN : WM_XBUTTONUP;
        flag = e.button == SDL_BUTTON_X1 ? 0x20 : 0x40;
        extra = static_cast<WPARAM>(e.button == SDL_BUTTON_X1 ? XBUTTON1 : XBUTTON2) << 16;
        break;
    default:
        return;
    }
    if (down) {
        // The activation message has to precede the press it belongs to. A press exactly 250 ms
        // after the focus still counts, one at 251 ms does not.
        if (mFocusGained && now - mFocusTime <= kActivatingClickAfterFocusMs)
            out.push_back(TMsg{0, WM_MOUSEACTIVATE, 0, 0});
        mFocusGained = false;
        mButtons |= flag;
    } else {
        mButtons &= ~flag;
    }
    mMouseX = e.x;
    mMouseY = e.y;
    mFit.ToPicture(mMouseX, mMouseY);
    // The key state names the buttons held after the change, as the system's does.
    out.push_back(TMsg{0, message, MouseKeyState() | extra, MakePointLParam(mMouseX, mMouseY)});
}

void TSdlEventTranslator::AddKey(const SDL_KeyboardEvent& e, std::vector<TMsg>& out)
{
    TSdlVirtualKey key = SdlKeyToVirtualKey(e.keysym);
    if (key.virtualKey == 0)
        return;
    bool down = e.type == SDL_KEYDOWN;
    // The modifier state may already lack Alt when Alt itself is released, so the key counts as
    // well and its release stays a system key.
    bool alt = (mKeyMods & KMOD_ALT) != 0 || key.virtualKey == VK_MENU;
    bool ctrl = (mKeyMods & KMOD_CTRL) != 0;
    // Bit 0 is a repeat count of one, and bits 16 to 23 take the low byte of SDL's own scancode,
    // not the keyboard's: SDL's A, 4, gives 0x00040001.
    uint32_t data = 1 | ((static_cast<uint32_t>(e.keysym.scancode) & 0xFF) << 16);
    if (key.extended)
        data |= KF_EXTENDED_BIT;
    if (alt)
        data |= KF_ALTDOWN_BIT;
    // The repeat bit says that the key was down before, which holds for a release as well as for a
    // held key.
    if (!down)
        data |= KF_REPEAT_BIT | KF_UP_BIT;
    else if (e.repeat)
        data |= KF_REPEAT_BIT;
    // Ctrl with Alt may be AltGr, so that pair stays an ordinary key; F10 is a system key even
    // alone.
    bool system = (alt && !ctrl) || key.virtualKey == VK_F10;
    uint32_t message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    out.push_back(TMsg{0, message, key.virtualKey, static_cast<LPARAM>(data)});
}

void TSdlEventTranslator::AddText(const char* utf8, std::vector<TMsg>& out)
{
    // A key pressed with Alt (and no Ctrl, which would make it AltGr) is a
    // system key: it types nothing.
    if ((mKeyMods & KMOD_ALT) && !(mKeyMods & KMOD_CTRL))
        return;
    for (uint16_t unit : WindowUtf8ToUtf16(utf8))
        out.push_back(TMsg{0, WM_CHAR, unit, 1});
}
