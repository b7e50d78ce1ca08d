#include "host/window/SdlWindowSystem.h"

#include "host/window/FrameLog.h"

#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/window/BoxText.h"

namespace {

// SDL shows a message box on X11 from a child process it forks and waits
// for. Killed outright (SIGKILL), this process could not end that child,
// whose box would stay on the screen, owned by no one: a child forked while
// this thread shows a box ends with this thread, and at once when this
// process ended before the child could be tied to it.
thread_local pid_t tBoxParent = 0;

void TieBoxChildToParent()
{
    if (tBoxParent == 0)
        return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != tBoxParent)
        _exit(1);
}

bool ShowTiedMessageBox(const SDL_MessageBoxData& box, int& pressed)
{
    static const bool tying = pthread_atfork(nullptr, nullptr, TieBoxChildToParent) == 0;
    tBoxParent = tying ? getpid() : 0;
    const bool shown = SDL_ShowMessageBox(&box, &pressed) == 0;
    tBoxParent = 0;
    return shown;
}

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS;

// Counted by SDL: every start here is matched by the destructor's stop, so a
// window system never stops video that someone else still uses.
bool StartVideo() { return SDL_InitSubSystem(kSubsystems) == 0; }

bool IsHeadlessDriver(const char* driver)
{
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

std::string NoDisplayReason()
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return std::string(variable) + "=" + value + " could not be opened";
    }
    return "neither DISPLAY nor WAYLAND_DISPLAY is set";
}

// SDL's box neither wraps its words nor keeps to the screen, and its font is
// the window system's, which SDL does not tell: its widest character is taken
// as one em of a 12-point font at the screen's resolution (96 dpi where the
// screen does not say), a line as one and a half, and room is left for the
// box's margins and its buttons.
std::string FittedToScreen(const std::string& text, SDL_Window* window)
{
    constexpr int kMarginsPx = 64, kButtonsPx = 128;
    const int display = window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(display, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0)
        bounds = SDL_Rect{0, 0, 1024, 768};
    float dpi = 0;
    if (SDL_GetDisplayDPI(display, nullptr, &dpi, nullptr) != 0 || !(dpi > 0))
        dpi = 96;
    const int em = std::max(8, static_cast<int>(12.0f * dpi / 72.0f + 0.5f));
    return FitBoxText(text, size_t(std::max(1, (bounds.w - kMarginsPx) / em)),
                      size_t(std::max(1, (bounds.h - kButtonsPx) / (em * 3 / 2))));
}

}  // namespace

std::unique_ptr<TSdlWindowSystem> TSdlWindowSystem::Create(const std::string& programName)
{
    // Closing the window is reported once, as a window event; a quit event
    // then only comes from a signal.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    if (requested && *requested) {
        if (!StartVideo()) {
            std::fprintf(stderr, "%s cannot start: video driver %s failed (%s).\n", programName.c_str(), requested,
                         SDL_GetError());
            return nullptr;
        }
        return std::unique_ptr<TSdlWindowSystem>(new TSdlWindowSystem(IsHeadlessDriver(SDL_GetCurrentVideoDriver())));
    }
    // Without a display SDL falls back on a driver that shows nothing. A
    // game no one sees would end by itself and write its player's files:
    // only a driver asked for by name runs headless.
    if (StartVideo()) {
        if (!IsHeadlessDriver(SDL_GetCurrentVideoDriver()))
            return std::unique_ptr<TSdlWindowSystem>(new TSdlWindowSystem(false));
        SDL_QuitSubSystem(kSubsystems);
    }
    std::fprintf(stderr,
                 "%s needs a display: no display was found (%s). To run it unseen, set SDL_VIDEODRIVER=dummy.\n",
                 programName.c_str(), NoDisplayReason().c_str());
    return nullptr;
}

TSdlWindowSystem::TSdlWindowSystem(bool headless) : mHeadless(headless)
{
    const char* autoClose = std::getenv("TARNWICK_AUTOCLOSE_MS");
    mAutoClose = headless || (autoClose && *autoClose);
    if (autoClose && *autoClose)
        mAutoCloseMs = static_cast<uint32_t>(std::strtoul(autoClose, nullptr, 10));
    SDL_StartTextInput();
}

TSdlWindowSystem::~TSdlWindowSystem()
{
    for (auto& [handle, window] : mSdlWindows)
        SDL_DestroyWindow(window);
    mSdlWindows.clear();
    for (auto& [handle, cursor] : mSdlCursors)
        SDL_FreeCursor(cursor);
    mSdlCursors.clear();
    SDL_QuitSubSystem(kSubsystems);
}

