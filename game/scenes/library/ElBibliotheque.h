#pragma once

#include "game/scenes/LocationSceneWindow.h"

// The library of the map and the blade ("elbibliothequewindow"),
// which makes the game's chapter the first ("ChapterID"). Its
// opening words "start_dlg" once; then the map (an item in play whose action
// is "map") and the restorer's blade ("restorer_blade") to find, each once,
// with words that depend on the other: the map first says "no_blade_yet" and
// the blade after it "find_blade_map_found"; the blade first says nothing
// and the map after it "find_map_blade_found". With both found and the
// restorer not done, each visit after the one that found them opens with
// "to_easel", whose close leads there; a visit after the player left the
// easel by its back ("EBEaselLeft") says them once nothing is left to find,
// so that the search goes on meanwhile. Once the restorer is done
// ("EBRestauratorFinished") and nothing is left to find, the closing words
// "end_dlg", and the tick after them the travel movie "move_south_america"
// ("EBSceneFinished"), again on every visit after. Its loops are
// "bgeffect1" and "park2" (only "park2" when a preload builds it); loaded
// anew, its scene starts its music also when none plays (a preload's window
// touches no music); a press passes on; leaving once it is finished deletes
// its scene.
class CElBibliotheque : public CLocationSceneWindow {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CElBibliotheque, CLocationSceneWindow)

    CElBibliotheque();
    ~CElBibliotheque() override;

    // With a scenario, the pick, the words of a map or blade found, the
    // scene's click.
    bool OnMouseUp(const TPoint& point) override;

protected:
    void RestoreProgress() override;
    EStep StepProgress() override;

private:
    bool mStartShown = false;
    bool mMapFound = false;
    bool mBladeFound = false;
    bool mRestorerFinished = false;
    bool mFinalShown = false;
    bool mSceneFinished = false;
    bool mEaselWordsDue = false;
};
