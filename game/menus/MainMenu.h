#pragma once

#include <array>
#include <vector>

#include "core/base/String.h"
#include "core/script/OwnedScriptFunctions.h"
#include "core/windows/Window.h"
#include "game/menus/MenuLayer.h"

// The main menu screen ("MainMenu"): its script builds the buttons, texts
// and sub-pages; the window adds background layers, the greeting with the
// current player's name, "PlayGame" or "Resume", the menu music, the
// developer-mode notice, a fade-in of the items in seven overlapping stages
// the first time a menu shows in a run, and script functions that show and
// hide the menu's windows.
class CMainMenu : public TWindow {
public:
    static constexpr int kStages = 7;
    static constexpr float kDefaultAlphaOffset = 0.02f;
    static constexpr float kStageThreshold = 0.1f;
    static constexpr uint32_t kTickMilliseconds = 16;

    // Stops every scenario's sounds and offers the script functions.
    CMainMenu();
    ~CMainMenu() override;

    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CMainMenu, TWindow)

    // The menu that holds a sub-page: the page's parent's parent, when that
    // is a main menu; else null.
    static CMainMenu* AbovePage(const TWindow& page);

    void Init(TWindowStyle& style) override;
    void PostCreate(TWindowStyle& style) override;
    void Draw() override;
    // One step of the fade-in.
    bool OnTimer() override;

    // The greeting with the current player's name, "CreateNewPlayer" shown
    // once a player exists, and "PlayGame" or "Resume" by the screen to
    // resume.
    void SetWelcomeName();

    // Script functions; a name that matches no window is ignored.
    void OpenWindow(const TString& name);
    void CloseWindow(const TString& name);
    // Makes the window transparent until the fade-in has run once.
    void HideWindow(const TString& name);
    void SetCurrentPage(const TString& name) { mCurrentPage = name; }
    TString GetCurrentPage() { return mCurrentPage; }
    void StopMenuMusic() {}
    void KillAllSfx() {}

    bool IsStageFading(int stage) const { return mFadeStage[stage]; }

private:
    void BindScriptFunctions();
    void ReadLayers(TWindowStyle& style);
    void StartMenuMusic();
    // Steps the stage's windows toward opaque; true once they are (or when
    // none exists). alpha: the alpha reached.
    bool FadeStage(int stage, float& alpha);

    TString mCurrentPage;
    std::vector<MenuLayer> mLayers;
    float mAlphaOffset = kDefaultAlphaOffset;
    float mStageThreshold = kStageThreshold;
    std::array<bool, kStages> mFadeStage{};
    TOwnedScriptFunctions mScriptFunctions;
};
