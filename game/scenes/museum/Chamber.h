#pragma once

#include "game/scenes/LocationSceneWindow.h"

// The chamber ("chamberwindow"): its opening words on the
// first visit, the hunt, and with every item found and the last flight
// landed, its completion words (those of the Ixtlacoya quest while the
// quest is accepted and its second talk not yet had), then on the next tick
// the words that lead to the map ("ChamberGoMap"). Once the second
// Ixtlacoya talk was had, a chamber whose professor's bag is not found yet
// reminds of it once a visit instead, and the places "open" lead to their
// screens (and light up under the pointer). A press passes on; no ambient
// loops. Leaving once its items are all found deletes its scenario.
class CChamber : public CLocationSceneWindow {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CChamber, CLocationSceneWindow)

    CChamber();
    ~CChamber() override;

    bool OnMouseUp(const TPoint& point) override;

protected:
    void RestoreProgress() override;
    EStep StepProgress() override;
    bool LightsPlaces() const override;

private:
    // Completion words for the quest's state; the map's words follow them.
    static const char* AllCollectedWords(bool questWords);
    // The Ixtlacoya show's quest taken, and what its cases still miss lies
    // in the reception.
    static bool ShowPiecesInReception();
    void RemindOfTheBag();

    bool mGoMapPending = false;
    bool mBagReminderShown = false;
};
