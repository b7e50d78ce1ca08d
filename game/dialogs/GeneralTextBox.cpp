/*
 * Shows a text page by page and keeps the scene behind it moving. PostCreate fetches the text,
 * once the body window can be found, and works out how many lines fill a page. Next moves the
 * first line on by that many or marks the end, and Draw hands the first line to the text windows.
 * The timer steps what the scene shows meanwhile.
 */
#include "game/dialogs/GeneralTextBox.h"

#include <algorithm>

#include "core/graphics/TextBlock.h"
#include "core/runtime/Platform.h"
#include "core/settings/StringTable.h"
#include "core/windows/WindowStyle.h"
#include "core/windows/widgets/Button.h"
#include "core/windows/widgets/Text.h"
#include "game/dialogs/ChildWindows.h"
#include "game/overlay/GameMenu.h"
#include "game/overlay/ParticleWindow.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"

namespace {

constexpr uint32_t kTimerPeriod = 16;

}  // namespace

CGeneralTextBox::CGeneralTextBox() { BindScriptFunctions(); }

CGeneralTextBox::~CGeneralTextBox()
{
    // Only a box that was counted is taken off again: one that never reached Init, or found no
    // game object there, leaves the count alone.
    CGameMain* game = CGameMain::GetInstance();
    if (mCounted && game)
        game->AddOpenTextBox(-1);
}

TWindow* CGeneralTextBox::Create() { return new CGeneralTextBox; }

TClassId CGeneralTextBox::ClassId() { return ClassIdOf(&CGeneralTextBox::Create); }

int32_t CGeneralTextBox::GetOpenCount()
{
    CGameMain* game = CGameMain::GetInstance();
    return game ? game->GetOpenTextBoxCount() : 0;
}

TText* CGeneralTextBox::FindText(const char* name) { return FindChildOf<TText>(this, name); }

void CGeneralTextBox::Init(TWindowStyle& style)
{
    StartTimer(kTimerPeriod, true, true, false);
    TWindow::Init(style);
    mTextLabel = style.GetString("dialogTxt", "");
    mTextArg1 = style.GetString("dialogArg1", "");
    mTextArg2 = style.GetString("dialogArg2", "");
    mAsked = style.GetBool("asked", false);
    // The count lives in the game object, where the scenes' help boxes read it.
    if (CGameMain* game = CGameMain::GetInstance()) {
        game->AddOpenTextBox(1);
        mCounted = true;
    }
}

void CGeneralTextBox::PostCreate(TWindowStyle& style)
{
    TWindow::PostCreate(style);
    TText* body = FindText("popupbody");
    if (!body)
        return;
    TPlatform* platform = TPlatform::GetInstance();
    TStringTable* strings = platform ? platform->GetStringTable() : nullptr;
    body->SetText(strings ? strings->GetString(mTextLabel, mTextArg1, mTextArg2) : TString());
    TRect bounds = body->GetTextBounds();
    if (bounds.top < 0) {
        // The new layout can move the text, so its bounds are measured again; the line height
        // below is worked out from them.
        body->SetLayoutFlags(TTextBlock::kCenterLines);
        bounds = body->GetTextBounds();
    }
    mLineCount = body->GetLineCount();
    if (mLineCount <= 0)
        return;
    // A body shorter than one line still shows one line a page, so that the
    // text ends; a text of no height is one page.
    const float lineHeight = float(bounds.bottom) / float(mLineCount);
    // With 20 lines, a bottom of 400 and a body 130 high, a line is 20 high, 6.5 lines fit and a
    // page takes 6.
    const float lines = lineHeight > 0 ? float(body->GetHeight()) / lineHeight : float(mLineCount);
    // The cap comes before the cast, because a tiny line height could give a quotient too large
    // for an int32_t.
    mLinesPerPage = std::max(1, int32_t(std::min(lines, float(mLineCount))));
}

void CGeneralTextBox::Draw()
{
    // Both windows get the same first line, so they turn together; one that is absent is skipped.
    for (const char* name : {"popupbodyh", "popupbody"})
        if (TText* text = FindText(name))
            text->SetFirstLine(float(mFirstLine));
}

bool CGeneralTextBox::OnTimer()
{
    // The dialog on top stops the scene's own timers: the box steps the
    // overlay, the scene and the HUD bar once each per tick instead.
    CParticleWindow* overlay = CParticleWindow::GetInstance();
    if (overlay && overlay->IsFxRunning(""))
        overlay->OnTimer();
    // The overlay is stepped before this test because it does not need the game object, while the
    // scene and the bar are reached through it.
    CGameMain* game = CGameMain::GetInstance();
    if (!game)
        return true;
    if (CGameScenario* scenario = game->GetActualScenario())
        scenario->Update();
    if (CGameMenu* bar = game->GetHudBar())
        bar->OnTimer();
    return true;
}

bool CGeneralTextBox::OnMouseUp(const TPoint&)
{
    // The click is taken in every case, but it reaches the button only when the box was made with
    // "asked" set and no auto pick is running.
    CGameMain* game = CGameMain::GetInstance();
    if (!mAsked || (game && game->IsAutoPickRunning()))
        return true;
    if (TButton* button = FindChildOf<TButton>(this, "next_close"))
        button->DoCommand();
    return true;
}

void CGeneralTextBox::Next()
{
    // With 20 lines at 6 a page the first line goes 0, 6, 12, 18; the next call reaches 24, so it
    // sets mAtEnd and leaves the last page showing.
    const int32_t next = mFirstLine + mLinesPerPage;
    mAtEnd = next >= mLineCount;
    if (!mAtEnd)
        mFirstLine = next;
}
