#pragma once

#include <cstdint>
#include <optional>

#include "core/base/String.h"
#include "core/windows/ClassId.h"
#include "core/windows/Window.h"
#include "game/scenario/HoverTooltip.h"

// The hidden-object list of the current scene ("ItemListPage"): the list
// pictures of the entries still to find in two columns of five, the name of
// the one under the pointer in a tooltip. A found entry keeps its slot while
// its picture fades, from the hundredth frame of its item's flight on; then
// the entries after it move up. The page keeps nothing of its own: the
// scenario's entries and their fade values are the state. Nothing shows
// while the game is in mini-game mode.
class CItemListPage : public TWindow {
public:
    CItemListPage() = default;

    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CItemListPage, TWindow)

    // "altfontheight", "altfieldheight" and "altfont" set the tooltip.
    void Init(TWindowStyle& style) override;
    void Draw() override;
    // Remembers the point (window coordinates) for the tooltip.
    bool OnMouseMove(const TPoint& point) override;
    // Forgets it: no entry is under the pointer.
    void OnMouseLeave() override;

    const TTextBlock* GetTooltip() const { return mTooltip.GetTextBlock(); }

private:
    CHoverTooltip mTooltip{20, false};
    std::optional<TPoint> mPointer;
};
