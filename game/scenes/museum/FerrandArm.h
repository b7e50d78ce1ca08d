#pragma once

#include "core/base/String.h"
#include "game/scenes/PuzzleSceneWindow.h"

class CGameItem;

// The statue's arm behind its glass ("ferrandarmwindow"). The
// suction cup, clicked on any enabled place or on its own picture (the box
// item of its name), goes onto that picture, the mark on the glass; then the
// glass cutter onto any enabled place; the glass opens, kept open with the
// cutter's going ("FerrandArmGlassOpened", its words kept unread), then shown
// (background layer 1, the closed pane, gives way to layer 2, the open one)
// with its effects; once they have ended its words show, and the space
// behind is a hunt whose end records the arm as finished and leaves for the
// dark room. A wrong tool flies back and, once landed, is said to be wrong;
// a click on a place with nothing in hand shows the "no item" comic. The tools' names
// come from the labels "inventory_item_sucker" and "inventory_item_uvegvago"
// ("tapadokorong" and "uvegvago" without them). The way back
// ("CloseArmWindow") shows while the glass is shut and a tool is missing;
// while both tools are carried, the skip ("SkipFerrandArm", also the scene's
// skip hook) shows 192 ticks after they were first seen and does both tool
// steps at once. The scene stays loaded until the arm is finished; leaving
// then drops it and the showcase's.
class CFerrandArm : public CPuzzleSceneWindow {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CFerrandArm, CPuzzleSceneWindow)

    CFerrandArm();
    ~CFerrandArm() override;

    // Shut: the tool in hand is used at the point. Open: the hunt's pick
    // once the opening has ended.
    bool OnMouseUp(const TPoint& point) override;
    // While a tool is in hand over the shut glass: the box items' pulse and,
    // once the cup is on, the places' lights.
    bool OnMouseMove(const TPoint& point) override;
    void SkipGame() override;

    // The tools' names where the scene's labels name none.
    static constexpr const char* kCupItem = "tapadokorong";
    static constexpr const char* kCutterItem = "uvegvago";
    // Whether the glass is open: its key, or in a game saved before the
    // cutter's going and the opening were kept together, the cup on the
    // pane and the cutter gone.
    static bool IsGlassOpen();

    bool IsCupPlaced() const { return mCupPlaced; }
    bool IsGlassOpened() const { return mGlassOpened; }
    bool IsOpeningDone() const { return mOpeningDone; }

protected:
    void InitPuzzle(TWindowStyle& style) override;
    EStep StepPuzzle() override;
    void UpdateSkipButton() override;
    // With the glass open the skip has nothing left to do.
    bool IsTaskDone() const override { return mGlassOpened; }
    // Only with both tools carried: the skip uses them.
    bool IsSkipOffered() const override { return HasBothTools(); }
    // The style's background under the scene.
    void DrawContent() override;

private:
    // The label's text, or the name when the label has none.
    TString ToolName(const char* label, const char* name) const;
    // The tool the shut glass wants now.
    const TString& WantedTool() const;
    bool HasBothTools() const;
    void UseTool(CGameItem& held, const TPoint& point);
    void PlaceCup(CGameItem& cup);
    // The cutter (and the cup, when carried) spent with the glass open in
    // the keys; then the pane gives way with its effects, and the places'
    // lights at the point go out.
    void OpenGlass(const TPoint& point);
    void ShowOpenGlass(bool open);
    // The lights of the places "play" and "glow" at the point go out.
    void ClearPlaceLights(const TPoint& point);

    TString mCupName;
    TString mCutterName;
    bool mStartShown = false;
    bool mCupPlaced = false;
    bool mGlassOpened = false;
    bool mOpeningDone = false;
    bool mWrongToolUsed = false;
    bool mLeft = false;
};
