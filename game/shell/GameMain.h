#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/base/Rect.h"
#include "core/base/String.h"
#include "core/base/Vector.h"
#include "core/graphics/Sprite.h"
#include "core/graphics/Texture.h"
#include "core/runtime/PlatformEvent.h"
#include "core/script/OwnedScriptFunctions.h"
#include "game/scenario/ScenarioHost.h"
#include "game/shell/GameSize.h"
#include "game/shell/NotesEntry.h"
#include "game/shell/ScreenTable.h"

class CGameItem;
class CGameMenu;
class CGameScenario;
class CSplashWindow;
class CMiniGameMenu;
class TAsset;
class TModalWindow;
class TSound;
struct lua_State;

// The game's one central object: which screen is current and which was
// before, the scripts of the screens, the loaded scenarios, both inventories,
// the notes, and the flags through which scenes, bars and menus talk to each
// other. Screens change by script text run in the top modal window.
// Main thread only; reached through GetInstance.
class CGameMain : public IScenarioHost {
public:
    // What the display probe chose at start-up and the profiles apply: the
    // desktop's aspect, the full-screen mode, the margins around the 1024 x
    // 768 game picture in full screen, and the window's place.
    struct TDisplayGeometry {
        float aspect = 4.0f / 3.0f;
        int32_t width = kGameWidth;
        int32_t height = kGameHeight;
        int32_t extraWidth = 0;
        int32_t extraHeight = 0;
        int32_t windowX = 0;
        int32_t windowY = 0;
    };

    // Seeds the C library's generator with the time and fills the screen
    // table.
    CGameMain();
    ~CGameMain() override;
    CGameMain(const CGameMain&) = delete;
    CGameMain& operator=(const CGameMain&) = delete;

    // Null before CreateGameMain and after DestroyGameMain.
    static CGameMain* GetInstance();

    // The 26 script functions of the game object, in the global table.
    void BindScriptFunctions(lua_State* L);

    // Screens
    int32_t GetActualScreen();
    int32_t GetLastScreen() const { return mLastScreen; }
    // Makes the id the actual screen and the actual one the last, stores the
    // screen left as the player's, and returns the id's script (empty for an
    // id without one). While busy: an empty text, nothing changed.
    TString SetActualScreen(int32_t id);
    // The screen's script without making it actual; empty for an id without
    // one.
    TString GetScreenScript(int32_t id) const { return ScreenScript(id); }
    void BackToLastScreen();
    TString GetLastScreenStr();
    // Each runs "SwapToModal('script');" in the top modal window (the name
    // quoted so that it reads back whole and runs nothing), after closing
    // a comics or text box dialog (SwapComixScreen) or the map holder
    // (SwapMapScreen) that lies on top. An empty script does nothing.
    void SwapComixScreen(const TString& script);
    void SwapMapScreen(const TString& script);
    // As SwapComixScreen, then the dialog of the dialog script shows the body
    // (no dialog for an empty dialog script).
    void SwapScenarioByComix(const TString& script, const TString& dialogScript, const TString& body);
    // Closes the top modal window when it has the name.
    void CloseDialog(const TString& name);
    // Opens the splash sequence of the movie's name:
    // "DisplayDialog{'scripts/splashwindow.lua', swfSplashName='movie'};".
    void SwapSplashScreen(const TString& movie);
    // The splash window that plays now (null for none): its movie is closed
    // when the player closes the program.
    void SetSplashWindow(CSplashWindow* window) { mSplashWindow = window; }
    CSplashWindow* GetSplashWindow() const { return mSplashWindow; }
    void SetResumedActualScreenID(int32_t id) override { mResumedScreen = id; }
    int32_t GetResumedActualScreenID() { return mResumedScreen; }
    // The game has ended: no scenario record, no screen to resume, the main
    // menu's id current.
    void ResetResumedScreen();

    // Scenarios: owned from AddScenario on.
    void AddScenario(std::unique_ptr<CGameScenario> scenario) override;
    // The loaded scenario of the id, or null; a found one hands the game
    // object its inventory and hint flags (a scenario without hints refills
    // the charge and forgets rapid clicks).
    CGameScenario* SelectScenario(int32_t id) override;
    CGameScenario* GetActualScenario() override;
    // The loaded scenario of the id, or null; nothing else changes.
    CGameScenario* FindLoadedScenario(int32_t id);
    // Shows or hides the scenario's shadow items of state 99 (every item with
    // all); null means the actual scenario, and without one nothing happens.
    void UpdateItemShadows(CGameScenario* scenario, bool show, bool all);
    // Gathers the scenario states first, then drops the scenario of the id.
    void DeleteScenario(int32_t id);
    // Drops every scenario and notes entry; no actual or last screen.
    void ResetScenarios();
    size_t GetScenarioCount() const { return mScenarios.size(); }
    // Null past the end; in the order they were added.
    CGameScenario* GetScenario(size_t index) { return index < mScenarios.size() ? mScenarios[index].get() : nullptr; }
    // Every loaded scenario's sounds stop (the music plays on).
    void StopScenarioSounds();

