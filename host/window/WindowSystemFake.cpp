/*
 * Scripts a window system for tests: the overrides answer from public fields that the test sets.
 * Several also leave a text in calls through Record, which Called and CountCalls search later.
 * GetKeyState, GetCursorPos, GetSystemMetrics and EnumDisplayMode add no text here. PressKey and
 * ReleaseKey push input the other way, updating keysDown and queueing messages.
 */
#include "host/window/WindowSystemFake.h"

bool TWindowSystemFake::Called(const std::string& prefix) const { return CountCalls(prefix) > 0; }

int TWindowSystemFake::CountCalls(const std::string& prefix) const
{
    int n = 0;
    // Only the first prefix.size() characters are compared, so "SetCursorPos 1" also counts
    // "SetCursorPos 10 5". An empty prefix counts each call.
    for (const std::string& call : calls)
        n += call.compare(0, prefix.size(), prefix) == 0;
    return n;
}

bool TWindowSystemFake::BringWindowToTop(HWND window)
{
    if (!bringToTopFails)
        return TWindowSystemBase::BringWindowToTop(window);
    // The text keeps the call's name in front, so a search for "BringWindowToTop" finds failed
    // attempts too.
    Record("BringWindowToTop failed");
    mLastError = bringToTopError;
    return false;
}

bool TWindowSystemFake::ClientToScreen(HWND window, int& x, int& y)
{
    if (!TWindowSystemBase::ClientToScreen(window, x, y))
        return false;
    x += clientOriginX;
    y += clientOriginY;
    return true;
}

void TWindowSystemFake::WaitMessage(uint32_t milliseconds)
{
    Record("WaitMessage " + std::to_string(milliseconds));
    // Nothing sleeps here; the requested times only add up.
    waitedMilliseconds += milliseconds;
}

void TWindowSystemFake::PrepareWindowSurface(HWND window)
{
    Record("PrepareWindowSurface " + std::to_string(window));
    if (onPrepareWindowSurface)
        onPrepareWindowSurface();
}

int16_t TWindowSystemFake::GetKeyState(uint32_t virtualKey)
{
    // 0x8000 becomes a negative int16_t, so both a sign test and a mask test see the key as down.
    // The low toggle bit is never set.
    return keysDown.count(virtualKey) ? static_cast<int16_t>(0x8000) : 0;
}

bool TWindowSystemFake::SetCursorPos(int screenX, int screenY)
{
    Record("SetCursorPos " + std::to_string(screenX) + " " + std::to_string(screenY));
    cursorX = screenX;
    cursorY = screenY;
    return true;
}

bool TWindowSystemFake::GetCursorPos(int& screenX, int& screenY)
{
    screenX = cursorX;
    screenY = cursorY;
    return true;
}

void TWindowSystemFake::ShowClassCursor(HWND, bool shown)
{
    Record(shown ? "ShowClassCursor 1" : "ShowClassCursor 0");
    classCursorShown = shown;
}

int TWindowSystemFake::GetSystemMetrics(int index)
{
    // find leaves the map unchanged, where operator[] would insert the missing index.
    auto it = metrics.find(index);
    return it == metrics.end() ? 0 : it->second;
}

bool TWindowSystemFake::EnumDisplayMode(int index, TDisplayMode& mode)
{
    // With the three default modes, index 3 returns false, which ends a loop counting up from 0.
    if (index < 0 || index >= static_cast<int>(displayModes.size()))
        return false;
    mode = displayModes[index];
    return true;
}

bool TWindowSystemFake::TestFullScreenMode(const TDisplayMode& mode)
{
    Record("TestFullScreenMode " + std::to_string(mode.width) + "x" + std::to_string(mode.height));
    for (const TDisplayMode& m : displayModes)
        if (m.width == mode.width && m.height == mode.height && m.bitsPerPixel == mode.bitsPerPixel)
            return true;
    return false;
}

void TWindowSystemFake::GetMonitorRects(const RECT& near, RECT& monitor, RECT& work)
{
    // The base fills both rectangles first, so workArea replaces only the second.
    TWindowSystemBase::GetMonitorRects(near, monitor, work);
    if (workArea)
        work = *workArea;
}

int TWindowSystemFake::MessageBox(HWND window, const std::string& text, const std::string& caption, uint32_t type)
{
    Record("MessageBox " + caption + ": " + text);
    messageBoxes.push_back(TMessageBoxRecord{window, text, caption, type});
    return messageBoxAnswer;
}

void TWindowSystemFake::PressKey(HWND window, uint32_t virtualKey)
{
    // Set before the hook runs, so a hook that calls GetKeyState already sees the key as down.
    keysDown.insert(virtualKey);
    if (!KeyHookSwallows(WM_KEYDOWN, virtualKey))
        PostMessage(window, WM_KEYDOWN, virtualKey, 1);
}

void TWindowSystemFake::ReleaseKey(HWND window, uint32_t virtualKey)
{
    keysDown.erase(virtualKey);
    if (!KeyHookSwallows(WM_KEYUP, virtualKey))
        PostMessage(window, WM_KEYUP, virtualKey, 1 | KF_REPEAT_BIT | KF_UP_BIT);
}