SDL_Window* TSdlWindowSystem::GetSdlWindow(HWND window) const
{
    auto it = mSdlWindows.find(window);
    return it == mSdlWindows.end() ? nullptr : it->second;
}

HWND TSdlWindowSystem::HandleOf(uint32_t sdlWindowId) const
{
    for (auto& [handle, window] : mSdlWindows)
        if (SDL_GetWindowID(window) == sdlWindowId)
            return handle;
    return MainWindow();
}

void TSdlWindowSystem::OnWindowCreated(HWND handle, TWindowRecord& record)
{
    if (record.parent)
        return;  // child windows of a foreign host cannot be made here
    // Where it was asked to be, as the system places a new window; the
    // display centres it once it knows its size.
    Uint32 flags = SDL_WINDOW_HIDDEN;
    SDL_Window* window = SDL_CreateWindow(record.title.c_str(), record.x, record.y, record.width > 0 ? record.width : 1,
                                          record.height > 0 ? record.height : 1, flags);
    if (!window) {
        std::fprintf(stderr, "SdlWindowSystem: SDL_CreateWindow failed: %s\n", SDL_GetError());
        return;
    }
    mSdlWindows[handle] = window;
    SDL_GetWindowPosition(window, &record.x, &record.y);
    if (record.visible)
        OnWindowChanged(handle, record);
}

void TSdlWindowSystem::OnWindowChanged(HWND handle, TWindowRecord& record)
{
    SDL_Window* window = GetSdlWindow(handle);
    if (!window)
        return;
    SDL_SetWindowTitle(window, record.title.c_str());
    SDL_SetWindowBordered(window, (record.style & WS_CAPTION) ? SDL_TRUE : SDL_FALSE);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (!mCovering.count(handle) && record.width > 0 && record.height > 0 && (w != record.width || h != record.height))
        SDL_SetWindowSize(window, record.width, record.height);
    bool shown = (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0;
    if (record.visible && !shown) {
        SDL_ShowWindow(window);
        if (!mShown) {
            mShown = true;
            mShownAt = SDL_GetTicks();
            // The window's own size: full screen, it covers the display
            // whatever size its record keeps for the windowed mode.
            SDL_GetWindowSize(window, &w, &h);
            std::fprintf(stderr, "SdlWindowSystem: window shown, %dx%d, video driver %s\n", w, h,
                         SDL_GetCurrentVideoDriver());
        }
    } else if (!record.visible && shown) {
        SDL_HideWindow(window);
    }
}

void TSdlWindowSystem::OnWindowDestroyed(HWND handle)
{
    if (SDL_Window* window = GetSdlWindow(handle)) {
        SDL_DestroyWindow(window);
        mSdlWindows.erase(handle);
        mCovering.erase(handle);
    }
}

void TSdlWindowSystem::MoveClientOrigin(HWND handle, TWindowRecord& record, int x, int y)
{
    TWindowSystemBase::MoveClientOrigin(handle, record, x, y);
    if (SDL_Window* window = GetSdlWindow(handle); window && !mCovering.count(handle))
        SDL_SetWindowPosition(window, x, y);
}

void TSdlWindowSystem::CoverDisplay(HWND handle, bool cover)
{
    SDL_Window* window = GetSdlWindow(handle);
    if (!window)
        return;
    SDL_Rect display;
    if (cover && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) == 0) {
        mCovering.insert(handle);
        SDL_SetWindowPosition(window, display.x, display.y);
        SDL_SetWindowSize(window, display.w, display.h);
        return;
    }
    mCovering.erase(handle);
    if (TWindowRecord* record = Find(handle))
        OnWindowChanged(handle, *record);
}

void TSdlWindowSystem::OnCaptureChanged(bool captured)
{
    if (!mHeadless)
        SDL_CaptureMouse(captured ? SDL_TRUE : SDL_FALSE);
}

void TSdlWindowSystem::PostAutoClose(uint32_t now)
{
    if (!mAutoClose || mAutoClosePosted || !mShown || now - mShownAt < mAutoCloseMs)
        return;
    mAutoClosePosted = true;
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_Window* main = GetSdlWindow(MainWindow());
    close.window.windowID = main ? SDL_GetWindowID(main) : 0;
    SDL_PushEvent(&close);
}

