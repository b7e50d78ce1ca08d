#pragma once

#include <algorithm>
#include <cstddef>

#include "game/scenes/SceneWindow.h"

// The window of a scene or puzzle type whose own class is not built yet. It
// logs the class it stands for. With a scene table (a style with a
// "scenarioID") it plays the scene: the game object's scenario of that id (loaded when
// missing), the scene's music, the background and the layers with their
// items, places and animations, picks by click, hover on places and box
// items, and a step of the scene every 16 ms. Once a visit, when the last
// listed item has landed, it offers the dialog its table names in the
// variable "hunt_done_dlg" (what comes next), where the class it stands for
// would offer its own. Without a table it shows only its background picture
// and children.
class CStandInSceneWindow : public CSceneWindow {
public:
    explicit CStandInSceneWindow(const char* className);

    static TClassId ClassId();
    TW_WINDOW_CLASS(CStandInSceneWindow, CSceneWindow)

    void Init(TWindowStyle& style) override;
    // One step of the scene; nothing without a scenario.
    bool OnTimer() override;
    // A press on the scene is consumed there.
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;

private:
    bool mHuntDoneShown = false;
};

TWindow* MakeStandInSceneWindow(const char* className);

// The class name a stand-in stands for, as a template argument.
template <size_t N> struct TStandInClass {
    constexpr TStandInClass(const char (&text)[N]) { std::copy_n(text, N, name); }
    char name[N];
};

// The creator of the stand-in of one class: one function per class, so that
// each class keeps an identity of its own.
template <TStandInClass Class> TWindow* CreateStandInSceneWindow() { return MakeStandInSceneWindow(Class.name); }
