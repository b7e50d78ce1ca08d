#pragma once

#include "core/windows/WindowStyle.h"
#include "game/scenes/LocationSceneWindow.h"

class CGameItem;

// The Ixtlacoya show room ("ixtlacoyawindow"): its opening words, which
// name the show's pieces the reception still keeps (or say both are
// carried, as the reception's double door lets them in), a hunt, and
// showcase boxes that take back the pieces the player carries in: a box
// fills with the carried item of its own name, and the last one filled also
// takes the show's photograph out of the inventory. Its words follow the
// Ferrand show: while that is not done, a room with nothing left to find
// sends the player there, naming its show cases while they are not all
// filled; with both done, it says what is still left: the show cases, the
// statue's case, or nothing once the calendar stone is played, or the
// stone (also while the statue waits for word of its arm). The list's end
// sets "IxtlacoyaAllItemCollected". A press on it passes on; its ambient
// loop is "interior". Leaving once the mini-game's epilogue is over deletes
// its scenario.
class CIxtlacoyaShow : public CLocationSceneWindow {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CIxtlacoyaShow, CLocationSceneWindow)

    CIxtlacoyaShow();
    ~CIxtlacoyaShow() override;

    void Init(TWindowStyle& style) override;
    // With nothing in hand, the hunt's pick; with no pick, the showcase
    // under the point takes the carried item of its name, or, with nothing
    // in hand, says where its piece is. Whatever is still in hand afterwards
    // flies back to the inventory, with the words that it is of no use here.
    bool OnMouseUp(const TPoint& point) override;
    // The places' lights, then the showcases' under the pointer.
    bool OnMouseMove(const TPoint& point) override;

protected:
    void RestoreProgress() override;
    EStep StepProgress() override;
    // A thing one of its places takes, named for the words of one let go
    // elsewhere.
    std::optional<TString> NameOfAThingPlacedHere(const CGameItem& held) const override;

private:
    void FillShowcase(CGameItem& showcase, CGameItem& carried, const TPoint& point);
    // The words of an empty show case: its piece to take in hand, or still
    // to find in the reception.
    void SayWhatTheCaseWaitsFor(const CGameItem& showcase);
    // The show's pieces neither carried nor in their cases, named as a
    // sentence lists them; empty when both are carried.
    TString PiecesInTheReception() const;
    // The words once both rooms' lists are done, by what is left.
    static const char* BothRoomsDoneWords();
    // Both show cases hold their pieces.
    static bool CasesFilled();

    bool mFirstDialogShown = false;
};