void TSdlWindowSystem::Pump()
{
    uint32_t now = SDL_GetTicks();
    if (mHangUp.TakeHangUp()) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    PostAutoClose(now);
    // Input is translated as it is read, one SDL event at a time, so that the
    // key state answers for the message being read (as the system's does)
    // and messages posted meanwhile come first.
    bool drained = false;
    while (mQueue.empty() && !drained)
        drained = !TakeInput();
    if (drained && mTrackHover && MainWindow() && mTranslator.HoverDue(now, mHoverArmedAt, mHoverMilliseconds)) {
        mTrackHover = false;
        mQueue.push_back(
            TMsg{MainWindow(), WM_MOUSEHOVER, 0, MakePointLParam(mTranslator.LastMouseX(), mTranslator.LastMouseY())});
    }
    PostDueTimers(now);
}

bool TSdlWindowSystem::TakeInput()
{
    SDL_Event event;
    if (!SDL_PollEvent(&event))
        return false;
    uint32_t windowId = 0;
    switch (event.type) {
    case SDL_WINDOWEVENT:
        windowId = event.window.windowID;
        break;
    case SDL_MOUSEMOTION:
        windowId = event.motion.windowID;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        windowId = event.button.windowID;
        break;
    case SDL_MOUSEWHEEL:
        windowId = event.wheel.windowID;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        windowId = event.key.windowID;
        break;
    case SDL_TEXTINPUT:
        windowId = event.text.windowID;
        break;
    default:
        break;
    }
    HWND target = HandleOf(windowId);
    if (event.type == SDL_MOUSEBUTTONUP)
        FrameLog::Clicked();
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_RESTORED) {
        if (SDL_Window* w = GetSdlWindow(target)) {
            int x = 0, y = 0, width = 0, height = 0;
            SDL_GetWindowPosition(w, &x, &y);
            SDL_GetWindowSize(w, &width, &height);
            mTranslator.SetNormalPosition(x, y, width, height);
        }
    }
    // The event's own time (SDL stamps every event, pushed ones too): a click
    // read long after the focus came is still judged by when it happened.
    std::vector<TMsg> messages;
    mTranslator.Translate(event, event.common.timestamp, messages);
    for (TMsg& msg : messages) {
        msg.hwnd = target;
        if (msg.message == WM_MOUSELEAVE) {
            if (!mTrackLeave)
                continue;
            mTrackLeave = false;
            mTrackHover = false;
        }
        bool key = msg.message >= WM_KEYDOWN && msg.message <= WM_SYSKEYUP && msg.message != WM_CHAR;
        // The hook sees the key state with this key in it, as a test of the
        // keys held together (Ctrl with Delete) needs.
        if (key)
            NoteKey(msg.message, static_cast<uint32_t>(msg.wParam));
        if (key && KeyHookSwallows(msg.message, static_cast<uint32_t>(msg.wParam)))
            continue;
        if (target)
            mQueue.push_back(msg);
    }
    return true;
}

bool TSdlWindowSystem::PeekMessage(TMsg& out, HWND window, uint32_t filterMin, uint32_t filterMax, bool remove)
{
    Pump();
    return TWindowSystemBase::PeekMessage(out, window, filterMin, filterMax, remove);
}

void TSdlWindowSystem::TranslateMessage(const TMsg& msg)
{
    // Keys that type a control character, as the system's translation does;
    // printable text comes from SDL's text input.
    if (msg.message != WM_KEYDOWN)
        return;
    uint32_t key = static_cast<uint32_t>(msg.wParam);
    uint32_t character = 0;
    if (key == VK_BACK || key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE)
        character = key;
    else if (key >= 'A' && key <= 'Z' && GetKeyState(VK_CONTROL) < 0)
        character = key - 'A' + 1;
    // The character is the next message, ahead of input typed after the key.
    if (character)
        mQueue.push_front(TMsg{msg.hwnd, WM_CHAR, character, msg.lParam});
}

void TSdlWindowSystem::WaitMessage(uint32_t milliseconds)
{
    if (!mQueue.empty())
        return;
    SDL_WaitEventTimeout(nullptr, static_cast<int>(milliseconds));
}

void TSdlWindowSystem::ReadInput() { SDL_PumpEvents(); }

void TSdlWindowSystem::PrepareWindowSurface(HWND handle)
{
    SDL_Window* window = GetSdlWindow(handle);
    if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN))
        return;
    // Black, as the window's first present finds a surface new to it: the
    // presenter sends the whole picture into a surface it has not filled.
    if (SDL_Surface* surface = SDL_GetWindowSurface(window))
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
}

bool TSdlWindowSystem::SetForegroundWindow(HWND window)
{
    if (!TWindowSystemBase::SetForegroundWindow(window))
        return false;
    if (SDL_Window* w = GetSdlWindow(window))
        SDL_RaiseWindow(w);
    return true;
}

