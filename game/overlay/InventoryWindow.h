#pragma once

#include <cstdint>
#include <memory>

#include "core/base/String.h"
#include "core/graphics/Sprite.h"
#include "core/windows/Window.h"
#include "game/scenario/HoverTooltip.h"

class CGameItem;
class TSound;

// The bar of the player's inventory: the game object's first six carried
// items in a grid of three columns, 57 pixels apart, each over a soft
// shadow of its own shape. A click puts an item in the player's hand (in a scene
// that takes none, where the HUD bar empties the hand at once, a sound
// answers it), or opens the item map for an item of state 20; the item
// under the pointer is named in a tooltip; a new item sparkles once
// ("HintParticle2") and comes in over 50 frames. The click grid lies 8
// pixels left of and 13 above the drawn one, and reaches items past the
// sixth, as players of the game are used to.
//
// Style keys: "bgimage" with "bgx", "bgy", "BGw", "BGh" for the background;
// "altfont", "altfontheight", "altfieldheight" for the tooltip. Scripts make
// it as "InventoryWindow".
class CInventoryWindow : public TWindow {
public:
    static constexpr int32_t kColumns = 3;
    static constexpr int32_t kShownItems = 6;
    static constexpr int32_t kSlotPitch = 57;
    // The first drawn slot's corner, and the click grid's, in the bar: a bar
    // 186 pixels wide ends its third column a pixel inside.
    static constexpr int32_t kSlotLeft = 23, kSlotTop = 43;
    static constexpr int32_t kClickLeft = kSlotLeft - 8, kClickTop = kSlotTop - 13;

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

    const TTextBlock* GetTooltip() const { return mTooltip.GetTextBlock(); }
    // Where the last tooltip was drawn.
    const TPoint& GetTooltipPoint() const { return mTooltip.GetPoint(); }

private:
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
    int32_t mMouseX = 0, mMouseY = 0;
};
