#pragma once

#include <memory>

#include "game/scenes/LocationSceneWindow.h"

class CGameItem;

// The museum's library ("museumbibiliothecwindow"), a search
// in two rounds with a hidden door. The first round is its own hunt; once
// the professor's bag has told of the museum's scale, eight things put away
// come back for a second round, whose end leads to the scale; once a visit
// the scroll's words name what of it is still to find. With the
// scale balanced, a glow shows over the hidden door, the open door's layer
// (background layer 1) shows, and the door ("openDR") leads on. Picks whose
// action names the bag's note or the professor's diary give the bag's note
// or the build plan. "park" is its only loop; a press passes on.
class CMuseumBibliotheque : public CLocationSceneWindow {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CMuseumBibliotheque, CLocationSceneWindow)

    CMuseumBibliotheque();
    ~CMuseumBibliotheque() override;

    void Init(TWindowStyle& style) override;
    bool OnTimer() override;
    bool OnMouseUp(const TPoint& point) override;

    bool IsSecondSearch() const { return mSecondSearch; }
    bool IsScaleFinished() const { return mScaleFinished; }
    const CGameItem* DoorGlow() const { return mDoorGlow.get(); }

protected:
    void RestoreProgress() override;
    EStep StepProgress() override;
    bool LightsPlaces() const override { return mSecondSearch; }
    void DrawContent() override;

private:
    void MakeDoorGlow(const TWindowStyle& style);
    // The open door's layer, when the scene has one with a picture.
    TSpritePtr DoorLayer() const;
    void BringBackTheSecondSearch();
    // The scroll's words of the scale's things: all of them while none is
    // found, else those still to find.
    void ShowScaleWords();
    void OpenTheDoorOnceTheScaleIsDone(bool doorOpen);
    // The bag's note and the build plan that a pick's action names.
    void GiveNotesOf(const CGameItem& picked);

    std::unique_ptr<CGameItem> mDoorGlow;
    bool mSecondSearch = false;
    bool mScaleFinished = false;
    bool mDoorEffectStarted = false;
    bool mNoBagDialogOffered = false;
    bool mScaleDialogOffered = false;
    bool mIntroEffectsStarted = false;
};
