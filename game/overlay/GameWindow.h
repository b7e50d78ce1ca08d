#pragma once

#include "core/windows/Window.h"

// A plain window of the game's own class that draws nothing; scripts make
// it as "GameWindow".
class CGameWindow : public TWindow {
public:
    // The creator of the window type "GameWindow".
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CGameWindow, TWindow)

    void Draw() override {}
};
