/*
 * Searches the tree below the given window, not the window itself, depth first, and stops at the
 * first guard still unsettled.
 */
#include "tests/assets/solver/SettlingBox.h"

#include "core/windows/Window.h"
#include "game/dialogs/BoxGuard.h"

bool BoxStillSettling(const TWindow& window)
{
    for (const TWindow* child : window.GetChildren()) {
        if (const auto* guard = dynamic_cast<const CBoxGuard*>(child); guard && !guard->IsSettled())
            return true;
        if (BoxStillSettling(*child))
            return true;
    }
    return false;
}