    // Notes
    void AddTextNotesContent(const TString& name, const TString& label);
    void AddImageNotesContent(const TString& name, const TString& image);
    void AttachContent(const TString& name, const TString& label);
    void AddNotesEntry(const TString& name, TSpritePtr picture, const TString& text);
    // The first entry of the name, or null.
    NotesEntry* FindNotesEntry(const TString& name);
    int32_t GetNotesCount() const { return static_cast<int32_t>(mNotes.size()); }
    NotesEntry* GetNotesEntry(int32_t index);
    bool IsNotesIndexValid(int32_t index) const { return index >= 0 && index < GetNotesCount(); }

    // Inventories: the items carried, and those carried into a mini-game,
    // each with the index of the item in the player's hand (-1: none).
    // A new item of the names as the inventory's newest: a plain carried
    // item without an effect, else one that arrives with the effect.
    void AddInventoryItem(const TString& spriteName, const TString& name, const TString& effect,
                          const TString& inventorySpriteName, CGameScenario* owner);
    // A copy of a scene's item, with the inventory's effect and its own
    // pictures, as the inventory's newest item.
    void AddItemToInventory(const CGameItem& source);
    // Items made elsewhere (a pick's copies, the saved game) as the newest.
    void AppendInventoryItem(std::unique_ptr<CGameItem> item) override;
    void AppendMiniInventoryItem(std::unique_ptr<CGameItem> item) override;
    // The first carried item of the name, or null.
    CGameItem* FindInventoryItem(const TString& name);
    CGameItem* FindMiniInventoryItem(const TString& name);
    // Null past the end.
    CGameItem* GetInventoryItem(size_t index);
    CGameItem* GetMiniInventoryItem(size_t index);
    // An item of the list goes (nothing for another pointer) and the hand
    // is emptied. A mini-game item kept is handed back to the caller.
    void RemoveInventoryItem(CGameItem* item);
    std::unique_ptr<CGameItem> RemoveMiniInventoryItem(CGameItem* item, bool keep);
    // The item in hand, or null.
    CGameItem* GetSelectedInventoryItem();
    CGameItem* GetSelectedMiniInventoryItem();
    int32_t GetSelectedInventoryIndex() const { return mSelectedItem; }
    int32_t GetSelectedMiniInventoryIndex() const { return mSelectedMiniItem; }
    void SetSelectedInventoryIndex(int32_t index) { mSelectedItem = index; }
    void SetSelectedMiniInventoryIndex(int32_t index) { mSelectedMiniItem = index; }
    // The item in hand flies back to its slot from the point ("RunningParticle"
    // on the particle overlay) and the hand is emptied.
    void ReturnItemToInventory(int32_t x, int32_t y);
    void ReturnItemToMiniInventory(int32_t x, int32_t y);
    // Every item goes; the hand stays as it was.
    void ClearInventory();
    void ClearMiniInventory();
    size_t GetInventoryCount() const override { return mInventory.size(); }
    size_t GetMiniInventoryCount() const { return mMiniInventory.size(); }

    // A new game: no scenario, notes or inventory, the hint meter full,
    // every progress key at its start value and registered for the saved
    // game.
    void InitPreferences();
    // False the first time after a new game (the letter now counts as read),
    // true after.
    bool IsReadLetter();
    // Whether the story of the name was begun and not read to its end (a
    // game closed over it): its teller takes it up again.
    bool IsStoryLeftMidway(const TString& story);
    // Empty without a game state.
    TString GetGameState(const TString& key);
    // The progress value "ChapterID" as a number (0 when empty or not a
    // number); -1 without a game state.
    int32_t ReadChapterID();

    // Busy while a preload runs or the opening sequence starts: screen
    // switches are refused. Nested begins stay busy until the last end.
    void BeginBusy() { ++mBusy; }
    void EndBusy();
    bool IsBusy() override { return mBusy > 0; }
    // Preloads (PreloadRequest.h): the scripts run one per pass of the
    // platform's task list, busy from now until the last has run. Both
    // return the top modal window.
    TModalWindow* StartPreload(const std::vector<TString>& names);
    // Shown: "DoModal(name)" in the top modal window; else preloaded.
    TModalWindow* StartPreloadOrShow(const TString& name, bool show);
    // What the last preload's windows loaded (their pictures decoded, their
    // sounds read) is held until a screen is shown or the next preload
    // ends, so that the screen preloaded finds it ready.
    void HoldPreloaded(std::vector<std::shared_ptr<TAsset>> assets) { mPreloaded = std::move(assets); }
    // Expires with the game object: what work left on a task list holds
    // instead of the object's address.
    std::weak_ptr<CGameMain*> GetLifeToken() const { return mLifeToken; }

