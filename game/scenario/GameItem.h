#pragma once

#include <cstdint>
#include <memory>

#include "core/base/Rect.h"
#include "core/base/String.h"
#include "core/base/Vector.h"
#include "core/graphics/Sprite.h"
#include "game/scenario/ClockSteps.h"
#include "game/scenario/ListPicture.h"

class CGameScenario;

// Where the inventory item of that index sits on the inventory bar (the
// scene frame lays the bar at (6, 469)): six slots in two rows; past them,
// the middle of the bar. Flights into the inventory end there.
TPoint InventorySlotPoint(int32_t index);

// One thing the player can find, carry and use: an object hidden in a scene,
// an entry of the item list, a box item (a scene area that pulses under the
// pointer), or an item of either inventory. A plain record; its owner (a
// scenario or an inventory) makes and deletes it.
//
// Its pictures come from its names: the scene picture from
// "images/sprites/", the list picture from "images/listsprites/" (by the
// naming rule of ListSpriteName, else the scene picture), the big picture
// from "images/big_sprites/", the inventory picture from
// "images/inventorysiluet/" (a box item's highlight from "images/effects/").
// Every draw sets the picture's own drawing parameters and draws it under
// an identity one, so a sprite keeps the place of its last drawing, which
// the hit tests rely on.
class CGameItem {
public:
    // The states with a meaning of their own (ListPicture.h).
    static constexpr int32_t kStateBox = kItemStateBox;
    static constexpr int32_t kStateInventoryEffect = kItemStateInventoryEffect;
    static constexpr int32_t kStateUnlisted = kItemStateUnlisted;

    // The pick flight: its last step, the step of its follow-up, and the
    // step count over which the flying picture fades.
    static constexpr float kFlightSteps = 270;
    static constexpr float kFollowUpStep = 120;
    static constexpr double kFlightFadeSteps = 202.5;

    // Whether the action opens with "showComix" followed by none of its
    // letters ("showComix_1", "showComix('map')").
    static bool IsComicsAction(const TString& action);
    // The comics an action names: what lies between "showComix" and its two
    // following characters and the last two ("map" of "showComix('map')");
    // empty when nothing lies between.
    static TString ComicsName(const TString& action);

    // Loads the five pictures by the names (those that exist), and the size
    // and centre of the scene picture.
    void LoadSprites();
    // A new item with the twelve fields of this item's scene table row, its
    // owner and list flag, and its pictures loaded.
    std::unique_ptr<CGameItem> CopyOfRow() const;
    // Releases the three shared pictures (scene, big, inventory) and clears
    // the action and the flags of a pick.
    void ReleaseSprites();

    // Whether the point lies on the scene picture (or the inventory
    // picture) as last drawn, with the alpha threshold (-1: the rectangle).
    bool HitTest(int32_t px, int32_t py, int32_t threshold);
    // Whether the point lies on the item's picture's rectangle or on the
    // place the scene draws for it (a plinth, a case, a slipway, a socket).
    bool PlaceHolds(const TPoint& point) const;
    // Whether the point lies in a hole of the scene picture that the
    // picture closes on all four sides (a padlock's shackle, a cup's
    // handle), with the alpha threshold of its pixels.
    bool Encloses(int32_t px, int32_t py, int32_t threshold);
    bool HitTestInventorySprite(int32_t px, int32_t py, int32_t threshold);

    // The scene picture at rest or in flight, for the layer (-1: any), framed
    // in green while the game object shows its outlines and the item is
    // listed; a box item's pulsing highlight while the pointer is over it.
    void DrawInScene(int32_t drawLayer);
    // The inventory picture at its slot, fitted to 50 x 50 unless
    // naturalSize, 1.1 times larger with highlight; a box item pulses.
    void DrawInInventory(bool highlight, bool naturalSize);
    void DrawInInventoryScaled(float alpha);
    // A box item's pulse brought to the game's time.
    void StepPulse();
    void DrawInItemList(const TVec2& position, float alpha);
    void DrawInventorySpriteAt(int32_t px, int32_t py);
    void DrawHeldSpriteAt(int32_t px, int32_t py);
    void DrawBigSprite(const TVec2& position);

    // The inventory picture's centre from its slot rectangle, or from its
    // top-left corner.
    void SetCenterFromRect(int32_t left, int32_t top, int32_t w, int32_t h);
    void SetCenterFromPoint(int32_t left, int32_t top);

    // One frame of the pick flight (nothing unless the item is flying). At
    // its follow-up the game object records where the item was picked and
    // the overlay's effects start; an item bound for the inventory sends
    // "RunningParticle" to the newest inventory slot.
    void UpdatePickFlight();

    TString name;
    TString text;
    TString dialogText;
    float x = 0, y = 0;
    float width = 0, height = 0;
    float centerX = 0, centerY = 0;
    float slotX = 0, slotY = 0;
    int32_t miniSlot = -1;
    TString spriteName;
    TString bigSpriteName;
    TString inventorySpriteName;
    TSpritePtr sceneSprite;
    TSpritePtr bigSprite;
    TSpritePtr inventorySprite;
    TSpritePtr listSprite;
    TSpritePtr heldSprite;
    int32_t runX = 0, runY = 0;
    // The place the item stands for as the scene draws it, round or below
    // its picture (a box's plinth, a crystal's socket): clicks there are
    // the item's too. Empty for none.
    TRect placeArea;
    int32_t layer = 0;
    int32_t state = 0;
    int32_t inScene = 0;
    TString effect;
    bool notListed = false;
    bool picked = false;
    bool flying = false;
    bool listSpriteIsScene = false;
    float flightScale = 1.0f;
    float fade = 1.0f;
    float flightStep = 0;
    CGameScenario* owner = nullptr;
    bool pulseRising = false;
    float pulse = 1.0f;
    float pulseMax = 1.0f;
    float pulseMin = 0.5f;
    int32_t pulseCount = 0;
    TClockSteps pulseSteps;
    bool hovered = false;
    int32_t duplicateCount = 0;
    CGameItem* listMaster = nullptr;
    bool heldOffset = false;
    bool notHeld = false;
    bool followUpDone = false;
    bool followUpOff = false;
    float listFade = 0;

private:
    // The pick's particles and the end point of the item's run, once.
    void RunFollowUp();
    bool IsShadow() const;
};
