#pragma once

#include "game/scenes/LocationSceneWindow.h"

class CGameItem;

// The museum's back hall ("museumbackwindow"): a locked door
// that the item the scene table names opens. Used on the door place
// ("open"), that item leaves the inventory as the reception is kept open
// ("MuseumBackReceptionOpened", its words due there), the list's board says
// so, and the door animation "ajto" plays; once it has shown its last frame
// the screen swaps to the back reception. Another item, on the door or
// elsewhere, flies back to its slot with the words "item_no_use", and a
// click on the door with none in hand, or with any once the reception is
// open, shows the scene's comic ("no_item_found_comics" while the item is
// carried, "no_keys_comics" while it is not). A player who comes in with
// an empty inventory finds the door opening by itself, and so does one
// whose game lost the keys with the door shut (the study's list done, the
// keys not carried): the reception is kept open as it starts. The hall is
// no screen to resume at, its item list is hidden, and it loads its scene
// afresh on every visit: its scenario goes whenever the hall closes.
class CMuseumBack : public CLocationSceneWindow {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CMuseumBack, CLocationSceneWindow)

    CMuseumBack();
    ~CMuseumBack() override;

    bool OnMouseUp(const TPoint& point) override;

protected:
    void BeforeFreshLoad() override { mLoadedAfresh = true; }
    void RestoreProgress() override;
    EStep StepProgress() override;
    // A thing one of its places takes, named for the words of one let go
    // elsewhere.
    std::optional<TString> NameOfAThingPlacedHere(const CGameItem& held) const override;

private:
    bool OpensByItself() const;
    void OpenDoor();
    void TryItemOnDoor(const TPoint& point);
    static void OpenTheReception();
    void UnlockDoor(CGameItem& keys);

    bool mDoorOpening = false;
    bool mLoadedAfresh = false;
};
