#pragma once

#include <array>
#include <cstddef>

#include "core/base/String.h"
#include "game/scenes/LocationSceneWindow.h"

// The statue showcase ("ferrandshowwindow"): its opening words
// on the first visit, then a hunt. With the hunt done, it says there is
// nothing more to do here yet and sends the player on to the Ixtlacoya room
// while that has more to show (naming its calendar stone while that is
// still to play), or, once the library
// has enabled the statue's arm ("EnableFerrandArm"), that the arm can be
// reached: the arm's two tools (put away in the scene until then) come to be
// found, and with them found the scene says the case can be opened and keeps
// the player. The "glow" place over the showcase lights while the case can
// be opened (the arm announced and unfinished, both tools at hand), and a
// click on the place "open" then leads to it, or names the tools still to
// find; once the arm is freed, the
// scene says so. The first of the table's "sprites" is
// drawn adding light, the next three glow, each swinging between 0 and 1 by
// 0.01 a tick from 0, 1 and 0.5 in a direction drawn at random (a glow on
// a decoration hidden by its state, the case's pane once cut out, is not
// drawn); a layer's
// animations lie under its items, and the layer past the last background
// picture is drawn too. It steps
// every 24 ms, loops "park", offers the map button, lets a press pass, and
// keeps its scenario (the arm drops it once finished).
class CFerrandShow : public CLocationSceneWindow {
public:
    static constexpr size_t kGlowCount = 3;

    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CFerrandShow, CLocationSceneWindow)

    CFerrandShow();
    ~CFerrandShow() override;

    // The pick; while the arm is announced and unfinished, the place "open"
    // leads to the arm, and before the arm is announced it says the case is
    // shut with no word of the arm.
    bool OnMouseUp(const TPoint& point) override;

    float GlowLevel(size_t glow) const { return mGlows.at(glow).level; }

protected:
    void RestoreProgress() override;
    EStep StepProgress() override;
    // Only clicks test the places: the glow stays lit as the pointer leaves.
    bool LightsPlaces() const override { return false; }
    void DrawContent() override;

private:
    struct TGlow {
        float level;
        bool rising;
    };

    void StepDialogs();
    // The words that the arm can be reached, and its tools to be found.
    void UnlockTheArm();
    // The arm enabled by the library and not yet freed.
    static bool ArmWayOpen();
    // The words of a hunt done with the arm still out of reach: on to the
    // Ixtlacoya room, or only that nothing here tells more once that room
    // is done.
    static const char* NothingMoreWords();
    // The arm's tools not yet at hand, named as a sentence lists them.
    static TString ToolsToFind();
    // A tool the arm's words brought into the hunt is still to be found.
    bool ToolsWaitInTheScene() const;
    // Whether a click on the case opens it now.
    static bool CaseOpens();
    // Whether the player holds what the close-up asks for, cup then cutter:
    // both carried, or the cup already on the pane and the cutter carried,
    // or the pane already out.
    static bool ToolsAtHand();
    // The glow lit while the case opens, put out otherwise.
    void UpdateGlow();
    void StepGlows();
    // Whether the glint lies on a decoration hidden by its state: a glint
    // on the pane goes with it.
    bool OnAHiddenDecoration(TSprite& glint) const;

    std::array<TGlow, kGlowCount> mGlows;
    bool mDialogsDone = false;
};
