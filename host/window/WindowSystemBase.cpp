/*
 * Keeps windows as plain records in memory and gives them message-driven behaviour, leaving the
 * real screen and input to the virtual hooks. Calls that take a handle mostly look it up through
 * Find first, and an unknown handle gives false or 0 instead of a fault. Posted messages wait in a
 * queue until PeekMessage takes them and DispatchMessage passes them to the window's procedure,
 * while SendMessage calls that procedure at once. Changes to a record are generally stored first
 * and then announced through OnWindowChanged, so the hook sees the new state. Timers only reach
 * the queue when PostDueTimers is called with the current time.
 */
#include "host/window/WindowSystemBase.h"

#include <cstdio>

namespace {

// Base 16 without a prefix, for the Record texts: 256 becomes "100".
std::string Hex(std::uintptr_t v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lx", static_cast<unsigned long>(v));
    return buf;
}

}  // namespace

bool TWindowSystemBase::RegisterClass(const std::string& name, uint32_t style, TWindowProc proc)
{
    Record("RegisterClass " + name);
    // A name registers once; a second call under the same name fails and the first procedure stays
    // in force.
    if (name.empty() || !proc || mClasses.count(name))
        return false;
    mClasses[name] = {style, proc};
    return true;
}

HWND TWindowSystemBase::FindWindow(const std::string& className)
{
    // The map runs in handle order and handles count upwards, so the oldest window of the class
    // wins.
    for (auto& [handle, window] : mWindows)
        if (window.className == className)
            return handle;
    return 0;
}

HWND TWindowSystemBase::FindWindowByTitle(const std::string& title)
{
    for (auto& [handle, window] : mWindows)
        if (!window.parent && window.title == title)
            return handle;
    return 0;
}

HWND TWindowSystemBase::CreateWindow(const TWindowCreateParams& params)
{
    Record("CreateWindow " + params.className + " " + params.title);
    auto cls = mClasses.find(params.className);
    if (cls == mClasses.end())
        return 0;
    // A parent of 0 makes a top-level window; any other parent must already exist.
    if (params.parent && !Find(params.parent))
        return 0;
    // Handles are never given out twice, so a stale one held after DestroyWindow can't come to
    // mean a newer window.
    HWND handle = mNextHandle++;
    TWindowRecord& record = mWindows[handle];
    record.className = params.className;
    record.title = params.title;
    // The procedure is copied from the class entry, so later messages need no class lookup.
    record.proc = cls->second.second;
    record.style = params.style;
    record.exStyle = params.exStyle;
    record.parent = params.parent;
    record.x = params.x;
    record.y = params.y;
    record.width = params.width;
    record.height = params.height;
    record.visible = (params.style & WS_VISIBLE) != 0;
    // Once the main window is destroyed this is 0 again, and the next top-level window created
    // takes the role.
    if (!params.parent && !mMainWindow)
        mMainWindow = handle;
    // The record is in the table and filled by now, so both the hook and the WM_CREATE handler can
    // use the handle. The hook runs first, which lets a backend have its counterpart ready before
    // the procedure runs. The answer to WM_CREATE is not looked at.
    OnWindowCreated(handle, record);
    SendMessage(handle, WM_CREATE, 0, 0);
    return handle;
}

bool TWindowSystemBase::DestroyWindow(HWND window)
{
    Record("DestroyWindow " + Hex(window));
    if (!Find(window))
        return false;
    // WM_DESTROY goes out while the record still exists, so the handler can still read window
    // words, styles and size. Erasing first would leave SendMessage with no procedure to call.
    SendMessage(window, WM_DESTROY, 0, 0);
    OnWindowDestroyed(window);
    mWindows.erase(window);
    // Timers are keyed by window and id, so all of this window's timers go here. Taking the
    // iterator that erase returns keeps the loop valid after a removal.
    for (auto it = mTimers.begin(); it != mTimers.end();)
        it = it->first.first == window ? mTimers.erase(it) : std::next(it);
    if (mCapture == window)
        mCapture = 0;
    if (mMainWindow == window)
        mMainWindow = 0;
    return true;
}

bool TWindowSystemBase::IsWindow(HWND window) { return Find(window) != nullptr; }

