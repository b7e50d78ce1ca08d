#include "game/dialogs/HelpWindow.h"

#include <algorithm>

#include "core/runtime/Platform.h"
#include "core/settings/StringTable.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowStyle.h"
#include "core/windows/widgets/Button.h"
#include "core/windows/widgets/Text.h"
#include "game/dialogs/ChildWindows.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "game/shell/GameMain.h"

namespace {

constexpr uint32_t kTimerPeriod = 16;

void SetTextOf(TWindow* window, const char* name, const TString& text)
{
    if (TText* child = FindChildOf<TText>(window, name))
        child->SetText(text);
}

int32_t WidthOf(const TSpritePtr& picture)
{
    const TTexturePtr texture = picture ? picture->GetTexture() : nullptr;
    return texture ? texture->GetWidth() : 0;
}

// Left edge at the slot's x, centred in a slot of the height.
void PlacePicture(const TSpritePtr& picture, int32_t slotX, int32_t slotY, int32_t slotHeight)
{
    if (!picture)
        return;
    picture->spec = TDrawSpec(TVec2(slotX + 0.5f * float(WidthOf(picture)), slotY + 0.5f * slotHeight), 1.0f, 1.0f, 0);
}

// A search runs where the scene's hunt is on and its list names things
// still to find: a safe or a bag still shut lists its things all the same.
bool IsSearched(const CGameScenario& scenario)
{
    return scenario.mItemHuntActive && std::any_of(scenario.mListEntries.begin(), scenario.mListEntries.end(),
                                                   [](const CItemListEntry& entry) { return !entry.found; });
}

// The button's words: a search begun, a puzzle, a door or a boat begun, or,
// for the help the player asked for where no hunt runs (a puzzle half done),
// the way back to what they were doing.
const char* CloseWords(const CGameScenario* scenario, bool asked)
{
    if (scenario && IsSearched(*scenario))
        return "help_box_close";
    return asked ? "help_box_back" : "help_box_begin";
}

}  // namespace

CHelpWindow::CHelpWindow() { BindScriptFunctions(); }

TWindow* CHelpWindow::Create() { return new CHelpWindow; }

TClassId CHelpWindow::ClassId() { return ClassIdOf(&CHelpWindow::Create); }

void CHelpWindow::Init(TWindowStyle& style)
{
    StartTimer(kTimerPeriod, true, true, false);
    CGameMain* game = CGameMain::GetInstance();
    mScenario = game ? game->GetActualScenario() : nullptr;
    mAsked = style.GetBool("asked", false);
    const CHelpBoxData* help = mScenario ? mScenario->mHelp.get() : nullptr;
    if (!help || (help->images.empty() && help->pages.empty()))
        return;
    const int32_t slotHeight = style.GetInt("ImgSlot_H", 180);
    if (help->images.size() == 1) {
        // A lone picture stands over both pages, not over the first with an
        // empty slot beside it.
        PlacePicture(help->images[0], (style.GetInt("w", 0) - WidthOf(help->images[0])) / 2,
                     style.GetInt("ImgSlot1_Y", 150), slotHeight);
    } else if (help->images.size() >= 2) {
        PlacePicture(help->images[0], style.GetInt("ImgSlot1_X", 20), style.GetInt("ImgSlot1_Y", 150), slotHeight);
        PlacePicture(help->images[1], style.GetInt("ImgSlot2_X", 20), style.GetInt("ImgSlot2_Y", 350), slotHeight);
    }
    mTextsFilled = false;
}

bool CHelpWindow::OnTimer()
{
    if (!mTextsFilled) {
        CGameMain* game = CGameMain::GetInstance();
        if (TButton* toggle = FindChildOf<TButton>(this, "ShowHelp"))
            toggle->SetToggleState(!(game && game->IsHelpOff()));
        if (const CHelpBoxData* help = mScenario ? mScenario->mHelp.get() : nullptr) {
            SetTextOf(this, "HelpBodyTxtTitle", help->label);
            SetTextOf(this, "HelpBodyTxtHeadLine", help->headline);
            if (help->pages.size() >= 1)
                SetTextOf(this, "HelpBodyTxt1", help->pages[0]);
            if (help->pages.size() >= 2)
                SetTextOf(this, "HelpBodyTxt2", help->pages[1]);
        }
        TPlatform* platform = TPlatform::GetInstance();
        if (TStringTable* strings = platform ? platform->GetStringTable() : nullptr)
            SetTextOf(FindChild("HelpBoxClose"), "label", strings->GetString(CloseWords(mScenario, mAsked)));
        mTextsFilled = true;
    }
    // The scene behind the box keeps moving.
    if (mScenario)
        mScenario->Update();
    return true;
}

void CHelpWindow::MarkRead()
{
    if (CHelpBoxData* help = mScenario ? mScenario->mHelp.get() : nullptr)
        help->read = true;
}

void CHelpWindow::Draw()
{
    const CHelpBoxData* help = mScenario ? mScenario->mHelp.get() : nullptr;
    if (!help || help->images.empty())
        return;
    TBegin2dGuard guard;
    for (const TSpritePtr& picture : help->images)
        if (picture)
            picture->Draw(IdentitySpec(), -1);
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->InvalidateAnimation();
}
