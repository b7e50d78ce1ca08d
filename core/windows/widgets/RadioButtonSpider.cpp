/*
 * Answers true to go on to the next child and false once the current pass has what it needs.
 */
#include "core/windows/widgets/RadioButtonSpider.h"

#include "core/windows/widgets/Button.h"

bool TRadioButtonSpider::Visit(TWindow* child)
{
    const bool beginsGroup = (child->GetFlags() & kWindowBeginsGroup) != 0;
    if (mPass == 0) {
        if (beginsGroup)
            mGroupStart = child;
        return child != mButton;
    }
    if (mPass != 1)
        return true;
    // Tested before the start is matched, so the group's own first window does not end the walk.
    if (mInGroup && beginsGroup)
        return false;
    if (!mInGroup && child == mGroupStart)
        mInGroup = true;
    if (!mInGroup || child == mButton)
        return true;
    if (child->IsKindOf(TButton::ClassId()))
        static_cast<TButton*>(child)->SetToggleState(false);
    return true;
}
