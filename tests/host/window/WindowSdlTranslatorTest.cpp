// SDL events become the window messages the platform expects; SDL itself
// need not run for this.

#include "host/window/SdlEventTranslator.h"
#include "host/window/SdlKeyMap.h"

#include <gtest/gtest.h>

namespace {

SDL_Event WindowEvent(Uint8 which)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    return e;
}

SDL_Event Button(Uint32 type, Uint8 button, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// A key event carries SDL's modifier state as it was when the key changed.
SDL_Event Key(Uint32 type, SDL_Scancode scancode, uint16_t mods = 0, SDL_Keycode key = SDLK_UNKNOWN)
{
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mods;
    return e;
}

// Keeps just the message numbers, so that one comparison checks the kind, the count and the order
// together.
std::vector<uint32_t> Messages(const std::vector<TMsg>& msgs)
{
    std::vector<uint32_t> out;
    for (const TMsg& m : msgs)
        out.push_back(m.message);
    return out;
}

TEST(SdlEventTranslator, WindowEventsBecomeWindowMessages)
{
    const std::pair<Uint8, std::vector<uint32_t>> cases[] = {
        {SDL_WINDOWEVENT_CLOSE, {WM_CLOSE}},
        {SDL_WINDOWEVENT_FOCUS_GAINED, {WM_ACTIVATEAPP}},
        {SDL_WINDOWEVENT_FOCUS_LOST, {WM_ACTIVATEAPP}},
        {SDL_WINDOWEVENT_MINIMIZED, {WM_SIZE, WM_WINDOWPOSCHANGED}},
        {SDL_WINDOWEVENT_RESTORED, {WM_SIZE, WM_WINDOWPOSCHANGED}},
        {SDL_WINDOWEVENT_EXPOSED, {WM_PAINT}},
        {SDL_WINDOWEVENT_LEAVE, {WM_MOUSELEAVE}},
        {SDL_WINDOWEVENT_MOVED, {}},
    };
    // Each case gets a new translator, because a translator remembers focus, modifiers and the
    // mouse from earlier events.
    for (const auto& [which, expected] : cases) {
        TSdlEventTranslator t;
        std::vector<TMsg> out;
        t.Translate(WindowEvent(which), 0, out);
        EXPECT_EQ(Messages(out), expected) << "window event " << int(which);
    }
    TSdlEventTranslator t;
    std::vector<TMsg> out;
    t.Translate(WindowEvent(SDL_WINDOWEVENT_MINIMIZED), 0, out);
    EXPECT_EQ(out[0].wParam, SIZE_MINIMIZED);
    // For WM_WINDOWPOSCHANGED lParam is a pointer to a WINDOWPOS. A minimized window is reported
    // at MINIMIZED_POSITION, not at the place it had on the screen.
    EXPECT_EQ(reinterpret_cast<const WINDOWPOS*>(out[1].lParam)->x, MINIMIZED_POSITION);

    out.clear();
    // The restore event made here carries no place or size, so the translator has to be told the
    // normal ones beforehand and repeats them in the message.
    t.SetNormalPosition(40, 50, 800, 600);
    t.Translate(WindowEvent(SDL_WINDOWEVENT_RESTORED), 0, out);
    const auto* restored = reinterpret_cast<const WINDOWPOS*>(out[1].lParam);
    EXPECT_EQ(restored->x, 40);
    EXPECT_EQ(restored->cx, 800);
}

TEST(SdlEventTranslator, TheClickThatActivatesTheWindowIsMarked)
{
    TSdlEventTranslator t;
    std::vector<TMsg> out;
    t.Translate(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), 1000, out);
    // This press comes 100 ms after the focus, so WM_MOUSEACTIVATE goes ahead of it. The press at
    // 1200 is not marked although it is also soon after, because one focus marks one click.
    t.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 6), 1100, out);
    t.Translate(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 6), 1150, out);
    t.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 6), 1200, out);
    EXPECT_EQ(Messages(out),
              (std::vector<uint32_t>{WM_ACTIVATEAPP, WM_MOUSEACTIVATE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN}));
    EXPECT_EQ(out[2].wParam, MK_LBUTTON);
    EXPECT_EQ(out[2].lParam, MakePointLParam(5, 6));

    // Focus gained by other means (the keyboard) long before a click.
    TSdlEventTranslator late;
    out.clear();
    late.Translate(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), 1000, out);
    late.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT), 1900, out);
    // A full second after the focus the press is an ordinary one. Its MK_SHIFT comes from the key
    // event before it, since SDL's button events carry no modifiers.
    late.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0), 2000, out);
    EXPECT_EQ(Messages(out), (std::vector<uint32_t>{WM_ACTIVATEAPP, WM_KEYDOWN, WM_RBUTTONDOWN}));
    EXPECT_EQ(out[2].wParam, MK_RBUTTON | MK_SHIFT);
}

