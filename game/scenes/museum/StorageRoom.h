#pragma once

#include "game/scenes/LocationSceneWindow.h"

// The storage room ("storageroomwindow"): an opening dialog
// once per game, the hunt, and one closing dialog when no listed item is
// left and no flight runs (with or without the particle overlay). Its places
// light up only once every item left in the scene stands on the item list
// page. A press on it passes on; no ambient loops; the map button is left
// alone. Leaving after the closing dialog deletes its scenario.
class CStorageRoom : public CLocationSceneWindow {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CStorageRoom, CLocationSceneWindow)

    CStorageRoom();
    ~CStorageRoom() override;

protected:
    void RestoreProgress() override;
    EStep StepProgress() override;
    bool LightsPlaces() const override;

private:
    bool mLastDialogShown = false;
};
