#pragma once

#include <cstdint>

#include "core/base/Rect.h"
#include "core/script/OwnedScriptFunctions.h"
#include "core/windows/Window.h"

class CGameMain;
class TImage;

// The heads-up bar of the scenes. Its script gives it the buttons
// "MainMenu", "OpenMap" (with "OpenMapDisabled", its greyed twin shown in
// its place while the map is not offered) and "Hint", the meter "hintfillup" and the three
// images of the hint button's top: "hinttop", "hinttop_water" and
// "hinttop_invert_water". Every 16 ms it charges the game object's hint
// meter, watches for rapid clicking in the scene area and, once the charge
// is full, runs the hint button's ready animation: the "HintFeltUp" effect
// on the button and the two water images fading against each other over the
// hidden top. It records the mouse point for the other game windows. The
// meter shows the charge whenever the bar is drawn, whether its timer runs
// or not; a click on Hint that gives none is told why on the button for
// three seconds.
//
// Scripts make it as "GameMenu" and call "GetHint", "HideInventory" and
// "GetChapterID", bound to the bar made last; once it is gone they do
// nothing.
class CGameMenu : public TWindow {
public:
    CGameMenu();
    ~CGameMenu() override;

    // The creator of the window type "GameMenu".
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CGameMenu, TWindow)

    // Starts the timer (not while the game is busy) and becomes the game
    // object's HUD bar; the style's place is not applied.
    void Init(TWindowStyle& style) override;
    // Stores the screen rectangles of the three buttons in the game object.
    void PostCreate(TWindowStyle& style) override;
    // Shows the map and hint buttons as the game object's flags say, and
    // the meter at the charge.
    void Draw() override;
    bool OnTimer() override;
    bool OnMouseDown(const TPoint&) override { return false; }
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;

    // start and waiting together start the ready animation when the charge
    // is full; a call without start ends a running one.
    void StartHint(bool start, bool waiting);
    // One step of the ready animation, or with force its end.
    void UpdateHintEffects(bool force);
    bool IsReady() const { return mReady; }

    // The script functions.
    void GetHint();
    void HideInventory() {}
    // The game state "ChapterID" as a number; -1 without a game state.
    int32_t GetChapterID();

private:
    void BindScriptFunctions();
    void UpdateMeter(float charge);
    // "HintFeltUp" from the centre of the hint button, in game coordinates.
    void RestartFeltUp(CGameMain& game);
    void ShowChild(const char* name, bool shown);
    // The hint button's text, by its string key.
    void SetHintLabel(const char* label);
    TImage* FindImage(const char* name);

    bool mReady = false;
    bool mWaterRising = false;
    bool mInvertedWaterRising = false;
    uint32_t mLastSceneClick = 0;
    // Until when the hint button tells why the last click gave no hint; 0
    // while it reads "Hint".
    uint32_t mNoHintWordUntil = 0;
    TOwnedScriptFunctions mScriptFunctions;
};
