/*
 * Flips the visible flag of two child windows of a bar so that at most one of them shows, by
 * whether the map is available now; a missing child is passed over.
 */
#include "game/overlay/MapButton.h"

#include <utility>

#include "core/windows/Window.h"
#include "game/shell/GameMain.h"

void ShowMapButtonOf(TWindow& bar)
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game)
        return;
    const bool offered = game->IsMapAvailable();
    for (const auto& [name, shown] : {std::pair{"OpenMap", offered}, std::pair{"OpenMapDisabled", !offered}}) {
        if (TWindow* child = bar.FindChild(name)) {
            const uint32_t flags = child->GetFlags();
            child->SetFlags(shown ? flags | kWindowVisible : flags & ~uint32_t(kWindowVisible));
        }
    }
}