TEST(SdlEventTranslator, ButtonsAndTheWheel)
{
    TSdlEventTranslator t;
    std::vector<TMsg> out;
    t.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X2, 1, 1), 0, out);
    t.Translate(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 1, 1), 0, out);
    // The wheel event says nothing of Ctrl, so the translator has to remember it from this key.
    t.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, KMOD_LCTRL), 0, out);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -1;
    t.Translate(wheel, 0, out);
    ASSERT_EQ(Messages(out), (std::vector<uint32_t>{WM_XBUTTONDOWN, WM_MBUTTONUP, WM_KEYDOWN, WM_MOUSEWHEEL}));
    EXPECT_EQ(HighWord(out[0].wParam), XBUTTON2);
    // The wheel's distance is a signed number in the upper half of wParam. Without the cast one
    // notch back would read as a large positive value.
    EXPECT_EQ(static_cast<int16_t>(HighWord(out[3].wParam)), -WHEEL_DELTA);
    EXPECT_EQ(LowWord(out[3].wParam) & MK_CONTROL, MK_CONTROL);
}

TEST(SdlEventTranslator, MousePointsAreThePicturesPixels)
{
    TSdlEventTranslator t;
    // The picture is scaled by 1080/768, or 1.40625, to 1440 pixels wide, with bars of 240 on both
    // sides. Window point 960,540 becomes (960-240)/1.40625 = 512 and 540/1.40625 = 384.
    t.SetPictureFit(TPictureFit::Fit(1024, 768, 1920, 1080));
    std::vector<TMsg> out;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 960;
    motion.motion.y = 540;
    t.Translate(motion, 0, out);
    t.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 240, 1079), 0, out);
    ASSERT_EQ(Messages(out), (std::vector<uint32_t>{WM_MOUSEMOVE, WM_LBUTTONDOWN}));
    EXPECT_EQ(out[0].lParam, MakePointLParam(512, 384));
    EXPECT_EQ(out[1].lParam, MakePointLParam(0, 767));
    // The last position follows button events as well as motion, and is kept in the picture's
    // pixels: row 1079 of the window is row 767 here.
    EXPECT_EQ(t.LastMouseX(), 0);
    EXPECT_EQ(t.LastMouseY(), 767);
}

