// TWindow: input events and messages on their way through the tree.

#include "core/windows/Window.h"

#include "core/settings/Config.h"
#include "core/windows/LuaMessageWrapper.h"
#include "core/windows/Message.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"

namespace {

// One flag for all windows: SetCharacterSwallow arms it, and the next character event that reaches
// HandleEvent clears it and is dropped.
bool gSwallowCharacter = false;

// FallThrough converts x and y only for these types; a key or character event travels on with the
// coordinates it came with.
bool CarriesPoint(uint32_t type)
{
    switch (type) {
    case TPlatformEvent::LeftButtonDown:
    case TPlatformEvent::OtherButton:
    case TPlatformEvent::LeftButtonUp:
    case TPlatformEvent::MouseMove:
    case TPlatformEvent::MouseHover:
        return true;
    default:
        return false;
    }
}

// Windows are shown the message that a script posted, not its wrapper.
TMessage* MessageShownToWindows(TMessage* message)
{
    if (message->IsKindOf(TLuaMessageWrapper::ClassId()))
        return static_cast<TLuaMessageWrapper*>(message)->GetScriptMessage();
    return message;
}

}  // namespace

void TWindow::SetCharacterSwallow(bool swallow) { gSwallowCharacter = swallow; }

bool TWindow::CallOperation(const TPlatformEvent& event)
{
    const TPoint point(event.x, event.y);
    // Keys and characters are narrowed to the low byte, so 0x141 arrives as 0x41; the full code
    // point is used just for OnCharString.
    const char low = static_cast<char>(event.param & 0xFF);
    switch (event.type) {
    case TPlatformEvent::LeftButtonDown:
        return OnMouseDown(point);
    case TPlatformEvent::OtherButton:
        return OnMouseButton(point, event.param);
    case TPlatformEvent::LeftButtonUp:
        return OnMouseUp(point);
    case TPlatformEvent::MouseMove:
        // Noted before OnMouseMove and whatever that returns, so a window that ignores the move
        // still counts as one the pointer is over.
        if (TWindowManager* manager = TWindowManager::GetInstance())
            manager->NoteMoveReached(this);
        return OnMouseMove(point);
    case TPlatformEvent::MouseHover:
        return OnMouseHover(point);
    case TPlatformEvent::KeyDown:
        return OnKeyDown(low, event.modifiers);
    case TPlatformEvent::KeyUp:
        return OnKeyUp(low);
    case TPlatformEvent::Character:
        return OnChar(low);
    case TPlatformEvent::UnicodeCharacter: {
        const TString text = TString::FromCodePoint(event.param);
        return OnCharString(text) || (text.Length() <= 1 && OnChar(low));
    }
    default:
        return false;
    }
}

bool TWindow::HandleEvent(const TPlatformEvent& event, bool focusTaken)
{
    const bool character = event.type == TPlatformEvent::Character || event.type == TPlatformEvent::UnicodeCharacter;
    if (character && gSwallowCharacter) {
        gSwallowCharacter = false;
        return true;
    }
    const bool handled = CallOperation(event);
    // The operation has already run when the focus moves. The nearest window with
    // kWindowTakesFocus, from this one upwards, gets it even when the press was handled;
    // focusTaken then goes along with the event so that windows further on do not take the focus
    // again.
    if (event.type == TPlatformEvent::LeftButtonDown && !focusTaken) {
        for (TWindow* w = this; w; w = w->mParent) {
            if (w->mFlags & kWindowTakesFocus) {
                if (TWindowManager* manager = TWindowManager::GetInstance())
                    manager->SetFocus(w);
                focusTaken = true;
                break;
            }
        }
    }
    if (handled)
        return true;
    // A modal window ends the walk: input that nothing took becomes a message at most, and does
    // not go on to the modal window underneath.
    if (mFlags & kWindowModal) {
        PostUnhandledInput(event);
        return false;
    }
    return FallThrough(event, focusTaken);
}

// To the deepest window under the point in the next sibling behind this
// window, else to the parent.
bool TWindow::FallThrough(const TPlatformEvent& event, bool focusTaken)
{
    if (!mParent)
        return false;
    const bool carriesPoint = CarriesPoint(event.type);
    TPlatformEvent copy = event;
    TPoint point(event.x, event.y);
    if (carriesPoint)
        ToParent(point);
    copy.x = point.x;
    copy.y = point.y;
    TWindow* sibling = mParent->FindShownChildAt(point, this);
    if (!sibling)
        return mParent->HandleEvent(copy, focusTaken);
    // The sibling has its own coordinates, so the point goes by way of the screen: once into the
    // sibling to find the deepest window, then from the screen again into that target.
    mParent->ToScreen(point);
    TPlatformEvent onScreen = copy;
    onScreen.x = point.x;
    onScreen.y = point.y;
    const TPlatformEvent inSibling = sibling->ScreenToWindow(onScreen);
    TWindow* target = sibling->FindDeepestChildAt(TPoint(inSibling.x, inSibling.y), kUnlimitedDepth);
    return target->HandleEvent(carriesPoint ? target->ScreenToWindow(onScreen) : copy, focusTaken);
}

TPlatformEvent TWindow::ScreenToWindow(const TPlatformEvent& event) const
{
    TPoint point(event.x, event.y);
    ScreenToWindow(point);
    TPlatformEvent copy = event;
    copy.x = point.x;
    copy.y = point.y;
    return copy;
}

void TWindow::PostUnhandledInput(const TPlatformEvent& event)
{
    // With the overlay mouse the window manager turns mouse-ups into
    // messages itself.
    if (IsEnabled("overlaymouse"))
        return;
    // Only a left button release and a key press give a name; a key whose low byte is 0x41 is
    // posted as "raw:A". With the name empty, nothing is posted.
    TString name;
    if (event.type == TPlatformEvent::LeftButtonUp)
        name = "mouse:up";
    else if (event.type == TPlatformEvent::KeyDown)
        name = TString("raw:") + static_cast<char>(event.param & 0xFF);
    TWindowManager* manager = TWindowManager::GetInstance();
    if (name.Length() != 0 && manager)
        manager->PostMessage(new TMessage(kPressAnyKey, name, nullptr));
}

void TWindow::SendMessage(TMessage* message)
{
    // This method takes over the message: each way out deletes it or hands it to the script
    // through the manager. shown is only a view of it, so message is what gets deleted.
    TMessage* shown = MessageShownToWindows(message);
    for (TWindow* w = this; w; w = w->mParent) {
        if (shown && w->OnMessage(shown)) {
            delete message;
            return;
        }
        // The walk ends at the first modal window: its focus window is asked after the window
        // itself, then the script gets the original message, wrapper included.
        TModalWindow* modal = (w->mFlags & kWindowModal) ? TModalWindow::CastFromWindow(w) : nullptr;
        if (!modal)
            continue;
        TWindow* focus = modal->GetFocusWindow();
        if (focus && shown && focus->OnMessage(shown)) {
            delete message;
            return;
        }
        if (TWindowManager* manager = TWindowManager::GetInstance())
            manager->SendScriptMessage(message, nullptr);
        else
            delete message;
        return;
    }
    delete message;
}
