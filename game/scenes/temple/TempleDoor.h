#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/base/Rect.h"
#include "core/base/Vector.h"
#include "game/scenes/PuzzleSceneWindow.h"
#include "game/scenes/temple/CarriedPieces.h"
#include "game/scenes/temple/FallingLeaves.h"

// What tells one temple's door from another's; its window type, script and
// place on the temple map are its screen's row in the screen table.
struct TTempleDoorRow {
    const char* className;
    int32_t screenId;
    const char* finishedKey;
    // The saved places, the saved pieces, and the key that says they were.
    const char* placesKey;
    const char* piecesKey;
    const char* saveKey;
    size_t leafCount;
    float leafScale;
    // The key that says the work of the altar's hall behind the door is
    // done (its altar opened).
    const char* hallDoneKey;
};

enum class ETempleElement { Air, Earth, Fire, Water };

// The four doors, in the order of ETempleElement.
extern const std::array<TTempleDoorRow, 4> kTempleDoors;

// A temple's door: the pieces lying in the scene carried onto their hidden
// places in the door (TCarriedPieces; the first drop arms the skip). The
// frame that finds no loose piece opens the door: on the next tick the
// effect "eff" plays once with "OpenEff"; on its last frame "OpenDoor"
// starts and the open door "ajto2" slides up 2 px a tick until its centre
// is at y = -50 or above; the sound stops, and on the next tick the door's
// finished key is set and the label "comicswindow" shows, kept unread in
// the saved game until the player closes it. A door finished before stands
// open as the slide left it, its slab gone, and opens no more; a click on
// it leads into the hall while the hall holds work (TempleWayIn), and the
// words show again on entry only while unread (a game closed over them).
// Leaves fall over the scene between the foreground "fg" and the second
// one "fg2". The skip
// "SkipWaterTempleDoorGame" (its button "SkipWaterTempleDoor") sets every
// piece not carried, showing no place. Both lists are kept as they change
// and read back at Init.
class CTempleDoor : public CPuzzleSceneWindow {
public:
    static TClassId ClassId();
    TW_WINDOW_CLASS(CTempleDoor, CPuzzleSceneWindow)

    explicit CTempleDoor(const TTempleDoorRow& row);
    ~CTempleDoor() override;

    // A press is this screen's own.
    bool OnMouseDown(const TPoint&) override { return true; }
    // At the last mouse point: the carried piece dropped, a loose one
    // picked up.
    bool OnMouseUp(const TPoint& point) override;
    void SkipGame() override;

    const CarryPlaceModel& Model() const { return mPieces.Model(); }
    const FallingLeaves& Leaves() const { return mLeaves; }
    bool IsOpening() const { return mOpening; }
    bool IsSliding() const { return mSliding; }
    bool IsDoorGone() const { return mDoorGone; }
    TVec2 GetSlidePosition() const { return mSlidePosition; }
    // The door's rectangle in the scene, from the style's door layer.
    const TRect& GetDoorRect() const { return mDoorRect; }

protected:
    void InitPuzzle(TWindowStyle& style) override;
    EStep StepPuzzle() override;
    TBoardTexts BoardTexts() const override;
    // From the moment the last piece is set, before the end plays out.
    bool IsTaskDone() const override { return IsPuzzleSolved() || mPieces.AllSet(mScenario); }
    // The background, the door (closed, or open with the effect until it
    // slides, and gone once it has), the foreground, the leaves, the second
    // foreground, and the pieces until the door opens.
    void DrawContent() override;

private:
    void StepOpening();
    TCarriedPieces::TSaveKeys SaveKeys() const { return {mRow.placesKey, mRow.piecesKey, mRow.saveKey}; }
    void DrawLayer(size_t layer) const;

    const TTempleDoorRow& mRow;
    TCarriedPieces mPieces;
    FallingLeaves mLeaves;
    bool mInitialised = false;
    // Set by the frame that found no loose piece.
    bool mOpening = false;
    bool mEffectStarted = false;
    bool mSliding = false;
    bool mDoorGone = false;
    TRect mDoorRect;
    // The open door's centre.
    TVec2 mSlidePosition;
};

// Each door its own window class on the one implementation.
template <ETempleElement Element> class TTempleDoorOf final : public CTempleDoor {
public:
    static TWindow* Create() { return new TTempleDoorOf; }
    static TClassId ClassId() { return ClassIdOf(&TTempleDoorOf::Create); }
    const char* GetClassName() const override { return Row().className; }
    bool IsKindOf(TClassId id) const override { return id == ClassId() || CTempleDoor::IsKindOf(id); }

    TTempleDoorOf() : CTempleDoor(Row()) {}

private:
    static const TTempleDoorRow& Row() { return kTempleDoors[size_t(Element)]; }
};

using CAirTempleDoor = TTempleDoorOf<ETempleElement::Air>;
using CEarthTempleDoor = TTempleDoorOf<ETempleElement::Earth>;
using CFireTempleDoor = TTempleDoorOf<ETempleElement::Fire>;
using CWaterTempleDoor = TTempleDoorOf<ETempleElement::Water>;
