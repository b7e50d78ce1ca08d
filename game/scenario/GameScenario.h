#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/base/Rect.h"
#include "core/base/String.h"
#include "core/graphics/Sprite.h"
#include "game/scenario/BgLayer.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/HelpBoxData.h"
#include "game/scenario/ItemListEntry.h"
#include "game/scenario/ScenarioLabel.h"
#include "game/scenario/ScenarioSound.h"
#include "game/scenario/ScenarioSpriteEntry.h"
#include "game/scenario/SpecialAnim.h"
#include "game/scenario/SolidSpot.h"
#include "game/scenario/SpecialSprite.h"
#include "game/scenario/UseablePlace.h"

class TWindowStyle;

// The model of one scene, built once from the scene window's script table
// and then shared by the scene window, the game object (which owns it), the
// item list page, the help box, the bars, the hint search and the saved
// game: what there is to find (its items, the last of them topmost), where
// things can be used (places), its sounds, typed variables, decorations,
// background layers, frame animations and help content.
//
// An item's state gives it its part: 0, 1 and 2 are reserve pools from which
// hunt items are drawn, 10 a box item (hit by its rectangle), 99 a scene
// object kept out of every list; any other state is a hunt item, listed
// from the start. An item's layer and an animation's layer are positions in
// the list of background layers.
//
// Look-ups by name never fail loudly: they answer null, 0 or nothing.
class CGameScenario {
public:
    // The item list page shows this many entries.
    static constexpr int32_t kListedEntries = 10;
    // From this alpha on an item's pixel is its own: a click there finds it
    // before any item whose pixel there is fainter.
    static constexpr int32_t kSolidAlpha = 128;

    CGameScenario();
    ~CGameScenario();
    CGameScenario(const CGameScenario&) = delete;
    CGameScenario& operator=(const CGameScenario&) = delete;

    // What every scene window does as it starts: the game object's
    // scenario of the table's "scenarioID", or a new one loaded from the
    // table and handed to the game object. Null without a game object.
    static CGameScenario* SelectOrLoad(const TWindowStyle& style);

    // Builds the scenario from the scene table; nothing in it is required.
    // Unless the game is busy, the game object takes its hint and inventory
    // flags; the game is then saved with this scene as the one to resume.
    void Load(const TWindowStyle& style);
    // The end of loading: the hunt items are chosen and counted.
    void FinishLoad();
    // Deletes the records and items; the names, ids and found count stay,
    // and the item list's entries keep their names and marks without their
    // items.
    void Clear();
    // Clear, and every list and the sprite root released.
    void Destroy();

    // Decorations: "sprites", "specialanims", "specialSprites",
    // "specialSpritesAnim" and "BGlayers".
    void LoadGraphics(const TWindowStyle& style);
    // The help content from the string table's "FLASH_HLP_" labels of the
    // scene and the pictures of its help folder; none without page texts.
    void LoadHelp();

    // Items. A state of -1 finds an item of any state.
    CGameItem* FindItem(const TString& name, int32_t state);
    CGameItem* FindShadowItem(const TString& name);
    void SetItemRunPoint(const TString& name, int32_t x, int32_t y);
    // The box item whose picture or drawn place holds the point (the
    // others' pulses reset), or null.
    CGameItem* UpdateItemHover(int32_t x, int32_t y);
    // The first box item of the name takes the hover value; the others are
    // cleared.
    CGameItem* HoverHighlightByName(const TString& name, bool hover);
    // Takes a used box item out of the box items.
    void ResetItem(CGameItem* item);

    // Variables and dialogs.
    CScenarioLabel* FindLabel(const TString& name);
    // The item dialog with the item's body, big picture and name.
    void ShowItemDialog(const CGameItem& item, const TString& readMark = TString());
    // The dialog that the variable "comicswindow" + name describes.
    void ShowComics(const TString& name, const TString& readMark = TString());
    // The close-up of a find ("show" or a comic), kept unread by the game
    // object until the player closes it; nothing for another action.
    void ShowCloseUp(const CGameItem& item);

