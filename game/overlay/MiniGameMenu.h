#pragma once

#include <cstdint>

#include "core/base/Rect.h"
#include "core/script/OwnedScriptFunctions.h"
#include "core/windows/Window.h"

class CGameItem;

// The heads-up bar of the mini-game screens: one row of the items of the
// game object's mini-game inventory that belong to the mini-game played
// (their miniSlot is its scenario's id). The item under the pointer is
// highlighted, a click puts it in the player's hand, and the item in hand
// is drawn at the pointer instead of in the row. The style's "invX",
// "invY", "invW" and "invH" give the row, "invItemGapX" the gap between two
// items; the row is centred from its second frame on.
//
// Its map button ("OpenMap") shows while the game offers the travel map,
// its greyed twin in its place otherwise, as on the scenes' panel: a puzzle
// the story leads into is left by the map.
//
// Scripts make it as "MiniGameMenu" and call "SkipMiniGame", which asks the
// actual scenario to skip its puzzle; bound to the bar made last, it does
// nothing once that bar is gone.
class CMiniGameMenu : public TWindow {
public:
    CMiniGameMenu();
    ~CMiniGameMenu() override;

    // The creator of the window type "MiniGameMenu".
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CMiniGameMenu, TWindow)

    // Starts the timer (also while the game is busy), reads the row and
    // takes the actual scenario's id; the style's place is not applied.
    void Init(TWindowStyle& style) override;
    // Stores the screen rectangles of "MainMenu" and "OpenMap" in the game
    // object.
    void PostCreate(TWindowStyle& style) override;
    void Draw() override;
    bool OnTimer() override;
    bool OnMouseDown(const TPoint&) override { return false; }
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;

    // The script function.
    void SkipMiniGame();

    // A mini-game may space its items otherwise than the style says.
    void SetItemGap(int32_t gap) { mGap = gap; }
    // A mini-game whose items must stay where the player saw them (the card
    // game's suits) gives the row that many places: each item stands in the
    // place its state names, the row centred for all of them, so that an
    // item leaving the row moves none of the others.
    void SetPlaces(int32_t count) { mPlaces = count; }
    int32_t GetItemGap() const { return mGap; }
    const TRect& GetRow() const { return mRow; }
    int32_t GetRowStartX() const { return mRowStartX; }
    int32_t GetRowWidth() const { return mRowWidth; }
    int32_t GetScenarioId() const { return mScenarioId; }
    int32_t GetHoveredIndex() const { return mHoveredIndex; }

private:
    void BindScriptFunctions();
    // Whether the row shows the item.
    bool Shows(const CGameItem* item, const CGameItem* selected) const;

    TRect mRow{38, 665, 726, 763};
    int32_t mItemWidth = 100, mItemHeight = 100;
    int32_t mScenarioId = -1;
    int32_t mHoveredIndex = -1;
    int32_t mRowStartX = 38;
    int32_t mRowWidth = 688;
    int32_t mGap = 10;
    int32_t mPlaces = 0;
    // The widest item a place has held.
    int32_t mPlaceWidth = 0;
    CGameItem* mHoveredItem = nullptr;
    int32_t mMouseX = 0, mMouseY = 0;
    TOwnedScriptFunctions mScriptFunctions;
};
