// One window message in, one platform event out: the message table, the key
// table and the keys with special rules.

#include "tests/support/PlatformFixture.h"
#include "win32/platform/KeyTranslation.h"

namespace {

// Checks how queued window messages become platform events, mostly from a table in which each row
// is one posted message and the event that the next call must return. MessageTable starts the
// platform, sets the pointer and the held keys, posts the row's message and compares all the
// fields of the event. What does not fit one row has its own test: the plain key mapping,
// characters that arrive in two halves, and Alt combinations that act on the display as well as,
// or instead of, giving an event.
struct TMessageCase {
    const char* name;
    uint32_t message;
    WPARAM wParam;
    LPARAM lParam;
    // Key messages take Shift and Control from these held keys; mouse messages take them from
    // wParam instead.
    std::set<uint32_t> keysHeld;
    uint32_t type, param;
    int32_t x, y;
    // A sum of bits: 1 for Shift, 2 for Control, 4 for Alt, 8 for an extended key. Shift with an
    // extended arrow gives 1 + 8 = 9.
    uint32_t modifiers;
};

// GoogleTest finds this by its name and namespace and shows the row's name in its output rather
// than the bytes of the struct.
void PrintTo(const TMessageCase& c, std::ostream* os) { *os << c.name; }

constexpr LPARAM kExtended = KF_EXTENDED_BIT;
constexpr LPARAM kAlt = KF_ALTDOWN_BIT;
constexpr WPARAM Wheel(int delta, uint32_t keys = 0)
{
    // The step through uint16_t stops the sign from spreading: -120 becomes 0xFF88 and then
    // 0xFF880000. Widened directly, it would also set the upper half of a 64-bit WPARAM. The low
    // word stays free for the key flags.
    return (static_cast<WPARAM>(static_cast<uint16_t>(static_cast<int16_t>(delta))) << 16) | keys;
}

using E = TPlatformEvent;

// Releases report no modifiers even with Shift or Control in wParam, and neither do the extra
// buttons. Insert gives an event only with Shift held and Control up; its other combinations are
// swallowed.
const TMessageCase kMessages[] = {
    // Buttons report the message's point, however far the pointer (the
    // display's mouse position, 30, 40) has gone on since.
    {"left down", WM_LBUTTONDOWN, MK_SHIFT | MK_CONTROL, MakePointLParam(1, 2), {}, E::LeftButtonDown, 0, 1, 2, 3},
    {"left up", WM_LBUTTONUP, MK_SHIFT, MakePointLParam(700, 500), {}, E::LeftButtonUp, 0, 700, 500, 0},
    {"right down", WM_RBUTTONDOWN, MK_SHIFT, MakePointLParam(3, 4), {}, E::OtherButton, E::RightDown, 3, 4, 1},
    {"right up", WM_RBUTTONUP, MK_SHIFT, MakePointLParam(3, 4), {}, E::OtherButton, E::RightUp, 3, 4, 0},
    {"middle down", WM_MBUTTONDOWN, MK_CONTROL, MakePointLParam(5, 6), {}, E::OtherButton, E::MiddleDown, 5, 6, 2},
    {"middle up", WM_MBUTTONUP, MK_CONTROL, MakePointLParam(5, 6), {}, E::OtherButton, E::MiddleUp, 5, 6, 0},
    {"extra 1 down", WM_XBUTTONDOWN, XBUTTON1 << 16 | MK_SHIFT, MakePointLParam(7, 8), {}, E::OtherButton, E::Extra1Down, 7, 8, 0},
    {"extra 2 down", WM_XBUTTONDOWN, XBUTTON2 << 16, MakePointLParam(7, 8), {}, E::OtherButton, E::Extra2Down, 7, 8, 0},
    // The wheel's message holds a screen point: the display's position is taken.
    {"wheel forward", WM_MOUSEWHEEL, Wheel(120, MK_CONTROL), 0, {}, E::OtherButton, E::WheelForward, 30, 40, 2},
    {"wheel back", WM_MOUSEWHEEL, Wheel(-120), 0, {}, E::OtherButton, E::WheelBack, 30, 40, 0},
    {"move", WM_MOUSEMOVE, 0, MakePointLParam(100, 50), {}, E::MouseMove, 0, 100, 50, 0},
    {"move off the left edge", WM_MOUSEMOVE, 0, MakePointLParam(-5, -7), {}, E::MouseMove, 0, -5, -7, 0},
    {"hover", WM_MOUSEHOVER, 0, MakePointLParam(9, 9), {}, E::MouseHover, 0, 30, 40, 0},
    {"capture to another window", WM_CAPTURECHANGED, 0, 0x999, {}, E::MouseLeft, 0, 0, 0, 0},
    {"key down", WM_KEYDOWN, 'A', 0, {}, E::KeyDown, 'A', 0, 0, 0},
    {"key down with control", WM_KEYDOWN, 'C', 0, {VK_CONTROL}, E::KeyDown, 'C', 0, 0, 2},
    {"arrow, extended", WM_KEYDOWN, VK_LEFT, kExtended, {VK_SHIFT}, E::KeyDown, E::ArrowLeft, 0, 0, 9},
    {"key up", WM_KEYUP, VK_DELETE, kExtended, {}, E::KeyUp, E::DeleteKey, 0, 0, 8},
    {"system key without Alt", WM_SYSKEYDOWN, VK_F10, 0, {}, E::KeyDown, VK_F10, 0, 0, 0},
    {"Alt with a key keeps the code", WM_SYSKEYDOWN, VK_OEM_PERIOD, kAlt, {}, E::KeyDown, VK_OEM_PERIOD, 0, 0, 4},
    {"Alt+F1 toggles the overlay only", WM_SYSKEYDOWN, VK_F1, kAlt, {}, E::Nothing, 0, 0, 0, 0},
    {"Insert alone", WM_KEYDOWN, VK_INSERT, kExtended, {}, E::Nothing, 0, 0, 0, 0},
    {"Insert with control", WM_KEYDOWN, VK_INSERT, 0, {VK_CONTROL}, E::Nothing, 0, 0, 0, 0},
    {"Insert with shift and control", WM_KEYDOWN, VK_INSERT, 0, {VK_CONTROL, VK_SHIFT}, E::Nothing, 0, 0, 0, 0},
    {"Insert with shift", WM_KEYDOWN, VK_INSERT, kExtended, {VK_SHIFT}, E::KeyDown, E::InsertKey, 0, 0, 9},
    {"character", WM_CHAR, 0xE9, 0, {}, E::Character, 0xE9, 0, 0, 0},
    {"timer", WM_TIMER, 0, 0, {}, E::Nothing, 0, 0, 0, 0},
    {"quit", WM_QUIT, 0, 0, {}, E::Quit, 0, 0, 0, 0},
};

class MessageTable : public PlatformFixture, public ::testing::WithParamInterface<TMessageCase> {};

TEST_P(MessageTable, GivesItsEvent)
{
    const TMessageCase& c = GetParam();
    Start();
    // Lies apart from the points in the messages, so x and y tell whether the position came from
    // the message or from the display.
    display->SetMouse(30, 40);
    windows.keysDown = c.keysHeld;
    Post(c.message, c.wParam, c.lParam);
    // A message that yields no event still returns Nothing, while an empty queue gives Idle, so
    // the Nothing rows also prove that the message was taken.
    TPlatformEvent e = Next();
    EXPECT_EQ(e.type, c.type);
    EXPECT_EQ(e.param, c.param);
    EXPECT_EQ(e.x, c.x);
    EXPECT_EQ(e.y, c.y);
    EXPECT_EQ(e.modifiers, c.modifiers);
}

// Test names may hold only letters, digits and underscores, so "extra 1 down" becomes
// extra_1_down. Two rows must not become equal this way. The cast is needed because isalnum is
// undefined for negative characters.
INSTANTIATE_TEST_SUITE_P(Messages, MessageTable, ::testing::ValuesIn(kMessages), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

TEST(KeyTranslation, MapsTheTable)
{
    // Number pad keys join the main ones: 96 to 105 give the digits, and both 107 and 187 give a
    // plus. Codes without a rule, such as 35, 36 and 223, pass unchanged.
    const std::pair<uint32_t, uint32_t> cases[] = {
        {8, 8},
        {32, 32},
        {33, E::PageUpKey},
        {34, E::PageDownKey},
        {35, 35},
        {36, 36},
        {37, E::ArrowLeft},
        {38, E::ArrowUp},
        {39, E::ArrowRight},
        {40, E::ArrowDown},
        {45, E::InsertKey},
        {46, E::DeleteKey},
        {'A', 'A'},
        {'7', '7'},
        {96, '0'},
        {105, '9'},
        {106, '*'},
        {107, '+'},
        {187, '+'},
        {108, 10},
        {109, '-'},
        {189, '-'},
        {110, '.'},
        {190, '.'},
        {111, '/'},
        {191, '/'},
        {186, ';'},
        {188, ','},
        {192, '`'},
        {219, '['},
        {220, '\\'},
        {221, ']'},
        {222, '\''},
        {223, 223},
        {VK_F1, VK_F1},
    };
    for (auto [vk, expected] : cases)
        EXPECT_EQ(TranslateVirtualKey(vk), expected) << "virtual key " << vk;
}

class WideCharacters : public PlatformFixture {};

TEST_F(WideCharacters, JoinSurrogatePairsAndDropLoneHalves)
{
    // The second argument makes the characters arrive as UnicodeCharacter events instead of
    // Character.
    Start("", true);
    Post(WM_CHAR, 0xD83D);
    Post(WM_CHAR, 0xDE00);
    Post(WM_CHAR, 0xDC00);  // a low half with no high half before it
    Post(WM_CHAR, 0xE9);
    // The high half alone gives no event; it is kept until the next character message.
    EXPECT_EQ(Next().type, E::Nothing);
    TPlatformEvent joined = Next();
    EXPECT_EQ(joined.type, E::UnicodeCharacter);
    // 0xD83D gives 0x3D and 0xDE00 gives 0x200, so the sum is 0x10000 + 0x3D * 0x400 + 0x200 =
    // 0x1F600.
    EXPECT_EQ(joined.param, 0x1F600u);
    // The joined pair has used up its high half, so this low half finds none and is dropped
    // without harming the character after it.
    EXPECT_EQ(Next().type, E::Nothing);
    TPlatformEvent plain = Next();
    EXPECT_EQ(plain.type, E::UnicodeCharacter);
    EXPECT_EQ(plain.param, 0xE9u);
}

class AltEnter : public PlatformFixture {};

TEST_F(AltEnter, TogglesFullScreen)
{
    Start();
    Post(WM_SYSKEYDOWN, VK_RETURN, kAlt);
    TPlatformEvent e = Next();
    EXPECT_EQ(e.type, E::WindowModeToggled);
    EXPECT_EQ(e.param, 1u);
    // Not the 4 that Alt gives in a key event: this event does not report the held keys here.
    EXPECT_EQ(e.modifiers, 1u);
    EXPECT_TRUE(platform->IsFullScreen());
}

TEST_F(AltEnter, DoesNothingWhenEmbeddedWithoutHost)
{
    Start("--axtest");
    Post(WM_SYSKEYDOWN, VK_RETURN, kAlt);
    // The key is swallowed, not passed on as an ordinary Enter.
    EXPECT_EQ(Next().type, E::Nothing);
    EXPECT_FALSE(platform->IsFullScreen());
}

TEST_F(AltEnter, AltF1TogglesTheDebugOverlay)
{
    Start();
    Post(WM_SYSKEYDOWN, VK_F1, kAlt);
    // The event is Nothing, as in the table, so the effect can be seen only on the display.
    Next();
    EXPECT_EQ(display->overlayToggles, 1);
}

}  // namespace