TEST(SdlEventTranslator, KeysCarryTheirKeyData)
{
    struct TCase {
        SDL_Scancode scancode;
        Uint32 type;
        uint16_t mods;
        uint32_t message, virtualKey;
        bool extended, alt;
    };
    // Alt turns a key into a system key, but not when Ctrl is held with it: that X comes as
    // WM_KEYDOWN and still has the Alt bit. F10 is a system key even without Alt. The extended bit
    // marks the arrow and Delete keys of the main block and the keypad's Enter, which shares
    // VK_RETURN with the main one.
    const TCase cases[] = {
        {SDL_SCANCODE_A, SDL_KEYDOWN, 0, WM_KEYDOWN, 'A', false, false},
        {SDL_SCANCODE_LEFT, SDL_KEYDOWN, 0, WM_KEYDOWN, VK_LEFT, true, false},
        {SDL_SCANCODE_KP_ENTER, SDL_KEYDOWN, 0, WM_KEYDOWN, VK_RETURN, true, false},
        {SDL_SCANCODE_KP_4, SDL_KEYDOWN, KMOD_NUM, WM_KEYDOWN, VK_NUMPAD0 + 4, false, false},
        {SDL_SCANCODE_RETURN, SDL_KEYDOWN, KMOD_LALT, WM_SYSKEYDOWN, VK_RETURN, false, true},
        {SDL_SCANCODE_F1, SDL_KEYDOWN, KMOD_LALT, WM_SYSKEYDOWN, VK_F1, false, true},
        {SDL_SCANCODE_F10, SDL_KEYDOWN, 0, WM_SYSKEYDOWN, VK_F10, false, false},
        {SDL_SCANCODE_X, SDL_KEYDOWN, KMOD_LALT | KMOD_LCTRL, WM_KEYDOWN, 'X', false, true},
        {SDL_SCANCODE_DELETE, SDL_KEYUP, 0, WM_KEYUP, VK_DELETE, true, false},
        {SDL_SCANCODE_SEMICOLON, SDL_KEYUP, KMOD_RALT, WM_SYSKEYUP, VK_OEM_1, false, true},
    };
    for (const TCase& c : cases) {
        TSdlEventTranslator t;
        std::vector<TMsg> out;
        t.Translate(Key(c.type, c.scancode, c.mods), 0, out);
        ASSERT_EQ(out.size(), 1u) << "scancode " << c.scancode;
        auto data = static_cast<uint32_t>(out[0].lParam);
        EXPECT_EQ(out[0].message, c.message) << "scancode " << c.scancode;
        EXPECT_EQ(out[0].wParam, c.virtualKey) << "scancode " << c.scancode;
        EXPECT_EQ((data & KF_EXTENDED_BIT) != 0, c.extended) << "scancode " << c.scancode;
        EXPECT_EQ((data & KF_ALTDOWN_BIT) != 0, c.alt) << "scancode " << c.scancode;
        // The up bit must agree with the event's type, for system keys as well as for ordinary
        // ones.
        EXPECT_EQ((data & KF_UP_BIT) != 0, c.type == SDL_KEYUP) << "scancode " << c.scancode;
    }
}

TEST(SdlEventTranslator, ModifiersAreThoseOfTheirTimeNotOfTheReading)
{
    // Alt+Enter, Alt let go, then a click and a typed letter: all read in
    // one batch after the fact.
    TSdlEventTranslator t;
    std::vector<TMsg> out;
    t.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_LALT, KMOD_LALT), 0, out);
    t.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT), 0, out);
    t.Translate(Key(SDL_KEYUP, SDL_SCANCODE_LALT, 0), 0, out);
    t.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0), 0, out);
    t.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT), 0, out);
    t.Translate(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 0), 0, out);
    // The release of Alt is still a system key message, although the event's own modifiers no
    // longer include Alt.
    ASSERT_EQ(Messages(out), (std::vector<uint32_t>{WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_LBUTTONDOWN,
                                                    WM_KEYDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(out[1].wParam, VK_RETURN);
    EXPECT_NE(static_cast<uint32_t>(out[1].lParam) & KF_ALTDOWN_BIT, 0u);
    // Alt was let go and Shift not yet pressed, so the left button stands alone here. On its
    // release the button no longer counts as held, which leaves just MK_SHIFT.
    EXPECT_EQ(out[3].wParam, MK_LBUTTON);
    EXPECT_EQ(out[5].wParam, MK_SHIFT);
}

TEST(SdlEventTranslator, TextTypedWithAltIsNotText)
{
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "q", sizeof text.text.text);
    const std::pair<uint16_t, size_t> cases[] = {
        {0, 1},
        {KMOD_LSHIFT, 1},
        {KMOD_LALT, 0},               // a system key, as Alt+Q is
        {KMOD_RALT | KMOD_LCTRL, 1},  // AltGr types the layout's character
    };
    for (auto [mods, chars] : cases) {
        TSdlEventTranslator t;
        std::vector<TMsg> out;
        // A text event has no modifiers of its own, so the key before it tells the translator what
        // is held. Its message is then cleared away, and only those made from the text are
        // counted.
        t.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_Q, mods), 0, out);
        out.clear();
        t.Translate(text, 0, out);
        EXPECT_EQ(out.size(), chars) << "modifiers " << mods;
    }
}