HWND TSdlWindowSystem::GetForegroundWindow()
{
    SDL_Window* focus = SDL_GetKeyboardFocus();
    if (!focus)
        return mHeadless ? mForeground : 0;
    for (auto& [handle, window] : mSdlWindows)
        if (window == focus)
            return handle;
    return 0;
}

bool TSdlWindowSystem::BringWindowToTop(HWND window)
{
    if (!TWindowSystemBase::BringWindowToTop(window))
        return false;
    // A full-screen game asks this on every idle pass; raising a window that
    // already has the keyboard would send the desktop an activation request
    // each millisecond.
    SDL_Window* w = GetSdlWindow(window);
    if (w && SDL_GetKeyboardFocus() != w)
        SDL_RaiseWindow(w);
    return true;
}

bool TSdlWindowSystem::SetTopMost(HWND window)
{
    if (!TWindowSystemBase::SetTopMost(window))
        return false;
    if (SDL_Window* w = GetSdlWindow(window))
        SDL_SetWindowAlwaysOnTop(w, SDL_TRUE);
    return true;
}

bool TSdlWindowSystem::ClientToScreen(HWND window, int& x, int& y)
{
    SDL_Window* w = GetSdlWindow(window);
    if (!w)
        return TWindowSystemBase::ClientToScreen(window, x, y);
    int left = 0, top = 0;
    SDL_GetWindowPosition(w, &left, &top);
    x += left;
    y += top;
    return true;
}

bool TSdlWindowSystem::TrackMouseEvent(HWND window, uint32_t flags, uint32_t hoverMilliseconds)
{
    bool wasArmed = mTrackHover;
    if (!TWindowSystemBase::TrackMouseEvent(window, flags, hoverMilliseconds))
        return false;
    if ((flags & TME_HOVER) && !wasArmed)
        mHoverArmedAt = SDL_GetTicks();
    return true;
}

int16_t TSdlWindowSystem::GetKeyState(uint32_t virtualKey)
{
    uint16_t mods = mTranslator.KeyMods();
    bool held = false;
    switch (virtualKey) {
    case VK_SHIFT:
        held = mods & KMOD_SHIFT;
        break;
    case VK_CONTROL:
        held = mods & KMOD_CTRL;
        break;
    case VK_MENU:
        held = mods & KMOD_ALT;
        break;
    case VK_LSHIFT:
        held = mods & KMOD_LSHIFT;
        break;
    case VK_RSHIFT:
        held = mods & KMOD_RSHIFT;
        break;
    case VK_LCONTROL:
        held = mods & KMOD_LCTRL;
        break;
    case VK_RCONTROL:
        held = mods & KMOD_RCTRL;
        break;
    case VK_CAPITAL:
        return (mods & KMOD_CAPS) ? 1 : 0;  // toggled, not held
    default:
        held = mKeysHeld.count(virtualKey) != 0;
        break;
    }
    return held ? static_cast<int16_t>(0x8000) : 0;
}

void TSdlWindowSystem::NoteKey(uint32_t message, uint32_t virtualKey)
{
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)
        mKeysHeld.insert(virtualKey);
    else
        mKeysHeld.erase(virtualKey);
}

bool TSdlWindowSystem::ShowWindow(HWND window, int command)
{
    bool wasVisible = TWindowSystemBase::ShowWindow(window, command);
    SDL_Window* w = GetSdlWindow(window);
    if (w && command == SW_MINIMIZE)
        SDL_MinimizeWindow(w);
    else if (w && command == SW_SHOWNORMAL && (SDL_GetWindowFlags(w) & SDL_WINDOW_MINIMIZED))
        SDL_RestoreWindow(w);
    return wasVisible;
}

bool TSdlWindowSystem::SetCursorPos(int screenX, int screenY)
{
    SDL_Window* w = GetSdlWindow(MainWindow());
    if (!w)
        return false;
    int left = 0, top = 0;
    SDL_GetWindowPosition(w, &left, &top);
    int x = screenX - left, y = screenY - top;
    mTranslator.PictureFit().ToWindow(x, y);
    SDL_WarpMouseInWindow(w, x, y);
    return true;
}

bool TSdlWindowSystem::GetCursorPos(int& screenX, int& screenY)
{
    // Over a window, where its mouse events put the pointer: the global state
    // of some drivers follows only the mouse device, not a pointer moved by
    // another program.
    if (SDL_Window* focus = SDL_GetMouseFocus()) {
        int x = 0, y = 0, left = 0, top = 0;
        SDL_GetMouseState(&x, &y);
        mTranslator.PictureFit().ToPicture(x, y);
        SDL_GetWindowPosition(focus, &left, &top);
        screenX = left + x;
        screenY = top + y;
        return true;
    }
    SDL_GetGlobalMouseState(&screenX, &screenY);
    return true;
}

