/*
 * Collects the two buttons in one walk. A window that is not a button is searched inside, even
 * when hidden, and its result is passed on so that a finished search also ends the outer walk.
 */
#include "core/windows/FindDefault.h"

#include "core/windows/Window.h"
#include "core/windows/widgets/Button.h"

bool FindDefault::Visit(TWindow* child)
{
    IButton* button = IButton::FromWindow(child);
    if (!button)
        return child->VisitChildren(*this, false);
    const bool shown = TWindow::ResolveInheritedFlag(child);
    // One button can fill both roles: options of 24 carry bits 8 and 16.
    if (shown && (button->GetOptions() & IButton::kDefaultOption))
        mDefault = button;
    if (shown && (button->GetOptions() & IButton::kCancelOption))
        mCancel = button;
    return !(mDefault && mCancel);
}
