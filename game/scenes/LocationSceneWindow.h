#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>

#include "core/base/Rect.h"
#include "game/scenes/SceneWindow.h"
#include "game/shell/ScreenTable.h"

class CGameItem;

// What sets one location scene apart from the frame: its screen, its intro
// effect (none when null), whether it plays the ambient loops "bgeff" and
// "bgeff1", whether it shows the map button, whether a left-button press on
// it stops there, whether it becomes the screen a saved game resumes at,
// whether the item list hides while it is up, how often it steps, and how
// its music follows the scene's.
struct TLocationSetup {
    int32_t screenId;
    const char* introEffect;
    TPoint introPoint;
    bool ambientSounds;
    bool showsMapButton;
    bool consumesPress;
    bool recordsScreen = true;
    bool hidesItemList = false;
    uint32_t tickPeriodMs = CSceneWindow::kTickPeriodMs;
    ESceneMusic music = ESceneMusic::kSwitch;
};

// The frame of the hidden-object locations: the background ("bgimage" of
// "BGw" x "BGh" at the window's origin), the scene drawn by layers, picks by
// click, lit places under the pointer, the intro effect on the first tick
// that finds the particle overlay, and each tick the location's own progress
// (its dialogs and keys) before the scene steps. A location derives from it,
// says what sets it apart, and writes its progress.
class CLocationSceneWindow : public CSceneWindow {
public:
    static TClassId ClassId();
    TW_WINDOW_CLASS(CLocationSceneWindow, CSceneWindow)

    // Stops the scenario sounds of the previous screen.
    explicit CLocationSceneWindow(const TLocationSetup& setup);
    // Stops the ambient loops: the screen that follows may be no location
    // (the travel map) and would let them play on.
    ~CLocationSceneWindow() override;

    void Init(TWindowStyle& style) override;
    bool OnTimer() override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;

protected:
    // Init's last step: the location's flags from its keys.
    virtual void RestoreProgress() = 0;
    // A tick's own work, with a scenario.
    virtual EStep StepProgress() = 0;
    // Whether the places under the pointer light up now.
    virtual bool LightsPlaces() const { return true; }

    // An item put away (state 99 or more) comes back to be found in the
    // state: in the scene, listed with its list picture, counted among the
    // items to find. False for an item missing or not put away.
    bool BringBackPutAwayItem(const char* name, int32_t state);

    // The box item takes the carried item of its name: the carried item is
    // spent with the keys (SpendItem), the box shows it in place and is a
    // box no more (the scene's record keeps it), and the "play" place under
    // the point no longer lights or answers.
    void FillBox(CGameItem& box, CGameItem& carried, const TPoint& point, std::initializer_list<TKept> kept = {});

    // A click with an inventory item in hand that the scene has no use for
    // there: the item flies back to its slot, and words say why: the
    // scene's "thing_elsewhere" for a thing one of its places takes (let go
    // beside that place, or on another), with the argument that names it,
    // else "item_no_use". False, doing nothing, while no item is in hand.
    bool RefuseHeldItem(const TPoint& point);
    // The words' argument that names a thing in hand that a place of this
    // scene takes now; none where no place here takes it.
    virtual std::optional<TString> NameOfAThingPlacedHere(const CGameItem&) const { return std::nullopt; }
    // For a scene whose places are its boxes: the text of the label
    // nameLabel + the thing's name, when a box still waits for the thing.
    std::optional<TString> NameOfAThingABoxTakes(const CGameItem& held, const char* nameLabel) const;

    // Box items that a saved game brought back filled (no longer in the box
    // state) leave the box items: they must not take an item again, nor
    // keep the last box from counting.
    void ForgetFilledBoxes();

    // Deletes the scenarios through the game object, unless there is none
    // or the location was made during a preload.
    void DeleteScenarios(std::initializer_list<int32_t> ids) const;
    // Whether the location was made during a preload: it never becomes the
    // screen, so it starts nothing the player would hear.
    bool OpenedDuringPreload() const { return mOpenedDuringPreload; }

    // The table's "scenarioID", kept for the destructor: the game object may
    // have let the scenario go by then.
    int32_t mScenarioId = 0;

private:
    const TLocationSetup mSetup;
    bool mOpenedDuringPreload = false;
    bool mIntroStarted = false;
};
