#pragma once

#include "game/scenes/LocationSceneWindow.h"

// The museum's back reception ("museumbackreceptionwindow"),
// behind the back room's door: its opening words once, left due by the
// door that opened it ("MuseumBackReceptionWordsDue"; again on a later
// visit while the plan lies unpieced in its frame and the list is not
// done: their close leads to the plan), the hunt, and with
// the last item landed the end comic (unless the museum's map puzzle was
// finished first), which tells whether the show's pieces found here are
// still carried or in their cases, or that the show room is done; after
// it the double door ("open") leads on to the Ixtlacoya show room. Its scenario is loaded anew on every visit, so the
// puzzle's key starts at "0" each time and the saved item states decide
// whether the end comes again on the first tick. "park" is its only loop;
// no place lights up, and a press passes on.
class CMuseumBackReception : public CLocationSceneWindow {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CMuseumBackReception, CLocationSceneWindow)

    CMuseumBackReception();
    ~CMuseumBackReception() override;

    // The hunt's click; once the puzzle is finished, the door swaps the
    // show room in.
    bool OnMouseUp(const TPoint& point) override;

    bool IsPuzzleFinished() const { return mPuzzleFinished; }

protected:
    void BeforeFreshLoad() override;
    void RestoreProgress() override;
    EStep StepProgress() override;
    bool LightsPlaces() const override { return false; }

private:
    // The opening words once more, leading to the plan left unpieced.
    void OfferThePlanAgain(const char* opening);
    // The end comic's variable by what became of the show's pieces.
    static const char* EndComic();

    bool mPuzzleFinished = false;
    bool mPlanOffered = false;
};