HWND TWindowSystemBase::GetParent(HWND window)
{
    TWindowRecord* record = Find(window);
    return record ? record->parent : 0;
}

std::uintptr_t TWindowSystemBase::GetWindowWord(HWND window, int index)
{
    TWindowRecord* record = Find(window);
    if (!record)
        return 0;
    // A word that was never set reads as 0, and reading it adds no entry.
    auto it = record->words.find(index);
    return it == record->words.end() ? 0 : it->second;
}

void TWindowSystemBase::SetWindowWord(HWND window, int index, std::uintptr_t value)
{
    if (TWindowRecord* record = Find(window))
        record->words[index] = value;
}

uint32_t TWindowSystemBase::GetStyle(HWND window)
{
    TWindowRecord* record = Find(window);
    return record ? record->style : 0;
}

uint32_t TWindowSystemBase::GetExStyle(HWND window)
{
    TWindowRecord* record = Find(window);
    return record ? record->exStyle : 0;
}

void TWindowSystemBase::SetStyle(HWND window, uint32_t style)
{
    Record("SetStyle " + Hex(window) + " " + Hex(style));
    if (TWindowRecord* record = Find(window)) {
        record->style = style;
        OnWindowChanged(window, *record);
    }
}

void TWindowSystemBase::SetExStyle(HWND window, uint32_t exStyle)
{
    Record("SetExStyle " + Hex(window) + " " + Hex(exStyle));
    if (TWindowRecord* record = Find(window)) {
        record->exStyle = exStyle;
        OnWindowChanged(window, *record);
    }
}

// Returns 0 both when the change is refused and when the window had no parent before, so the
// result alone does not tell a failure.
HWND TWindowSystemBase::SetParent(HWND window, HWND parent)
{
    Record("SetParent " + Hex(window) + " " + Hex(parent));
    TWindowRecord* record = Find(window);
    if (!record || (parent && !Find(parent)))
        return 0;
    HWND old = record->parent;
    record->parent = parent;
    return old;
}

bool TWindowSystemBase::SetWindowText(HWND window, const std::string& utf8)
{
    Record("SetWindowText " + utf8);
    TWindowRecord* record = Find(window);
    if (!record)
        return false;
    record->title = utf8;
    OnWindowChanged(window, *record);
    return true;
}

bool TWindowSystemBase::ShowWindow(HWND window, int command)
{
    Record("ShowWindow " + Hex(window) + " " + std::to_string(command));
    TWindowRecord* record = Find(window);
    if (!record)
        return false;
    bool wasVisible = record->visible;
    // Command 0 hides and every other command shows. The result is the former visibility, not
    // success.
    record->visible = command != 0;
    OnWindowChanged(window, *record);
    return wasVisible;
}

bool TWindowSystemBase::SetClientSize(HWND window, int width, int height)
{
    Record("SetClientSize " + std::to_string(width) + "x" + std::to_string(height));
    TWindowRecord* record = Find(window);
    // A size of zero or less is refused and the old size stays.
    if (!record || width <= 0 || height <= 0)
        return false;
    record->width = width;
    record->height = height;
    OnWindowChanged(window, *record);
    return true;
}

bool TWindowSystemBase::GetClientSize(HWND window, int& width, int& height)
{
    TWindowRecord* record = Find(window);
    if (!record)
        return false;
    width = record->width;
    height = record->height;
    return true;
}

// The record's x and y are the client area's origin, not the frame's corner. With the origin at
// (100, 50), the point (5, 5) becomes (105, 55).
bool TWindowSystemBase::ClientToScreen(HWND window, int& x, int& y)
{
    TWindowRecord* record = Find(window);
    if (!record)
        return false;
    x += record->x;
    y += record->y;
    return true;
}

