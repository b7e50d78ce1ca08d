#pragma once

#include <cstdint>

#include "core/base/String.h"
#include "core/script/OwnedScriptFunctions.h"
#include "core/windows/Window.h"

// The main menu's player list page ("ChoosePlayerWindow"): its parent holds
// the toggle buttons "button0" to "button9" that stand for the players. The
// list is filled when the page is made; a button's message selects its
// player and refreshes the menu's greeting.
class CChoosePlayerWindow : public TWindow {
public:
    static constexpr int kButtons = 10;

    CChoosePlayerWindow();

    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CChoosePlayerWindow, TWindow)

    void PostCreate(TWindowStyle& style) override;
    // Passes every message on.
    bool OnMessage(TMessage* message) override;

    // Script functions.
    // The first toggled player button's number; 0 when none is toggled.
    int32_t GetCurrentSelectedUser();
    TString GetSelectedPlayerName();
    void SelectPlayer(int32_t player);
    int32_t GetUserMaxnumber();

private:
    void BindScriptFunctions();

    TOwnedScriptFunctions mScriptFunctions;
};

// Makes the player current and, on a page of the main menu, refreshes its
// greeting.
void SelectPlayerFromPage(const TWindow& page, int32_t player);
