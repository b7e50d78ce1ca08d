/*
 * Runs the main menu from set-up to fade-in. Init reads the layers, starts the music and the timer
 * and marks the first fade stage; PostCreate closes the sub-pages and writes the greeting. After
 * that OnTimer steps the marked stages, while Draw paints the layers and asks for a redraw as long
 * as a stage is marked. The game object holds the flag that says the fade has run; once it is set,
 * OnTimer and HideWindow do nothing, in this menu and in later ones.
 */
#include "game/menus/MainMenu.h"

#include <algorithm>
#include <memory>

#include "core/graphics/MarkupChar.h"
#include "core/graphics/TextBlock.h"
#include "core/graphics/Texture.h"
#include "core/runtime/Platform.h"
#include "core/script/LuaTable.h"
#include "core/script/ScriptValues.h"
#include "core/settings/StringTable.h"
#include "core/sound/Sound.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowStyle.h"
#include "core/windows/widgets/Button.h"
#include "core/windows/widgets/Text.h"
#include "game/menus/FadeWindow.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProfileManager.h"

namespace {

constexpr char kMenuMusic[] = "audio/music/mainmenu.ogg";
constexpr int kMusicGroup = 1001;
constexpr char kCheatText[] = "CheatMode is active";
constexpr int32_t kCheatWidth = 190;
constexpr int32_t kCheatHeight = 30;
const TRect kCheatRect(834, 30, 834 + kCheatWidth, 30 + kCheatHeight);
// The built-in font is wider than the one the notice was laid out for: at
// this size the notice fits its 190 pixels on one line.
constexpr int32_t kCheatPointSize = 18;

// PostCreate closes these pages, so the menu starts with its own items in view.
const char* const kSubPages[] = {"newGame",     "ChoosePlayerWindow", "DeletePlayerPage",
                                 "Optionspage", "Creditspage",        "InstructionPage"};

// The windows of each fade stage, in stage order.
const std::vector<const char*> kStageWindows[CMainMenu::kStages] = {
    {"welcomebl", "welcome"}, {"PlayGame"}, {"NewPlayer"}, {"Options"}, {"Credits"}, {"Instruction"}, {"Quit"},
};

// Takes a null window or one of another kind and then does nothing, so callers can pass on what
// FindChild returns.
void SetTextOf(TWindow* window, const TString& text)
{
    if (window && window->IsKindOf(TText::ClassId()))
        static_cast<TText*>(window)->SetText(text);
}

}  // namespace

CMainMenu::CMainMenu()
{
    if (CGameMain* game = CGameMain::GetInstance())
        game->StopScenarioSounds();
    BindScriptFunctions();
}

CMainMenu::~CMainMenu() { StopTimer(); }

TWindow* CMainMenu::Create() { return new CMainMenu; }

TClassId CMainMenu::ClassId() { return ClassIdOf(&Create); }

CMainMenu* CMainMenu::AbovePage(const TWindow& page)
{
    TWindow* parent = page.GetParent();
    TWindow* menu = parent ? parent->GetParent() : nullptr;
    return menu && menu->IsKindOf(ClassId()) ? static_cast<CMainMenu*>(menu) : nullptr;
}

void CMainMenu::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    mCurrentPage = TString();
    // This timer drives OnTimer, and with it the whole fade-in.
    StartTimer(kTickMilliseconds, true, false, false);
    if (TModalWindow* modal = GetParentModal())
        modal->SetFocusWindow(this);
    mAlphaOffset = static_cast<float>(style.GetNumber("AlphaOffset", kDefaultAlphaOffset));
    ReadLayers(style);
    StartMenuMusic();
    mStageThreshold = kStageThreshold;
    mFadeStage.fill(false);
    // The first stage is marked even when the fade ran in an earlier menu; OnTimer and Draw test
    // the game's flag as well, so the mark then moves nothing.
    mFadeStage[0] = true;
}

