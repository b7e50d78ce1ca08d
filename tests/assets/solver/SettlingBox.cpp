#include "tests/assets/solver/SettlingBox.h"

#include "core/windows/Window.h"
#include "game/dialogs/ClickGuard.h"

bool BoxStillSettling(const TWindow& window)
{
    for (const TWindow* child : window.GetChildren()) {
        if (const auto* guard = dynamic_cast<const CClickGuard*>(child); guard && !guard->IsSettled())
            return true;
        if (BoxStillSettling(*child))
            return true;
    }
    return false;
}
