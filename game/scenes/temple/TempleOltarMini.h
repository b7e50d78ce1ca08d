#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "game/scenes/PuzzleSceneWindow.h"
#include "game/scenes/temple/CarriedPieces.h"

// What tells the air temple's small altar from the earth temple's; its
// window type and script are its screen's row in the screen table.
struct TTempleOltarMiniRow {
    const char* className;
    int32_t screenId;
    // Whether the foreground "fg" lies between the background and "fg2".
    bool foreground;
    // The alpha a slot's picture needs under the pointer to take a piece
    // (-1: anywhere in its rectangle).
    int32_t slotThreshold;
    const char* finishedKey;
    // The temple's altar, to which the solved altar swaps back.
    int32_t altarScreenId;
    TCarriedPieces::TSaveKeys saveKeys;
    // The label of its line of what to do.
    const char* taskLine;
};

enum class ETempleOltarMini { Air, Earth };

// The two small altars, in the order of ETempleOltarMini.
extern const std::array<TTempleOltarMiniRow, 2> kTempleOltarMinis;

// A temple's small altar: the loose pieces carried into the slots that take
// them (TCarriedPieces; the first drop arms the skip). On the tick after a
// frame that found no loose piece, while the altar's finished key is "0",
// the key is set and the screen swaps back to the temple's altar. The skip
// "SkipWaterTempleDoorGame" (its button "SkipWaterTempleDoor") sets every
// piece not carried, filling no slot. Both lists are kept as they change
// and read back at Init.
class CTempleOltarMini : public CPuzzleSceneWindow {
public:
    static TClassId ClassId();
    TW_WINDOW_CLASS(CTempleOltarMini, CPuzzleSceneWindow)

    explicit CTempleOltarMini(const TTempleOltarMiniRow& row);
    ~CTempleOltarMini() override;

    // A press is this screen's own.
    bool OnMouseDown(const TPoint&) override { return true; }
    // At the last mouse point: the carried piece dropped, a loose one
    // picked up.
    bool OnMouseUp(const TPoint& point) override;
    void SkipGame() override;

    const CarryPlaceModel& Model() const { return mPieces.Model(); }
    // Whether the last frame found no loose piece.
    bool IsSolved() const { return mSolved; }

protected:
    void InitPuzzle(TWindowStyle& style) override;
    EStep StepPuzzle() override;
    TBoardTexts BoardTexts() const override;
    // From the moment the last piece is set, before the end plays out.
    bool IsTaskDone() const override { return IsPuzzleSolved() || mPieces.AllSet(mScenario); }
    // The layers, then the pieces and the filled slots over them.
    void DrawContent() override;

private:
    const TTempleOltarMiniRow& mRow;
    TCarriedPieces mPieces;
    bool mInitialised = false;
    bool mSolved = false;
};

// Each small altar its own window class on the one implementation.
template <ETempleOltarMini Member> class TTempleOltarMiniOf final : public CTempleOltarMini {
public:
    static TWindow* Create() { return new TTempleOltarMiniOf; }
    static TClassId ClassId() { return ClassIdOf(&TTempleOltarMiniOf::Create); }
    const char* GetClassName() const override { return Row().className; }
    bool IsKindOf(TClassId id) const override { return id == ClassId() || CTempleOltarMini::IsKindOf(id); }

    TTempleOltarMiniOf() : CTempleOltarMini(Row()) {}

private:
    static const TTempleOltarMiniRow& Row() { return kTempleOltarMinis[size_t(Member)]; }
};

using CAirTempleOltarMini = TTempleOltarMiniOf<ETempleOltarMini::Air>;
using CEarthTempleOltarMini = TTempleOltarMiniOf<ETempleOltarMini::Earth>;