void TWindowSystemBase::AdjustWindowRect(RECT& rect, uint32_t style, uint32_t)
{
    int frameX = 0, frameY = 0;
    // A thick frame takes precedence over the thinner caption edge; with neither style the border
    // is 0 wide.
    if (style & WS_THICKFRAME) {
        frameX = GetSystemMetrics(SM_CXFRAME);
        frameY = GetSystemMetrics(SM_CYFRAME);
    } else if (style & WS_CAPTION) {
        frameX = GetSystemMetrics(SM_CXEDGE);
        frameY = GetSystemMetrics(SM_CYEDGE);
    }
    rect.left -= frameX;
    rect.right += frameX;
    // WS_CAPTION is made of more than one bit, so the full comparison adds the title bar only when
    // all are set, while the test above accepts any one of them. With a frame of 4 and a caption
    // of 20, a client rectangle 0, 0, 640, 480 grows to -4, -24, 644, 484.
    rect.top -= frameY + ((style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0);
    rect.bottom += frameY;
}

bool TWindowSystemBase::GetWindowRect(HWND window, RECT& rect)
{
    TWindowRecord* record = Find(window);
    if (!record)
        return false;
    // Going through the virtual ClientToScreen lets a backend that knows the real position supply
    // it.
    int x = 0, y = 0;
    ClientToScreen(window, x, y);
    rect = RECT{x, y, x + record->width, y + record->height};
    AdjustWindowRect(rect, record->style, record->exStyle);
    return true;
}

bool TWindowSystemBase::SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, uint32_t flags)
{
    Record("SetWindowPos " + Hex(window) + " " + std::to_string(static_cast<std::intptr_t>(insertAfter)) + " " +
           std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " + std::to_string(height) +
           " " + Hex(flags));
    TWindowRecord* record = Find(window);
    if (!record)
        return false;
    // Growing an empty rectangle yields the frame alone, with left and top zero or negative. For a
    // frame of -4, -24, 4, 4, an outer size of 648x508 at (10, 10) gives a client area of 640x480
    // at (14, 34).
    RECT frame{};
    AdjustWindowRect(frame, record->style, record->exStyle);
    // A width or height of zero or less leaves the size alone, but the rest of the call still
    // takes effect.
    if (!(flags & SWP_NOSIZE) && width > 0 && height > 0) {
        record->width = width - (frame.right - frame.left);
        record->height = height - (frame.bottom - frame.top);
    }
    if (!(flags & SWP_NOMOVE))
        MoveClientOrigin(window, *record, x - frame.left, y - frame.top);
    // Of the order, only the topmost style is kept here; other insertAfter values change nothing
    // in the record.
    if (!(flags & SWP_NOZORDER) && insertAfter == HWND_TOPMOST)
        record->exStyle |= WS_EX_TOPMOST;
    if (!(flags & SWP_NOZORDER) && insertAfter == HWND_NOTOPMOST)
        record->exStyle &= ~WS_EX_TOPMOST;
    OnWindowChanged(window, *record);
    return true;
}

void TWindowSystemBase::MoveClientOrigin(HWND, TWindowRecord& record, int x, int y)
{
    record.x = x;
    record.y = y;
}

// Takes the system as one screen with its corner at 0, 0 and no task bar, whatever rectangle is
// asked about.
void TWindowSystemBase::GetMonitorRects(const RECT&, RECT& monitor, RECT& workArea)
{
    monitor = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    workArea = monitor;
}

RECT TWindowSystemBase::GetWorkArea()
{
    RECT monitor, workArea;
    GetMonitorRects(RECT{}, monitor, workArea);
    return workArea;
}

void TWindowSystemBase::EnableSystemMenuItem(HWND window, uint32_t item, uint32_t flags)
{
    Record("EnableSystemMenuItem " + Hex(window) + " " + Hex(item) + " " + Hex(flags));
}

HWND TWindowSystemBase::GetForegroundWindow() { return mForeground; }

bool TWindowSystemBase::SetForegroundWindow(HWND window)
{
    Record("SetForegroundWindow " + Hex(window));
    if (!Find(window))
        return false;
    mForeground = window;
    return true;
}

bool TWindowSystemBase::BringWindowToTop(HWND window)
{
    Record("BringWindowToTop " + Hex(window));
    if (!Find(window)) {
        // Success does not reset the error, so GetLastError means something only after a failed
        // call.
        mLastError = 1400;  // invalid window handle
        return false;
    }
    return true;
}

