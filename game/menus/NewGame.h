#pragma once

#include <cstdint>

#include "core/base/String.h"
#include "core/script/OwnedScriptFunctions.h"
#include "core/windows/Window.h"

// The main menu's new-player page ("NewgameWindow", also "CreditWindow"):
// keeps the keyboard focus on its "nameedit" field, fills the player list,
// and offers the page script the name field and the player choice. What the
// page said about a name tried ("newplayerhint") goes as the name changes,
// unless the name still holds only blanks.
class CNewGame : public TWindow {
public:
    CNewGame();

    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CNewGame, TWindow)

    void Init(TWindowStyle& style) override;
    void PostCreate(TWindowStyle& style) override;
    // Gives the focus back to the name field.
    void Draw() override;
    // Passes every message on.
    bool OnMessage(TMessage* message) override;

    // Script functions.
    void FillTextEdit(const TString& text);
    void ClearTextEdit() { FillTextEdit(TString()); }
    void UpdateTextEdit() {}
    void SelectPlayer(int32_t player);
    bool IsNameInUse(const TString& name);

private:
    void BindScriptFunctions();
    void FocusNameEdit();

    TOwnedScriptFunctions mScriptFunctions;
};