    // Sounds by name. Playing a sound that plays stops it first.
    void PlaySound(const TString& name, bool loop);
    void StopSound(const TString& name);
    void StopSoundIfPlaying(const TString& name);
    void StopAllSounds();

    // Special sprites and layers. animatedOnly finds a record without a
    // still sprite that has an animated one.
    CSpecialSprite* FindSprite(const TString& name, bool animatedOnly);
    CSpecialSprite* HitTestSprites(int32_t x, int32_t y, int32_t threshold);
    void DrawSprites();
    // The first layer whose number is the argument.
    CBgLayer* GetBgLayer(int32_t number);

    // Places. HitTestPlaces updates the lights of every place and answers
    // the first place of another action that holds the point, enabled or
    // not; HitTestNamedPlace the first enabled one of the action (of any
    // action for an empty one).
    CUseablePlace* HitTestPlaces(int32_t x, int32_t y);
    CUseablePlace* HitTestNamedPlace(int32_t x, int32_t y, const TString& action);
    void LightGlow2Places();
    void DrawPlaces(int32_t layer);

    // Drawing by layer: the places, the items (those in flight are kept for
    // the last layer), and on the last layer the flying items.
    void DrawItems(int32_t layer);
    void DrawFlyingItems(int32_t layer);

    // Special animations by name (the first of the name; nothing or 0 when
    // none has it).
    void PlaySpecialAnim(const TString& name, int32_t frame);
    void StopSpecialAnim(const TString& name, int32_t frame);
    int32_t GetSpecialAnimFrame(const TString& name);
    int32_t GetSpecialAnimFrameCount(const TString& name);
    // False for a missing animation.
    bool IsSpecialAnimPlaying(const TString& name);
    void SetSpecialAnimOffset(const TString& name, int32_t x, int32_t y);
    // A copy under the new name that shares the source's frames.
    void CloneSpecialAnim(const TString& sourceName, const TString& newName);
    // Draws the animations of the layer, playing or not.
    void DrawSpecialAnims(int32_t layer);
    // One frame for every playing animation, in list order.
    void StepSpecialAnims();

    // The scene window's last call of each frame: the first visit's help
    // box (passed for good by a visit with help off), the animations and
    // the pick flights. Nothing moves while the game
    // is busy or in the background. Always true.
    bool Update();
    // More hunt items drawn from the reserve pools (the pools shrink).
    void RefreshItemListPage();
    // Without link: how many hunt items of the name are still to find. With
    // link: every unpicked item of the name becomes a hunt item, the others
    // tied to the master; how many were tied.
    int32_t LinkSameNameItems(const TString& name, bool link, CGameItem* master = nullptr);
    bool HasListEntry(const TString& name);
    // Whether the name is among the first ten entries still on the page.
    bool IsOnItemList(const TString& name);
    // Found entries start leaving the page: those whose item is still in
    // its flight fade out, those found before are gone.
    void StartFadingFoundEntries();

    // Picking: the topmost item that the point hits and that the item list
    // (of listScenario, when given) asks for becomes picked, flies, and runs
    // its action; where none is hit, the topmost one whose picture encloses
    // the point. Null when nothing was picked.
    CGameItem* PickItemAt(int32_t x, int32_t y, CGameScenario* listScenario);
    // The item a click at the point would pick, nothing changed; null for
    // none.
    CGameItem* ItemToPickAt(int32_t x, int32_t y, CGameScenario* listScenario);
    void CopyToInventory(const CGameItem& item);
    void CopyToMiniInventory(const CGameItem& item);
    // Rebuilds the item list's entries and the entries still on show.
    void ProcessClick();
    // The rebuild's merge with the entries before it; previous ends as the
    // entries still on show. True.
    bool LogItemLists(std::vector<CItemListEntry>& previous);
    // The hint's target: the list rebuilt, one of the first ten visible
    // entries drawn at random, each of them as likely; null when none is
    // visible. Valid until the next rebuild.
    CItemListEntry* GetItemFromVisibleItemList();
    // Where the hint's sparks gather on the item and how far they spread,
    // in the scene: on its own solid pixels that nothing drawn over it
    // hides and no item a click finds first covers. False where none is.
    bool FindHintSpot(const CGameItem& item, TSolidSpot& spot);