TEST(SdlEventTranslator, TextArrivesAsUtf16Units)
{
    TSdlEventTranslator t;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Four pieces of input give five units: "a", then C3 A9 as 0xE9, then a four-byte character as
    // a surrogate pair. The last byte, FF, can never occur in UTF-8 and becomes the replacement
    // character 0xFFFD.
    SDL_strlcpy(text.text.text, "a\xC3\xA9\xF0\x9F\x98\x80\xFF", sizeof text.text.text);
    std::vector<TMsg> out;
    t.Translate(text, 0, out);
    std::vector<WPARAM> units;
    for (const TMsg& m : out) {
        EXPECT_EQ(m.message, WM_CHAR);
        units.push_back(m.wParam);
    }
    EXPECT_EQ(units, (std::vector<WPARAM>{'a', 0xE9, 0xD83D, 0xDE00, 0xFFFD}));
}

TEST(SdlEventTranslator, HoverComesAfterTheMouseStoodStill)
{
    TSdlEventTranslator t;
    std::vector<TMsg> out;
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 10;
    move.motion.y = 20;
    t.Translate(move, 1000, out);
    EXPECT_EQ(out[0].lParam, MakePointLParam(10, 20));
    // Armed at 900, last moved at 1000: due 400 ms after the move.
    EXPECT_FALSE(t.HoverDue(1399, 900, HOVER_DEFAULT_MS));
    // The wait runs from the later of the last move and the arming. Here that is the move: 1000 +
    // 400 = 1400, and 1399 is one too early.
    EXPECT_TRUE(t.HoverDue(1400, 900, HOVER_DEFAULT_MS));
    // Armed after the last move: counted from the arming.
    EXPECT_FALSE(t.HoverDue(1500, 1200, HOVER_DEFAULT_MS));
    // Now the arming is the later one: 1200 + 400 = 1600. Counted from the move, the hover would
    // have been due at 1400 and the check at 1500 would fail.
    EXPECT_TRUE(t.HoverDue(1600, 1200, HOVER_DEFAULT_MS));
}

TEST(SdlKeyMap, LettersFollowTheLayoutDigitsThePositionAndUnknownKeysHaveNoCode)
{
    struct TCase {
        SDL_Keycode key;
        SDL_Scancode scancode;
        uint16_t mods;
        uint32_t virtualKey;
        bool extended;
    };
    // A Latin letter is taken from the key's symbol, so it follows the layout. A symbol that is no
    // Latin letter falls back to the position, as does the digit row, where "&" on the key for 1
    // still gives '1'. With Num Lock off the keypad gives the same codes as the arrow and editing
    // keys, but without the extended mark that those have.
    const TCase cases[] = {
        {SDLK_z, SDL_SCANCODE_Y, 0, 'Z', false},          // German layout
        {SDLK_m, SDL_SCANCODE_SEMICOLON, 0, 'M', false},  // French layout
        {0x444, SDL_SCANCODE_A, 0, 'A', false},           // Cyrillic: by position
        {SDLK_AMPERSAND, SDL_SCANCODE_1, 0, '1', false},  // French digit row
        {SDLK_0, SDL_SCANCODE_0, 0, '0', false},
        {SDLK_F12, SDL_SCANCODE_F12, 0, VK_F12, false},
        {SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM, VK_NUMPAD0 + 8, false},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NUM, VK_NUMPAD0, false},
        {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM, VK_DECIMAL, false},
        {SDLK_KP_8, SDL_SCANCODE_KP_8, 0, VK_UP, false},  // Num Lock off
        {SDLK_KP_5, SDL_SCANCODE_KP_5, 0, VK_CLEAR, false},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, 0, VK_INSERT, false},
        {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 0, VK_DELETE, false},
        {SDLK_UP, SDL_SCANCODE_UP, 0, VK_UP, true},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 0, VK_CONTROL, true},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 0, VK_CONTROL, false},
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0, 0, false},
    };
    for (const TCase& c : cases) {
        SDL_Keysym keysym{};
        keysym.sym = c.key;
        keysym.scancode = c.scancode;
        keysym.mod = c.mods;
        // A key that SDL does not know gives the code 0 and is not extended, as the last case
        // shows.
        TSdlVirtualKey vk = SdlKeyToVirtualKey(keysym);
        EXPECT_EQ(vk.virtualKey, c.virtualKey) << "scancode " << c.scancode << " mods " << c.mods;
        EXPECT_EQ(vk.extended, c.extended) << "scancode " << c.scancode << " mods " << c.mods;
    }
}

}  // namespace
