#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/scenes/HandOverPicture.h"
#include "game/scenes/PuzzleSceneWindow.h"
#include "game/scenes/SceneTag.h"
#include "game/scenes/village/BoatConnector.h"
#include "game/scenes/village/BoatWire.h"
#include "game/scenes/village/WireBoard.h"

// The boat engine's wiring ("boatenginewindow"), on the rules of `WireBoard`,
// over the screen's own picture: the connectors and wires of the style's
// "ConnectorList" and "WireList", four wires laid at random on the first
// visit. The wires as left are kept as they swing, a close of the game
// included ("Boat_engine_save", "Boat_engine_wires"), and laid again on
// the next visit; a kept board that does not fit the wires is dealt afresh. A
// click on a connector swings the wires ending there; the tick after, a chain
// from connector 0 to 7 shows "boat_engine_end_dlg" and sets
// "BoatEngineIsFinished" (again after any click that leaves it whole).
// "boat_engine_start_dlg" once a game ("BoatEngineStartDlg"). The skip
// ("SkipBoatEngine", or the scene's skip hook) lays wires 0, 5, 8 and 12. Its
// button "SkipBE" shows in place of "SkipBEDisabled" 194 ticks after the first
// wire swung, flashing on the two ticks before, until the chain is whole; a
// puzzle finished before starts with the wires kept, as the last click or
// the skip left them (the skip's chain when none are kept), tested on the
// first tick. A chain hands the engine over before the end words while the
// scene holds "ship_engine" and the engine has not reached the player
// (`VillageErrands`): its picture fades in, and two seconds later the item
// flies into the inventory as the words show; the board takes no click
// meanwhile. Leaving deletes the scene, unless a preload built the window.
class CBoatEngine : public CPuzzleSceneWindow {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CBoatEngine, CPuzzleSceneWindow)

    static constexpr int32_t kScreenId = ScreenId(EScreen::BoatEngine);

    CBoatEngine();
    ~CBoatEngine() override;

    // The connector under the point clicked; the chain is tested on the
    // next tick, even when nothing swung.
    bool OnMouseUp(const TPoint& point) override;
    // The pictures shown only under the pointer follow it.
    bool OnMouseMove(const TPoint& point) override;
    void SkipGame() override;

    // Null before Init.
    const WireBoard* Board() const { return mBoard ? &*mBoard : nullptr; }
    const std::vector<CBoatWire>& Wires() const { return mWires; }
    const std::vector<CBoatConnector>& Connectors() const { return mConnectors; }
    float PulseAlpha() const { return mPulseAlpha; }

    // A mark on a wire of the board beside the terminal at one of its ends:
    // the terminal the wire reaches when that one is clicked (none: it
    // leaves the board), drawn in the wire's colour.
    struct TReachMark {
        size_t wire = 0;
        int32_t end = 0;
        std::optional<int32_t> reach;
        TVec2 centre;
    };
    // Each end of each wire on the board whose two terminals are on the
    // board and far enough apart to carry two marks, in wire order, first
    // end first: 58 px along the straight line from its terminal, or on
    // towards the wire's middle where a mark before it lies too near.
    std::vector<TReachMark> ReachMarks() const;
    // A wire's cloth in its strand's colour, which it keeps as it swings.
    static TVec4 StrandColour(int32_t strand);
    // What the board's engravings and the marks call a terminal: players
    // count them from 1.
    static TString TerminalLabel(int32_t id);
    const THandOverPicture& Engine() const { return mEngine; }

protected:
    void InitPuzzle(TWindowStyle& style) override;
    EStep StepPuzzle() override;
    TBoardTexts BoardTexts() const override;
    // From the click that makes the chain whole, before the tick tests it.
    bool IsTaskDone() const override { return IsPuzzleSolved() || (mBoard && mBoard->IsComplete()); }
    // The connectors' pictures, then the wires' above them.
    void DrawContent() override;

private:
    // The first connector under the point.
    const CBoatConnector* ConnectorAt(const TPoint& point) const;
    // Each wire's picture shows while it lies on the board.
    void ShowPlacedWires();
    // The middle of the first connector of the id.
    std::optional<TVec2> TerminalCentre(int32_t id) const;
    // The terminals' numbers, the wires in their colours with their lugs,
    // and the marks.
    void DrawTerminalLabels() const;
    void DrawWires() const;
    void DrawReachMarks() const;
    void StepPulse();
    // The chain is whole: the engine is handed over first when it is due.
    void ChainComplete();
    void StepHandOver();
    void ShowEndWords();

    const bool mSolvedBefore;
    std::vector<CBoatConnector> mConnectors;
    std::vector<CBoatWire> mWires;
    std::optional<WireBoard> mBoard;
    bool mStartShown = false;
    // A click or the skip since the last tick: the tick tests the chain.
    bool mCheckPending = false;
    float mPulseAlpha = 1.0f;
    bool mPulseRising = false;
    THandOverPicture mEngine;
    TTexturePtr mLug;
    std::optional<CSceneTag> mTerminalPlate;
    std::optional<CSceneTag> mReachTag;
};