void CMainMenu::ReadLayers(TWindowStyle& style)
{
    // Init may read a style again, and without this the layers would pile up.
    mLayers.clear();
    std::unique_ptr<TLuaTable> layers{style.GetTable("layers")};
    if (!layers)
        return;
    const int count = layers->GetCount();
    for (int i = 1; i <= count; ++i) {
        std::unique_ptr<TLuaTable> entry{layers->GetTableAt(i)};
        // A missing entry, or below one without a texture, is left out and the others still load,
        // so a layer's place in mLayers can differ from its place in the table.
        if (!entry)
            continue;
        TTexturePtr texture = TTexture::Get(entry->GetStringAt(1, TString()));
        if (!texture)
            continue;
        MenuLayer layer;
        // The entry's first cell is the picture, the third and fourth its corner, the fifth the
        // tag; the second is not read.
        layer.x = static_cast<float>(entry->GetNumberAt(3, 0));
        layer.y = static_cast<float>(entry->GetNumberAt(4, 0));
        layer.tag = ScriptNumberToInt(entry->GetNumberAt(5, 0));
        layer.sprite = TSprite::Create(0, texture);
        // The sprite is placed by its centre, the table gives the top-left corner: a 200 by 100
        // picture at (10, 20) gets its centre at (110, 70).
        layer.sprite->spec = TDrawSpec(
            TVec2(layer.x + texture->GetWidth() / 2.0f, layer.y + texture->GetHeight() / 2.0f), 1.0f, 1.0f, 0);
        mLayers.push_back(layer);
    }
}

void CMainMenu::StartMenuMusic()
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game)
        return;
    // The running music stops even when the game is busy; in that case no menu music replaces it.
    if (const auto& music = game->GetCurrentMusic())
        music->Stop();
    if (game->IsBusy())
        return;
    std::shared_ptr<TSound> music = TSound::Get(kMenuMusic, false, kMusicGroup);
    // A null sound is stored too, so the game no longer holds the stopped music when the menu's
    // cannot be had.
    game->SetCurrentMusic(music);
    if (music)
        music->Play(true);
}

void CMainMenu::PostCreate(TWindowStyle& style)
{
    TWindow::PostCreate(style);
    for (const char* page : kSubPages)
        CloseWindow(page);
    SetWelcomeName();
}

void CMainMenu::SetWelcomeName()
{
    TPlatform* platform = TPlatform::GetInstance();
    const TStringTable* strings = platform ? platform->GetStringTable() : nullptr;
    CProfileManager* profiles = CProfileManager::GetInstance();
    TString text = strings ? strings->GetString("welcome") : TString();
    const TString player = profiles ? profiles->GetCurrentUserName() : TString();
    // The name shows as typed, whatever markup it seems to hold.
    const TString shownPlayer = QuoteMarkup(player);
    // A missing profile manager counts as having no players. With "Welcome" in the string table
    // this branch gives "Welcome!", and the other gives "Welcome Ann!" for a player Ann.
    if (!profiles || profiles->GetNumUsers() == 0) {
        text += "!";
        CloseWindow("CreateNewPlayer");
    } else {
        text += " " + shownPlayer + "!";
        OpenWindow("CreateNewPlayer");
    }
    // Both greeting windows must get the same text, since they belong to the same fade stage;
    // "selplayerName" gets the bare name.
    SetTextOf(FindChild("welcome"), text);
    SetTextOf(FindChild("welcomebl"), text);
    SetTextOf(FindChild("selplayerName"), shownPlayer);
    CGameMain* game = CGameMain::GetInstance();
    // -1 means that there is no screen to resume. Exactly one of "PlayGame" and "Resume" is opened
    // and the other closed, so the two never show together.
    if (!game || game->GetResumedActualScreenID() == -1) {
        OpenWindow("PlayGame");
        CloseWindow("Resume");
    } else {
        CloseWindow("PlayGame");
        OpenWindow("Resume");
    }
}

