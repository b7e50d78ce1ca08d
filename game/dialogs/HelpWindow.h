#pragma once

#include "core/script/OwnedScriptFunctions.h"
#include "core/windows/Window.h"

class CGameScenario;

// The content of the scene's help box ("HelpBoxBoxWindow"): the texts of
// the current scene's help ("HelpBodyTxtTitle", "HelpBodyTxtHeadLine",
// "HelpBodyTxt1", "HelpBodyTxt2"), up to two pictures in the slots of its
// style, and the toggle "ShowHelp" set from the player's help setting. The
// scene behind the box keeps running while it is open. Its script lays a
// guard over it (`CBoxGuard`), as over every box, and its close button marks
// the help read ("HelpBoxRead"); its words say what closing it leads to:
// the search of a scene whose hunt runs, a beginning on a first visit
// elsewhere, or, for the help the player asked for ("asked"), the way back.
class CHelpWindow : public TWindow {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CHelpWindow, TWindow)

    CHelpWindow();

    // Takes the current scenario and places its pictures; the box's own
    // place comes from its script, not from the style.
    void Init(TWindowStyle& style) override;
    void Draw() override;
    // Fills the texts at the first tick (the script's children exist by
    // then) and steps the scene at every tick.
    bool OnTimer() override;
    // The player closed the box: the scene's help is read.
    void MarkRead();

private:
    // The script functions, bound to this window (the glue file of the folder).
    void BindScriptFunctions();

    CGameScenario* mScenario = nullptr;
    // The player asked for the help (the Hint), rather than a first visit.
    bool mAsked = false;
    bool mTextsFilled = false;
    TOwnedScriptFunctions mScriptFunctions;
};