bool TWindowSystemBase::SetTopMost(HWND window)
{
    Record("SetTopMost " + Hex(window));
    TWindowRecord* record = Find(window);
    if (!record)
        return false;
    record->exStyle |= WS_EX_TOPMOST;
    return true;
}

void TWindowSystemBase::SetActiveWindow(HWND window)
{
    Record("SetActiveWindow " + Hex(window));
    if (Find(window))
        mForeground = window;
}

// The handle is stored unchecked, so 0 can be given to leave no window focused.
void TWindowSystemBase::SetFocus(HWND window)
{
    Record("SetFocus " + Hex(window));
    mFocus = window;
}

uint32_t TWindowSystemBase::GetLastError() { return mLastError; }

bool TWindowSystemBase::PeekMessage(TMsg& out, HWND window, uint32_t filterMin, uint32_t filterMax, bool remove)
{
    // A range of 0 to 0 means no filter on the message number.
    bool any = filterMin == 0 && filterMax == 0;
    for (auto it = mQueue.begin(); it != mQueue.end(); ++it) {
        if (window && it->hwnd != window)
            continue;
        if (!any && (it->message < filterMin || it->message > filterMax))
            continue;
        // The copy must come before the erase, which invalidates the iterator; returning straight
        // away means it isn't used again. Without remove, the same message is found again next
        // time.
        out = *it;
        if (remove)
            mQueue.erase(it);
        return true;
    }
    // The quit message comes when the queue holds nothing else that matches.
    if (mQuitCode && (any || (WM_QUIT >= filterMin && WM_QUIT <= filterMax))) {
        // The quit message belongs to no window, so it is delivered even when the caller filters
        // by window. Without remove it stays pending.
        out = TMsg{0, WM_QUIT, static_cast<WPARAM>(*mQuitCode), 0};
        if (remove)
            mQuitCode.reset();
        return true;
    }
    return false;
}

bool TWindowSystemBase::PostMessage(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam)
{
    // Window 0 is accepted; such a message can be peeked, but dispatching it finds no procedure
    // and gives 0.
    if (window && !Find(window))
        return false;
    mQueue.push_back(TMsg{window, message, wParam, lParam});
    return true;
}

void TWindowSystemBase::PostQuitMessage(int exitCode)
{
    Record("PostQuitMessage " + std::to_string(exitCode));
    // Kept apart from the queue and optional, so exit code 0 still counts as a request. A second
    // call before delivery replaces the code.
    mQuitCode = exitCode;
}

LRESULT TWindowSystemBase::SendMessage(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam)
{
    TWindowRecord* record = Find(window);
    if (!record || !record->proc)
        return 0;
    // The procedure may destroy its own window and so erase this record; don't touch record after
    // the call.
    return record->proc(window, message, wParam, lParam);
}

void TWindowSystemBase::TranslateMessage(const TMsg&) {}