void CMainMenu::OpenWindow(const TString& name)
{
    // Opening sets the flags to the visible bit alone, while CloseWindow clears that bit and keeps
    // the rest.
    if (TWindow* window = FindChild(name))
        window->SetFlags(kWindowVisible);
}

void CMainMenu::CloseWindow(const TString& name)
{
    if (TWindow* window = FindChild(name))
        window->SetFlags(window->GetFlags() & ~kWindowVisible);
}

void CMainMenu::HideWindow(const TString& name)
{
    CGameMain* game = CGameMain::GetInstance();
    // Once the fade has run, no tick would raise the alpha again, and a window made transparent
    // here would stay so.
    if (game && game->IsMainMenuFaded())
        return;
    float alpha = 0.0f;
    bool reached = false;
    FadeWindow(FindChild(name), alpha, reached, false, 0.0f, false);
}

void CMainMenu::Draw()
{
    TBegin2dGuard twoD;
    // The draw offset is zero because each sprite already carries its position from ReadLayers.
    for (const MenuLayer& layer : mLayers)
        layer.sprite->Draw(TDrawSpec(TVec2(0, 0), 1.0f, 1.0f, 0), 0);
    CGameMain* game = CGameMain::GetInstance();
    if (game && game->IsDeveloperMode()) {
        TTextBlock* banner =
            TTextBlock::Create(kCheatText, kCheatWidth, kCheatHeight, 0, nullptr, kCheatPointSize, TVec4(1, 1, 1, 1));
        if (banner)
            banner->DrawAt(kCheatRect, 1.0f, 0, 1.0f, TTexturePtr());
        // The notice is built and destroyed within each draw, so nothing of it outlives the frame.
        TTextBlock::Destroy(banner);
    }
    // The menu stands still once its pages have faded in.
    const bool fading =
        game && !game->IsMainMenuFaded() && std::find(mFadeStage.begin(), mFadeStage.end(), true) != mFadeStage.end();
    if (TWindowManager* manager = TWindowManager::GetInstance(); manager && fading)
        manager->Invalidate();
}

// Moves each window of the stage by one step and reports through alpha how far the stage has come,
// which OnTimer uses to start the next one.
bool CMainMenu::FadeStage(int stage, float& alpha)
{
    bool found = false;
    bool reached = false;
    // A stage without windows keeps this 1 and counts as done, so OnTimer goes on to the next
    // stage and the chain does not stall.
    alpha = 1.0f;
    for (const char* name : kStageWindows[stage]) {
        TWindow* window = FindChild(name);
        if (!window)
            continue;
        // FadeWindow overwrites step with the alpha reached, so it must be set afresh for each
        // window.
        float step = mAlphaOffset;
        bool windowReached = false;
        FadeWindow(window, step, windowReached, true, 1.0f, true);
        found = true;
        // The last window found speaks for the stage; windows that start at the same alpha keep
        // pace, as they take equal steps.
        alpha = step;
        reached = windowReached;
    }
    return reached || !found;
}

bool CMainMenu::OnTimer()
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game || game->IsMainMenuFaded())
        return true;
    // Stages run in ascending order, so one marked during this pass takes its first step in the
    // same tick.
    for (int stage = 0; stage < kStages; ++stage) {
        if (!mFadeStage[stage])
            continue;
        float alpha = 0.0f;
        const bool done = FadeStage(stage, alpha);
        if (done)
            mFadeStage[stage] = false;
        const int next = stage + 1;
        // This makes the stages overlap: with the default step of 0.02 and the threshold of 0.1, a
        // stage that starts transparent lets the next one begin after about five ticks, long
        // before it is opaque itself.
        if (next < kStages && !mFadeStage[next] && alpha >= mStageThreshold)
            mFadeStage[next] = true;
        // The end of the last stage sets the shared flag, after which OnTimer returns at once.
        if (done && next == kStages)
            game->SetMainMenuFaded(true);
    }
    return true;
}
