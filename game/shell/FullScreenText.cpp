/*
 * Looks the toggle up afresh on each call, from the window manager through its top modal window,
 * so no pointer to it is kept.
 */
#include "game/shell/FullScreenText.h"

#include "core/windows/WindowManager.h"
#include "core/windows/widgets/Button.h"

void ShowFullScreenText(bool on)
{
    TWindowManager* manager = TWindowManager::GetInstance();
    TModalWindow* top = manager ? manager->GetTopModal() : nullptr;
    if (!top)
        return;
    if (TButton* button = TButton::CastFromWindow(top->FindChild("FullScreenText", TWindow::kUnlimitedDepth)))
        button->SetToggleState(on);
}