    // The players as the menus see them.
    TString GetOldPlayer() { return mOldPlayer; }
    void SetOldPlayer();
    TString GetNewPlayer();
    void SavePlayerData() override;
    // The close-up left open is kept unread under its progress key.
    TString NoteCloseUp(int32_t scenario, const TString& item) override;
    TString UnreadCloseUp(int32_t scenario) const override;
    void SetBFlagEnterTheGame() { mEnteredTheGame = true; }
    bool GetBFlagEnterTheGame() { return mEnteredTheGame; }
    // The quit that follows skips the final save.
    void QuitF4() { mQuitWithoutSaving = true; }
    bool IsQuitWithoutSaving() const { return mQuitWithoutSaving; }

    // Developer keys: every event but quit, before the window manager sees
    // it. Outside developer mode any event switches the outlines off; in it,
    // F1 let go shows or hides them.
    void OnDeveloperKey(TPlatformEvent event);
    void SetDeveloperMode(bool on) { mDeveloperMode = on; }
    bool IsDeveloperMode() const { return mDeveloperMode; }
    void SetOutlinesShown(bool shown) { mOutlinesShown = shown; }
    bool AreOutlinesShown() const override { return mOutlinesShown; }
    // Synthetic clicks at the scene's items (mode 0: all that can be picked,
    // mode 1: the first one the item list asks for).
    void AutoPickItems(TPlatformEvent event, int32_t mode);

    // Flags
    // Scene and puzzle windows that must not show the item list set it.
    void SetMiniGameMode(bool on) { mMiniGameMode = on; }
    bool IsMiniGameMode() const override { return mMiniGameMode; }
    // Set once the main menu's fade-in has run to its end: later menus show
    // their items at once.
    void SetMainMenuFaded(bool faded) { mMainMenuFaded = faded; }
    bool IsMainMenuFaded() const { return mMainMenuFaded; }
    void SetInactive(bool inactive) { mInactive = inactive; }
    bool IsInactive() const override { return mInactive; }
    void SetHelpOff(bool off) { mHelpOff = off; }
    bool IsHelpOff() const override { return mHelpOff; }
    bool AreHintsAllowed() const { return mHintsAllowed; }
    // Disallowing hints also refills the charge and forgets rapid clicks.
    void SetHintAllowed(bool allowed) override;
    // Scenes that offer the travel map set it; the chapter map clears it.
    void SetMapAvailable(bool available) { mMapAvailable = available; }
    bool IsMapAvailable() const { return mMapAvailable; }
    // Set while a developer key picks a scene's items by itself: picks then
    // hit by the rectangle.
    void SetAutoPickRunning(bool running) { mAutoPickRunning = running; }
    bool IsAutoPickRunning() const override { return mAutoPickRunning; }
    bool IsInventoryUsed() const { return mInventoryUse; }
    void SetInventoryUsed(bool used) override { mInventoryUse = used; }
    // The centre of the item picked last.
    void SetLastPickPosition(const TVec2& position) override { mLastPickPosition = position; }
    const TVec2& GetLastPickPosition() const { return mLastPickPosition; }
    // A second point of a pick made for another scene's list.
    void SetPickTarget(const TVec2& target) override { mPickTarget = target; }
    const TVec2& GetPickTarget() const { return mPickTarget; }
    // General text boxes open now; the scenes' help boxes wait for none.
    void AddOpenTextBox(int32_t change) { mOpenTextBoxes += change; }
    int32_t GetOpenTextBoxCount() const override { return mOpenTextBoxes; }
    // A hint needs the charge full.
    static constexpr float kFullHintCharge = 100.0f;
    float GetHintCharge() const { return mHintCharge; }
    void SetHintCharge(float charge) { mHintCharge = charge; }
    int32_t GetRapidClickCount() const { return mRapidClickCount; }
    void SetRapidClickCount(int32_t count) override { mRapidClickCount = count; }

    // Hints (GameMainHints.cpp). A hint needs exactly a full charge: it
    // points the overlay's effects at an item of the actual scene (or
    // marks the scene's help as unseen) and empties the charge. False when
    // nothing was shown.
    bool FindHintTarget();
    // One step of the pointer's spiral after rapid clicking; the spin ends
    // itself after two seconds and forgets the clicks.
    void SpinPointer();
    bool IsPointerSpinning() const { return mSpinStart >= 0; }

