/*
 * Runs the input, focus and lifetime rules of a modal window. A key-down looks up the hot-key map
 * and presses a button by name; Enter and Escape try the default or cancel button and otherwise
 * become a message. Focus given to the window itself is handed on to its focus link. The opaque
 * flag mirrors the set of registered opaque windows. Destruction leaves the manager's stack first,
 * then drops the tasks.
 */
#include "core/windows/ModalWindow.h"

#include <cctype>

#include "core/base/Log.h"
#include "core/windows/FindDefault.h"
#include "core/windows/Message.h"
#include "core/windows/WindowManager.h"
#include "core/windows/widgets/Button.h"

TModalWindow::TModalWindow() : mTasks(std::make_unique<TTaskList>()) { AddFlags(kWindowModal | kWindowTakesFocus); }

TModalWindow::~TModalWindow()
{
    if (TWindowManager* manager = TWindowManager::GetInstance()) {
        // The stack forgets this window before its members go, so that the
        // deletion of its windows never reaches it.
        manager->OnModalDeleted(this);
        // The message names the window by its id text, so it can still be read once the window is
        // gone.
        manager->PostMessage(new TMessage(kModalClosed, GetIdString(), nullptr));
    }
    // The tasks go before the windows whose timers they run.
    mTasks.reset();
}

TClassId TModalWindow::ClassId() { return ClassIdOf(&TModalWindow::ClassId); }

TModalWindow* TModalWindow::CastFromWindow(TWindow* window)
{
    return window && window->IsKindOf(ClassId()) ? static_cast<TModalWindow*>(window) : nullptr;
}

bool TModalWindow::Activate()
{
    mClock.Start();
    return true;
}

void TModalWindow::PostCreate(TWindowStyle& style)
{
    // Fitting comes first so that the layout in the base call works with the size the children
    // need.
    FitToChildren();
    TWindow::PostCreate(style);
}

bool TModalWindow::OnMessage(TMessage* message)
{
    if (message->GetType() != kCloseWindow)
        return false;
    TWindowManager* manager = TWindowManager::GetInstance();
    if (message->GetName().Length() != 0 && manager)
        manager->DoPopModal(message->GetName());
    // Taken even when the name was empty and nothing was closed.
    return true;
}

bool TModalWindow::OnChar(char character)
{
    TWindowManager* manager = TWindowManager::GetInstance();
    TWindow* focus = manager ? manager->GetFocus() : nullptr;
    if (character != kEnter && character != kEscape)
        return false;
    FindDefault buttons;
    VisitChildren(buttons, false);
    IButton* button = character == kEnter ? buttons.GetDefaultButton() : buttons.GetCancelButton();
    // Without a button, or when its command declines, the key becomes a default action for the
    // focus window, or for this window when nothing has the focus.
    if (button && button->DoCommand())
        return true;
    (focus ? focus : this)->SendMessage(new TMessage(kDefaultAction, TString(), nullptr));
    return true;
}

TString TModalWindow::NormaliseHotKey(const TString& key)
{
    TString lower = key;
    lower.MakeLower();
    if (lower.Length() == 0)
        return TString();
    TString result;
    // A lone "@" is the plain key of that character, so it takes the other branch.
    if (lower.Length() != 1 && lower.CharAt(0) == '@') {
        result = "@";
    } else {
        // The order of these tests fixes the order in the result: "Control-Shift-a" becomes
        // "shift-ctrl-A".
        if (lower.Find("shift-") >= 0)
            result += "shift-";
        if (lower.Find("ctrl-") >= 0 || lower.Find("control-") >= 0)
            result += "ctrl-";
        if (lower.Find("alt-") >= 0)
            result += "alt-";
    }
    const unsigned char last = static_cast<unsigned char>(lower.CharAt(lower.Length() - 1));
    // Bytes from 0x80 up stay as they are; only ASCII is upper-cased.
    result += static_cast<char>(last < 0x80 ? std::toupper(last) : last);
    return result;
}

void TModalWindow::RegisterHotKey(const TString& key, const TString& buttonName)
{
    const TString normal = NormaliseHotKey(key);
    if (normal.Length() == 0)
        return;
    if (buttonName.Length() == 0)
        mHotKeys.erase(normal);
    else
        mHotKeys[normal] = buttonName;
}

bool TModalWindow::OnKeyDown(char key, uint32_t modifiers)
{
    TString pressed;
    if (modifiers & TPlatformEvent::Shift)
        pressed += "shift-";
    if (modifiers & TPlatformEvent::Control)
        pressed += "ctrl-";
    if (modifiers & TPlatformEvent::Alt)
        pressed += "alt-";
    pressed += key;
    auto found = mHotKeys.find(NormaliseHotKey(pressed));
    // The exact combination wins; the "@" entry is tried only after it fails.
    if (found == mHotKeys.end())
        found = mHotKeys.find(TString("@") + key);
    if (found == mHotKeys.end())
        return false;
    PressHotKeyButton(found->second);
    SetCharacterSwallow(true);
    return true;
}

void TModalWindow::PressHotKeyButton(const TString& buttonName)
{
    IButton* button = IButton::FromWindow(FindChild(buttonName, kUnlimitedDepth));
    if (button)
        button->Press();
    else
        TraceLog("ERROR: Hot key button not found. Button:'%s'", buttonName.CStr());
}

void TModalWindow::OnSetFocus(TWindow*)
{
    TWindowManager* manager = TWindowManager::GetInstance();
    if (mFocusLink && manager)
        manager->SetFocus(mFocusLink);
}

void TModalWindow::SetFocusWindow(TWindow* window)
{
    mFocusLink = window;
    TWindowManager* manager = TWindowManager::GetInstance();
    // While another window has the focus only the link changes, and the next OnSetFocus uses it.
    if (manager && manager->GetFocus() == this)
        manager->SetFocus(window);
}

void TModalWindow::SetOpaqueChild(TWindow* window, bool opaque)
{
    if (opaque)
        mOpaqueChildren.insert(window);
    else
        mOpaqueChildren.erase(window);
    const uint32_t flags = GetFlags();
    // The flag goes only with the last member: with two registered windows, removing one leaves it
    // set.
    SetFlags(mOpaqueChildren.empty() ? flags & ~kWindowOpaque : flags | kWindowOpaque);
}
