#pragma once

#include "core/base/String.h"
#include "core/graphics/Sprite.h"
#include "core/windows/WindowStyle.h"
#include "game/scenes/LocationSceneWindow.h"
#include "game/scenes/museum/DarkFilter.h"

class CGameItem;

// The museum's dark room ("darkroomwindow"), which steps on
// every pass of its screen's tasks. Dark at first: the picture "bg_dark"
// ("BGw" x "BGh") with the things to find over it, under the darkness
// filter ("dark_filter", or one made dark all over) that the lamp
// "zseblampa" in hand lights with the cone "bg_light_cone" where the pointer
// goes; the words "noFlashlight" once a visit while the lamp is not in hand,
// or "noLampYet", which say where it lies, while it is not carried, and
// again at each click in the dark without the lamp in hand. A hint
// points at a thing only while the lamp is in hand in the dark; else it
// shows the help again.
// Only the lamp's light finds things. With the crank "tekero" among the
// things found ("DRShutterOpenWait"), the last find puts the lamp away; once
// it has landed in the list, the words "comicswindowtekerotxt" show
// ("DROpeningDlg") and the next tick opens the shutter ("openredony",
// "DRShutterOpened").
//
// Lit, the room is the scene table's, whose box items "ferrand_arm" and
// "ixtlacoyabot" take the carried objects of their names ("DRObjsOnPlace" 1,
// 2); a carried object looks like the one in the room. The first words
// lit come with the build plan's map ("DRComeBackDlg"): "need_obj_back_dlg"
// while both objects lie elsewhere, "need_arm_back_dlg" or
// "need_staff_back_dlg" while one does, "set_objs_back_dlg" with both
// carried; a click on a box with nothing in hand says
// "no_inv_item_selected" (and shows the plan) when its object is carried,
// else where the objects not carried lie: "no_item_found_comics" for both,
// "no_arm_found_comics" or "no_staff_found_comics" for one; a wrong item
// flies back, and its words "no_correct_item_to_use" follow its flight. With both objects back
// the room's first picture becomes "bg_after_light", the movie
// "darkroomMovie1" plays ("DRObjectsPutBack") and the next tick leads to the
// picture puzzle, as the place "open" does from then on; a game closed over
// that story takes it up on its first tick back. With the puzzle
// solved ("DRPuzleIsFinished") the picture becomes "bg_after_puzzle",
// "darkroomMovie2" plays, then the level's end ("DRScenarioFinished",
// "MuseumFinished"): "comicsEndOfLevel" and the travel movie "move_europe"
// after it; or, while rooms of the museum are not done, "comicsEndRoomsLeft"
// naming them (its "arg1"), whose close leads to the town's map; with the
// professor's study undone as well, "comicsEndRoomsLeftHouseLeft", and with
// the study alone left, "comicsEndHouseLeft", both leading there too. Every
// later visit takes the same way on: the words while anything is left,
// else the movie. Its ambient loop is "park"; a press passes on; leaving once
// the puzzle is solved deletes its scene.
class CDarkRoom : public CLocationSceneWindow {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CDarkRoom, CLocationSceneWindow)

    CDarkRoom();
    ~CDarkRoom() override;

    void Init(TWindowStyle& style) override;
    // In the dark, with the lamp on, the hunt's pick; lit, a box takes the
    // carried object of its name, and whatever else is in hand flies back.
    bool OnMouseUp(const TPoint& point) override;
    // In the dark the lamp's cone follows the pointer; lit, the places' and
    // the boxes' lights.
    bool OnMouseMove(const TPoint& point) override;

    bool IsLit() const { return mLit; }
    bool IsLampOn() const { return mLampOn; }
    const DarkFilter& Filter() const { return mDarkness; }

protected:
    void RestoreProgress() override;
    EStep StepProgress() override;
    bool LightsPlaces() const override { return BothPlaced() && !mPuzzleSolved; }
    void DrawContent() override;
    // A thing one of its places takes, named for the words of one let go
    // elsewhere.
    std::optional<TString> NameOfAThingPlacedHere(const CGameItem& held) const override;

private:
    void MakeDarkness(const TWindowStyle& style);
    void UpdateLamp();
    // The crank found and every listed thing picked, the last perhaps still
    // flying to the list.
    bool IsHuntPicked() const;
    void PutTheLampAway();
    EStep StepDark();
    EStep StepLit();
    // The steps of the lit room's story after its first tick.
    EStep StepStory();
    // The words that name the museum's rooms not done and the professor's
    // study while its list is undone, shown when any is left.
    bool SayWhatIsLeft();
    void ClickLit(const TPoint& point);
    void PutBack(CGameItem& box, CGameItem& carried, const TPoint& point);
    // The plate's story, after which the plan's words, then the puzzle.
    void TellThePlate();
    // The words of the plan folded away, due no more; whether they showed.
    bool SayThePlanPutAway();
    // The room's first picture shows the image instead, at the origin.
    void ReplaceFirstPicture(const TString& image);
    bool BothPlaced() const { return mObjectsPlaced >= 2; }
    // The object is neither carried nor back in its box.
    bool IsElsewhere(const char* object) const;
    // The words for each case of the two objects: both, the arm alone or
    // the staff alone neither carried nor back, or none of them.
    struct TObjectsWords {
        const char* both;
        const char* arm;
        const char* staff;
        const char* none;
    };
    const char* WordsByObjectsElsewhere(const TObjectsWords& words) const;
    // The words that say where the objects not carried lie: both, the arm's
    // or the staff's; null when both are carried or back.
    const char* ObjectsElsewhereWords() const;
    // The first words lit, which name the objects' places and what is still
    // to bring: both, the arm or the staff, or none when both are carried.
    const char* ComeBackWords() const;
    // The words for a click or a wait in the dark without the lamp in hand:
    // carried, or where it lies.
    static const char* NoLampWords();
    // Whether the point lies on the trays, the puzzle's place, lit or not.
    bool IsOnTheTrays(const TPoint& point) const;

    DarkFilter mDarkness;
    TSpritePtr mFilterSprite;
    TPoint mLightPoint;
    TString mAfterLightImage;
    TString mAfterPuzzleImage;
    int32_t mObjectsPlaced = 0;
    bool mScenarioFinished = false;
    bool mPuzzleSolved = false;
    bool mWrongItemUsed = false;
    // Both objects set back this visit: the words of the plan folded away
    // follow the plate's story.
    bool mPlanWordsDue = false;
    bool mLit = false;
    bool mCrankFound = false;
    bool mLampOn = false;
    bool mLampSpentWithLastFind = false;
    bool mLampHintPending = true;
    bool mFirstLitTickDone = false;
    bool mBuildPlanWanted = false;
    bool mComeBackPlanShown = false;
    bool mFirstMoviePlayed = false;
    // The words or the movie that lead on from the museum's end were given
    // on this visit.
    bool mWayOnTaken = false;
    // The game was closed over the plate's story: it is taken up on the
    // first lit tick.
    bool mPlateLeftMidway = false;
};
