#pragma once

#include "core/graphics/Sprite.h"
#include "core/windows/Window.h"
#include "game/shell/PlaceholderWindow.h"

class CGameScenario;

// The window of a scene or puzzle type whose own class is not built yet,
// and the frame that the location scenes build on. It logs the class it
// stands for. With a scene table (a style with a "scenarioID") it
// plays the scene: the game object's scenario of that id (loaded when
// missing), the scene's music, the background and the layers with their
// items, places and animations, picks by click, hover on places and box
// items, and a step of the scene every 16 ms. Without one it shows only its
// background picture and children.
class CStandInSceneWindow : public TWindow {
public:
    explicit CStandInSceneWindow(const char* className);
    ~CStandInSceneWindow() override;

    static TClassId ClassId();
    TW_WINDOW_CLASS(CStandInSceneWindow, TWindow)

    void Init(TWindowStyle& style) override;
    void Draw() override;
    // One step of the scene; nothing without a scenario.
    bool OnTimer() override;
    // A press on the scene is consumed there.
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;

    // Null without a scene table.
    CGameScenario* GetScenario() const { return mScenario; }

private:
    // "bgimage" of "BGw" x "BGh", its top-left corner at the window's origin.
    void PlaceBackground(const TWindowStyle& style);
    // The scenario's music takes the place of the music that plays, unless
    // they are the same or nothing plays.
    void SwitchMusic();

    TSpritePtr mSpriteRoot;
    CGameScenario* mScenario = nullptr;
};

TWindow* MakeStandInSceneWindow(const char* className);

// The creator of the stand-in of one class: one function per class, so that
// each class keeps an identity of its own.
template <TPlaceholderClass Class> TWindow* CreateStandInSceneWindow() { return MakeStandInSceneWindow(Class.name); }