void TSdlWindowSystem::ShowClassCursor(HWND, bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

HCURSOR TSdlWindowSystem::CreateColorCursor(const uint32_t* pixels, int width, int height, int hotX, int hotY)
{
    HCURSOR handle = TWindowSystemBase::CreateColorCursor(pixels, width, height, hotX, hotY);
    if (!handle)
        return 0;
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height, 32, width * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
    SDL_Cursor* cursor = image ? SDL_CreateColorCursor(image, hotX, hotY) : nullptr;
    SDL_FreeSurface(image);
    if (!cursor)
        return 0;
    mSdlCursors[handle] = cursor;
    return handle;
}

void TSdlWindowSystem::DestroyCursor(HCURSOR cursor)
{
    TWindowSystemBase::DestroyCursor(cursor);
    auto it = mSdlCursors.find(cursor);
    if (it == mSdlCursors.end())
        return;
    SDL_FreeCursor(it->second);
    mSdlCursors.erase(it);
}

void TSdlWindowSystem::SetCursor(HCURSOR cursor)
{
    TWindowSystemBase::SetCursor(cursor);
    auto it = mSdlCursors.find(cursor);
    if (it != mSdlCursors.end())
        SDL_SetCursor(it->second);
    SDL_ShowCursor(it != mSdlCursors.end() ? SDL_ENABLE : SDL_DISABLE);
}

void TSdlWindowSystem::GetMonitorRects(const RECT& near, RECT& monitor, RECT& workArea)
{
    TWindowSystemBase::GetMonitorRects(near, monitor, workArea);
    SDL_Point centre{(near.left + near.right) / 2, (near.top + near.bottom) / 2};
    int best = 0;
    SDL_Rect bounds{};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i)
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&centre, &bounds))
            best = i;
    if (SDL_GetDisplayBounds(best, &bounds) == 0)
        monitor = RECT{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
    workArea = monitor;
    if (SDL_GetDisplayUsableBounds(best, &bounds) == 0)
        workArea = RECT{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
}

int TSdlWindowSystem::GetSystemMetrics(int index)
{
    SDL_DisplayMode desktop{};
    switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN:
        if (SDL_GetDesktopDisplayMode(0, &desktop) != 0)
            return index == SM_CXSCREEN ? 1024 : 768;
        return index == SM_CXSCREEN ? desktop.w : desktop.h;
    default:
        return 0;  // the desktop's window manager draws the frame outside the client area
    }
}

bool TSdlWindowSystem::EnumDisplayMode(int index, TDisplayMode& mode)
{
    SDL_DisplayMode m{};
    if (index < 0 || index >= SDL_GetNumDisplayModes(0) || SDL_GetDisplayMode(0, index, &m) != 0)
        return false;
    mode = TDisplayMode{m.w, m.h, static_cast<int>(SDL_BITSPERPIXEL(m.format)), m.refresh_rate};
    return true;
}

bool TSdlWindowSystem::TestFullScreenMode(const TDisplayMode& mode)
{
    TDisplayMode m;
    for (int i = 0; EnumDisplayMode(i, m); ++i)
        if (m.width == mode.width && m.height == mode.height)
            return true;
    return false;
}

int TSdlWindowSystem::MessageBox(HWND window, const std::string& text, const std::string& caption, uint32_t type)
{
    uint32_t buttons = type & 0xF;
    int first = buttons == MB_YESNO ? IDYES : IDOK;
    if (mHeadless) {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        return first;
    }
    SDL_MessageBoxButtonData data[2] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, first, buttons == MB_YESNO ? "Yes" : "OK"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, buttons == MB_YESNO ? IDNO : IDCANCEL,
         buttons == MB_YESNO ? "No" : "Cancel"},
    };
    SDL_MessageBoxData box{};
    uint32_t icon = type & 0xF0;
    box.flags = icon == MB_ICONHAND          ? SDL_MESSAGEBOX_ERROR
                : icon == MB_ICONEXCLAMATION ? SDL_MESSAGEBOX_WARNING
                                             : SDL_MESSAGEBOX_INFORMATION;
    box.window = GetSdlWindow(window);
    box.title = caption.c_str();
    const std::string fitted = FittedToScreen(text, box.window);
    box.message = fitted.c_str();
    box.numbuttons = (buttons == MB_YESNO || buttons == MB_OKCANCEL) ? 2 : 1;
    box.buttons = data;
    int pressed = first;
    if (!ShowTiedMessageBox(box, pressed)) {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        return first;
    }
    return pressed < 0 ? data[box.numbuttons - 1].buttonid : pressed;
}