LRESULT TWindowSystemBase::DispatchMessage(const TMsg& msg)
{
    return SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

LRESULT TWindowSystemBase::DefWindowProc(HWND window, uint32_t message, WPARAM, LPARAM)
{
    switch (message) {
    case WM_CLOSE:
        // A procedure that passes WM_CLOSE on to here loses its window, and receives WM_DESTROY
        // while this call is still running.
        DestroyWindow(window);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_NCHITTEST:
        return HTCLIENT;
    default:
        return 0;
    }
}

void TWindowSystemBase::SetCapture(HWND window)
{
    Record("SetCapture " + Hex(window));
    HWND previous = mCapture;
    mCapture = window;
    // The former owner is told through the queue, so it learns of the loss only when messages are
    // next pumped, with mCapture already changed. Setting the same window again posts nothing.
    if (previous && previous != window)
        PostMessage(previous, WM_CAPTURECHANGED, 0, static_cast<LPARAM>(window));
    OnCaptureChanged(window != 0);
}

void TWindowSystemBase::ReleaseCapture()
{
    Record("ReleaseCapture");
    mCapture = 0;
    OnCaptureChanged(false);
}

HWND TWindowSystemBase::GetCapture() { return mCapture; }

bool TWindowSystemBase::TrackMouseEvent(HWND window, uint32_t flags, uint32_t hoverMilliseconds)
{
    Record("TrackMouseEvent " + Hex(window) + " " + std::to_string(flags));
    if (!Find(window))
        return false;
    // Requests add up: asking for leave alone keeps an earlier hover request and its delay.
    if (flags & TME_HOVER) {
        mTrackHover = true;
        mHoverMilliseconds = hoverMilliseconds ? hoverMilliseconds : HOVER_DEFAULT_MS;
    }
    if (flags & TME_LEAVE)
        mTrackLeave = true;
    return true;
}

bool TWindowSystemBase::SetTimer(HWND window, std::uintptr_t id, uint32_t milliseconds)
{
    Record("SetTimer " + Hex(window) + " " + std::to_string(id) + " " + std::to_string(milliseconds));
    if (!Find(window) || milliseconds == 0)
        return false;
    // A due time of 0 marks a timer not started yet; PostDueTimers sets the first deadline.
    // Setting an existing id again restarts it with the new period.
    mTimers[{window, id}] = TTimer{milliseconds, 0};
    return true;
}

bool TWindowSystemBase::KillTimer(HWND window, std::uintptr_t id)
{
    Record("KillTimer " + Hex(window) + " " + std::to_string(id));
    // A WM_TIMER already in the queue stays there and can still arrive after this.
    return mTimers.erase({window, id}) != 0;
}

bool TWindowSystemBase::SetKeyboardHook(TKeyboardHook hook)
{
    Record("SetKeyboardHook");
    // Replaces the previous hook; an empty function removes it.
    mKeyboardHook = std::move(hook);
    return true;
}

TWindowSystemBase::TWindowRecord* TWindowSystemBase::Find(HWND window)
{
    auto it = mWindows.find(window);
    return it == mWindows.end() ? nullptr : &it->second;
}

void TWindowSystemBase::PostDueTimers(uint32_t now)
{
    for (auto& [key, timer] : mTimers) {
        // The first pass only starts the timer, so the period counts from this call and not from
        // SetTimer.
        if (timer.due == 0) {
            timer.due = now + timer.period;
            continue;
        }
        // The signed difference keeps the order right when the millisecond counter wraps: with due
        // at 0xFFFFFFFB and now at 5 the difference is 10, so the timer is due.
        if (static_cast<int32_t>(now - timer.due) < 0)
            continue;
        // Counting on from now drops missed periods. A timer of period 100 due at 1000 and seen at
        // 1350 posts once and is next due at 1450.
        timer.due = now + timer.period;
        bool queued = false;  // like the system's timer, at most one waits at a time
        for (const TMsg& m : mQueue)
            queued |= m.message == WM_TIMER && m.hwnd == key.first && m.wParam == key.second;
        if (!queued)
            PostMessage(key.first, WM_TIMER, key.second, 0);
    }
}

bool TWindowSystemBase::KeyHookSwallows(uint32_t message, uint32_t virtualKey)
{
    // The hook is tested first because calling an empty std::function throws.
    return mKeyboardHook && mKeyboardHook(message, virtualKey);
}

HCURSOR TWindowSystemBase::CreateColorCursor(const uint32_t* pixels, int width, int height, int hotX, int hotY)
{
    Record("CreateColorCursor " + std::to_string(width) + "x" + std::to_string(height) + " " + std::to_string(hotX) +
           " " + std::to_string(hotY));
    if (!pixels || width <= 0 || height <= 0)
        return 0;
    // No image is made from the pixels here; the result is just a fresh number, starting at 1 so
    // that 0 can mean failure.
    return mNextCursor++;
}

void TWindowSystemBase::DestroyCursor(HCURSOR cursor)
{
    Record("DestroyCursor " + std::to_string(cursor));
    // Destroying the cursor on show leaves none, so mCursor does not keep a dead handle.
    if (mCursor == cursor)
        mCursor = 0;
}

void TWindowSystemBase::SetCursor(HCURSOR cursor)
{
    Record("SetCursor " + std::to_string(cursor));
    mCursor = cursor;
}

void TWindowSystemBase::SetClassCursor(HWND window, HCURSOR cursor)
{
    Record("SetClassCursor " + Hex(window) + " " + std::to_string(cursor));
}