    TString mName;
    TString mScenarioName;
    TString mMusic;
    std::vector<std::unique_ptr<CGameItem>> mItems;
    std::vector<CGameItem*> mShadowItems;
    std::vector<CGameItem*> mBoxItems;
    std::vector<std::unique_ptr<CScenarioSound>> mSounds;
    int32_t mId = 0;
    int32_t mNextScenario = 0;
    int32_t mPrevScenario = 0;
    TString mGameType;
    int32_t mItemCount = 0;
    int32_t mHuntTotal = 0;
    int32_t mPickedCount = 0;
    int32_t mHuntLoaded = 0;
    int32_t mSavedCounter = 0;
    int32_t mBoxItemCount = 0;
    int32_t mBoxItemsUsed = 0;
    std::vector<CItemListEntry> mListEntries;
    std::vector<CItemListEntry> mVisibleEntries;
    std::vector<std::unique_ptr<CUseablePlace>> mPlaces;
    std::vector<std::unique_ptr<CScenarioLabel>> mVariables;
    std::vector<std::unique_ptr<CSpecialSprite>> mSpecialSprites;
    std::vector<std::unique_ptr<CSpecialAnim>> mSpecialAnims;
    // A null entry where the layer's picture is missing.
    std::vector<std::unique_ptr<CBgLayer>> mBgLayers;
    TSpritePtr mSpriteRoot;
    // The "sprites" decorations with their layers, in load order.
    std::vector<ScenarioSpriteEntry> mLayeredSprites;
    // A decoration the scene shows only while a progress key holds a value
    // (a pane until it is cut out).
    struct TStateSprite {
        TSpritePtr sprite;
        TString key;
        TString value;
    };
    std::vector<TStateSprite> mStateSprites;
    TPoint mMousePos;
    std::vector<int32_t> mState0Items;
    std::vector<int32_t> mState1Items;
    std::vector<int32_t> mState2Items;
    std::vector<int32_t> mHuntItems;
    std::unique_ptr<CHelpBoxData> mHelp;
    int32_t mFoundCount = 0;
    bool mHintAllowed = false;
    bool mInventoryUse = false;
    // A puzzle's skip, which the mini-game bar and the developer key call.
    void (*mSkipCallback)(void* context) = nullptr;
    void* mSkipContext = nullptr;
    std::vector<CGameItem*> mFlyingItems;
    bool mItemHuntActive = false;

    // The help box opens at the next update, though the player keeps help
    // boxes off: a script that runs the asking cannot wait for a dialog.
    void AskForHelp();

private:
    // Runs the text in the window manager's script, when there is one.
    static void RunInWindowScript(const TString& text);
    // The item is not picked yet, the point hits it with the alpha threshold
    // (-1: its rectangle; always so while a developer key picks), and the
    // item list asks for it.
    bool IsPickableAt(int32_t x, int32_t y, CGameItem& item, CGameScenario* listScenario, int32_t threshold);
    bool mHelpAsked = false;
    // The first update shows a close-up left unread when the game was
    // closed over it.
    bool mCloseUpChecked = false;
    void LoadVariables(const TWindowStyle& style);
    void LoadSounds(const TWindowStyle& style);
    void LoadItems(const TWindowStyle& style);
    void LoadPlaces(const TWindowStyle& style);
    // "shownWhile": picture, key, value; each decoration of that picture is
    // shown only while the progress key holds the value.
    void LoadShownWhile(const TWindowStyle& style);
    // "item_places": name, left, top, right, bottom; each the place the
    // items of the name stand for, as the scene draws it.
    void LoadItemPlaces(const TWindowStyle& style);
    CScenarioSound* FindSound(const TString& name);
    CSpecialAnim* FindSpecialAnim(const TString& name);
};
