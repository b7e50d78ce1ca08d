#pragma once

#include <cstdint>
#include <memory>

#include "core/base/String.h"
#include "core/graphics/Sprite.h"
#include "core/windows/Window.h"
#include "game/scenario/HoverTooltip.h"

class CGameItem;
class TSound;

// The bar of the player's inventory: six of the game object's carried
// items in two rows of three columns, 57 pixels apart, each over a soft
// shadow of its own shape. A bar that holds more shows an arrow at each end
// of its title, lit while it scrolls that way by a row; an item that
// arrives out of view sparkles at the arrow that leads to it. A click puts an item in the player's hand (in a scene
// that takes none, where the HUD bar empties the hand at once, a sound
// answers it), or opens the item map for an item of state 20; the item
// under the pointer is named in a tooltip; a new item sparkles once
// ("HintParticle2") and comes in over 50 frames. A click finds the item
// drawn under it, and only an item in view.
//
// Style keys: "bgimage" with "bgx", "bgy", "BGw", "BGh" for the background;
// "altfont", "altfontheight", "altfieldheight" for the tooltip. Scripts make
// it as "InventoryWindow".
class CInventoryWindow : public TWindow {
public:
    static constexpr int32_t kColumns = 3;
    static constexpr int32_t kShownItems = 6;
    static constexpr int32_t kSlotPitch = 57;
    // The first slot's corner in the bar: a bar 186 pixels wide ends its
    // third column a pixel inside.
    static constexpr int32_t kSlotLeft = 23, kSlotTop = 43;

    CInventoryWindow();
    ~CInventoryWindow() override;

    // The creator of the window type "InventoryWindow".
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CInventoryWindow, TWindow)

    void Init(TWindowStyle& style) override;
    void Draw() override;
    // Whether the pointer the HUD bar recorded lies over the bar.
    void DrawOverlay() override;
    bool OnTimer() override { return true; }
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    // The point off every slot, as after a click: no item lit or named.
    void OnMouseLeave() override;

    const TTextBlock* GetTooltip() const { return mTooltip.GetTextBlock(); }
    // The inventory index of the first item in view.
    size_t FirstShownIndex() const { return size_t(mFirstRow) * kColumns; }
    // The centres of the arrows that scroll the bar up and down a row, in
    // the bar.
    static constexpr int32_t kArrowUpX = 33, kArrowDownX = 179, kArrowY = 17;
    // Where the last tooltip was drawn.
    const TPoint& GetTooltipPoint() const { return mTooltip.GetPoint(); }

private:
    // The first row in view kept where a full view shows.
    void KeepRowInRange(size_t count);
    void DrawArrows(size_t count) const;
    // True when the point lies on an arrow of a bar that scrolls.
    bool ScrollAt(const TPoint& point, size_t count);
    // The item's arrival: the sparkle, once, then the pop-in.
    void Sparkle(const CGameItem& item, int32_t left, int32_t top);
    // A soft dark shadow of the item's picture, drawn under it: a pale item
    // keeps an edge on the light recess.
    void DrawShadow(const CGameItem& item, bool hovered);

    TSpritePtr mRoot;
    TSpritePtr mShadow;
    std::shared_ptr<TSound> mNoUseSound;
    CHoverTooltip mTooltip{10, true};
    bool mMouseOverBar = false;
    int32_t mFirstRow = 0;
    int32_t mMouseX = 0, mMouseY = 0;
};