    // The bars over the scenes, each set by the bar itself while it lives.
    CGameMenu* GetHudBar() const { return mHudBar; }
    void SetHudBar(CGameMenu* bar) { mHudBar = bar; }
    CMiniGameMenu* GetMiniGameBar() const { return mMiniGameBar; }
    void SetMiniGameBar(CMiniGameMenu* bar) { mMiniGameBar = bar; }
    // Screen rectangles of the HUD bar's buttons, which the overlay and the
    // mini-game bar test the pointer against.
    struct THudButtons {
        TRect mainMenu;
        TRect openMap;
        TRect hint;
    };
    THudButtons& GetHudButtons() { return mHudButtons; }
    // Whether the overlay draws the item in hand.
    bool IsOverlayOn() const { return mOverlayOn; }
    // The mouse point as the HUD bar last saw it, and where a spin leaves
    // the pointer.
    const TPoint& GetPointerPosition() const { return mPointerPosition; }
    void SetPointerPosition(const TPoint& point) { mPointerPosition = point; }

    // True the first time in a run of the program only: the splash's marker
    // file that could not be made is told in the log once, not at each splash.
    bool TakeFirstMarkerFailure() { return !std::exchange(mMarkerFailureTold, true); }

    TDisplayGeometry& GetDisplay() { return mDisplay; }
    int32_t GetExtraWidth() const override { return mDisplay.extraWidth; }

    void SetCursors(TTexturePtr custom, TTexturePtr plain);
    const TTexturePtr& GetCustomCursor() const { return mCustomCursor; }
    const TTexturePtr& GetPlainCursor() const { return mPlainCursor; }

    // The music that plays: the menu's, or the scene's that took its place.
    void SetCurrentMusic(std::shared_ptr<TSound> music);
    const std::shared_ptr<TSound>& GetCurrentMusic() const { return mCurrentMusic; }

    // With the debug log on, opens "./Run.log" for appending and closes it
    // again (the message is not written); off, nothing.
    void SetDebugLog(bool on) { mDebugLog = on; }
    bool IsDebugLog() const override { return mDebugLog; }
    void WriteRunLog(const TString& message, int32_t level) override;

private:
    // Runs the text in the top modal window, when there is one.
    void RunInTopModal(const TString& text);
    // Closes the top modal window when it has one of the two names.
    void CloseTopModalNamed(const char* name, const char* otherName);
    // The scenario of the id in the list; end() when none has it.
    std::vector<std::unique_ptr<CGameScenario>>::iterator FindScenario(int32_t id);

    int32_t mActualScreen = -1;
    int32_t mLastScreen = -1;
    float mHintCharge = kFullHintCharge;
    int32_t mRapidClickCount = 0;
    int32_t mSpinStart = -1;
    int32_t mSpinRadius = 0;
    TPoint mPointerPosition{512, 384};
    TPoint mSpinCentre{0, 0};
    int32_t mSpinStep = 0;
    CGameMenu* mHudBar = nullptr;
    CMiniGameMenu* mMiniGameBar = nullptr;
    THudButtons mHudButtons;
    bool mMapAvailable = false;
    bool mOverlayOn = true;
    std::shared_ptr<TSound> mCurrentMusic;
    std::vector<std::unique_ptr<CGameScenario>> mScenarios;
    std::vector<std::unique_ptr<NotesEntry>> mNotes;
    std::vector<std::unique_ptr<CGameItem>> mInventory;
    std::vector<std::unique_ptr<CGameItem>> mMiniInventory;
    int32_t mSelectedItem = -1;
    int32_t mSelectedMiniItem = -1;
    bool mHintsAllowed = false;
    bool mDebugLog = false;
    bool mInventoryUse = false;
    bool mDeveloperMode = false;
    bool mOutlinesShown = false;
    int32_t mBusy = 0;
    bool mMarkerFailureTold = false;
    bool mHelpOff = false;
    TTexturePtr mCustomCursor;
    TTexturePtr mPlainCursor;
    TDisplayGeometry mDisplay;
    int32_t mResumedScreen = -1;
    TString mOldPlayer;
    bool mEnteredTheGame = false;
    bool mQuitWithoutSaving = false;
    bool mInactive = false;
    bool mMainMenuFaded = false;
    bool mAutoPickRunning = false;
    CSplashWindow* mSplashWindow = nullptr;
    TVec2 mLastPickPosition;
    TVec2 mPickTarget;
    int32_t mOpenTextBoxes = 0;
    bool mMiniGameMode = false;
    TOwnedScriptFunctions mScriptFunctions;
    std::vector<std::shared_ptr<TAsset>> mPreloaded;
    std::shared_ptr<CGameMain*> mLifeToken = std::make_shared<CGameMain*>(this);
};

// Makes the game object (an earlier one goes first).
void CreateGameMain();
void DestroyGameMain();
