/*
 * Shows two notes pages side by side and animates the turn from one pair to the next. NextPage and
 * PrevPage just record a turn; OnTimer then moves mTurnProgress from 1 down to 0 and back up to 1,
 * and EndTurn settles the new pair. Draw paints whatever state the last tick left, so the page
 * numbers, the progress and the half sprites' transforms are shared between the two. Init must
 * load the sprites before a turn can be shown.
 */
#include "game/dialogs/Notes.h"

#include <memory>

#include "core/graphics/TextBlock.h"
#include "core/script/LuaTable.h"
#include "core/script/ScriptValues.h"
#include "core/windows/WindowStyle.h"
#include "game/dialogs/ChildWindows.h"
#include "game/scenario/SceneDrawing.h"
#include "game/shell/GameMain.h"

namespace {

constexpr uint32_t kTimerPeriod = 16;
const char* const kPageFont = "images/fonts/comic.mvec";
constexpr int32_t kPageWidth = 240;
constexpr int32_t kPageLineHeight = 16;
constexpr int32_t kPagePointSize = 16;
const TRect kLeftPageRect(20, 10, 240, 430);
const TRect kRightPageRect(300, 10, 540, 430);

}  // namespace

CNotes::CNotes() { BindScriptFunctions(); }

// The text block is held by a raw pointer that this window owns, so it is released here and before
// Init makes a new one.
CNotes::~CNotes() { TTextBlock::Destroy(mPageText); }

TWindow* CNotes::Create() { return new CNotes; }

TClassId CNotes::ClassId() { return ClassIdOf(&CNotes::Create); }

void CNotes::Init(TWindowStyle& style)
{
    StartTimer(kTimerPeriod, true, true, false);
    TWindow::Init(style);
    TTextBlock::Destroy(mPageText);
    mPageText =
        TTextBlock::Create(TString(), kPageWidth, kPageLineHeight, 0, kPageFont, kPagePointSize, TVec4(0, 0, 0, 1));
    mRoot = TSprite::Create(0);
    mBackground = nullptr;
    const TString background = style.GetString("bgimage", "");
    if (background.Length() > 0) {
        const int32_t width = style.GetInt("BGw", 0);
        const int32_t height = style.GetInt("BGh", 0);
        mRoot = TSprite::Create(0);
        mBackground = TSprite::Create(0, TTexture::Get(background, 0));
        // The spec places the sprite by its centre, so half the size puts the top left corner at
        // the origin: 800 x 600 is centred at (400, 300).
        mBackground->spec = TDrawSpec(TVec2(width * 0.5f, height * 0.5f), 1.0f, 1.0f, 0);
        mRoot->AddChild(mBackground);
    }
    mSprites.clear();
    if (std::unique_ptr<TLuaTable> list{style.GetTable("sprites")}) {
        for (int i = 1; i <= list->GetCount(); ++i) {
            std::unique_ptr<TLuaTable> entry{list->GetTableAt(i)};
            // A skipped entry leaves no gap: the sprites after it move down one index. Four
            // entries with one skipped give three sprites, and HasTurningPages is then false.
            if (!entry)
                continue;
            const TTexturePtr texture = TTexture::Get(entry->GetStringAt(1, ""), 0);
            if (!texture)
                continue;
            TSpritePtr sprite = TSprite::Create(ScriptNumberToInt(entry->GetNumberAt(4, 0)), texture);
            sprite->spec = TopLeftSpec(texture, float(ScriptNumberToInt(entry->GetNumberAt(2, 0))),
                                       float(ScriptNumberToInt(entry->GetNumberAt(3, 0))));
            mRoot->AddChild(sprite);
            mSprites.push_back(sprite);
        }
    }
    // The resting centres are kept because ShowTurningHalf overwrites the sprites' x at each step;
    // working from the moved value would add up the shifts.
    if (HasTurningPages()) {
        mLeftAnchorX = mSprites[kLeftHalf]->spec.transform.m[2][0];
        mRightAnchorX = mSprites[kRightHalf]->spec.transform.m[2][0];
    }
}

void CNotes::PostCreate(TWindowStyle& style)
{
    UpdatePageButtons();
    TWindow::PostCreate(style);
}

// Page numbers count from 0. With 5 pages, "next" shows while the right page is 3 (3 < 4) and
// hides once it is 5. Without a game object the count is 0 and "next" is hidden.
void CNotes::UpdatePageButtons()
{
    CGameMain* game = CGameMain::GetInstance();
    const int32_t pages = game ? game->GetNotesCount() : 0;
    SetShown(FindChild("prev"), mLeftPage > 0);
    SetShown(FindChild("next"), mRightPage < pages - 1);
    mTurnProgress = 1.0f;
}

bool CNotes::NextPage()
{
    StartTurn(true);
    return true;
}

bool CNotes::PrevPage()
{
    StartTurn(false);
    return true;
}

// The pair is saved so that OnTimer can set the new page from it on each tick of the first half
// and still move by two just once.
void CNotes::StartTurn(bool forward)
{
    mSavedLeftPage = mLeftPage;
    mSavedRightPage = mRightPage;
    mTurnProgress = 1.0f;
    mSecondHalf = false;
    mTurning = true;
    mForward = forward;
}

bool CNotes::OnTimer()
{
    if (!mTurning)
        return true;
    // The limits are tested before the step: a turn ends in its 21st tick.
    if (!mSecondHalf && mTurnProgress < 0) {
        mTurnProgress = 0;
        mSecondHalf = true;
    } else if (mSecondHalf && mTurnProgress > 1) {
        EndTurn();
        return true;
    }
    // Forward the right half page turns over first and the left one lands;
    // back the other way round.
    const bool rightHalfShown = mForward != mSecondHalf;
    // The page under the lifting half changes at once, the other one in EndTurn when the second
    // half has landed. Forward from 0 and 1, the right page becomes 3 on the first tick and the
    // left stays 0 until the end, then becomes 2.
    if (!mSecondHalf) {
        if (mForward)
            mRightPage = mSavedRightPage + 2;
        else
            mLeftPage = mSavedLeftPage - 2;
        mTurnProgress = float(double(mTurnProgress) - kTurnStep);
    } else {
        mTurnProgress = float(double(mTurnProgress) + kTurnStep);
    }
    // A book without all four sprites still takes the same ticks and changes its pages, but no
    // half is shown turning.
    if (!HasTurningPages())
        return true;
    if (rightHalfShown)
        ShowTurningHalf(kRightHalf, kLeftHalf);
    else
        ShowTurningHalf(kLeftHalf, kRightHalf);
    return true;
}

void CNotes::EndTurn()
{
    mTurnProgress = 1.0f;
    if (mForward)
        mLeftPage = mSavedLeftPage + 2;
    else
        mRightPage = mSavedRightPage - 2;
    mTurning = false;
    UpdatePageButtons();
}

// The outer edge moves and the edge at the book's middle stays still. A left half 200 wide and
// centred at 100 spans 0 to 200; at progress 0.4 the shift is 100 - 40 = 60, so it is 80 wide,
// centred at 160, and spans 120 to 200. The right half mirrors this.
void CNotes::ShowTurningHalf(size_t shown, size_t hidden)
{
    mSprites[hidden]->SetVisible(false);
    TSprite& sprite = *mSprites[shown];
    sprite.SetVisible(true);
    const TTexturePtr texture = sprite.GetTexture();
    const float width = texture ? float(texture->GetWidth()) : 0.0f;
    const float shift = width * 0.5f - mTurnProgress * width * 0.5f;
    sprite.spec.transform.m[0][0] = mTurnProgress;
    sprite.spec.transform.m[2][0] = shown == kLeftHalf ? mLeftAnchorX + shift : mRightAnchorX - shift;
}

void CNotes::Draw()
{
    TBegin2dGuard guard;
    if (mBackground)
        mBackground->Draw(IdentitySpec(), -1);
    DrawSprite(0);
    DrawSprite(1);
    DrawPage(mLeftPage, kLeftPageRect);
    DrawPage(mRightPage, kRightPageRect);
    // The turning halves come after the texts so that they cover the words beneath them.
    if (mTurning && HasTurningPages()) {
        DrawSprite(kLeftHalf);
        DrawSprite(kRightHalf);
    }
}

void CNotes::DrawSprite(size_t index) const
{
    if (index < mSprites.size())
        mSprites[index]->Draw(IdentitySpec(), -1);
}

void CNotes::DrawPage(int32_t page, const TRect& rect) const
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game || !mPageText || !game->IsNotesIndexValid(page))
        return;
    // Both pages share one text block, so the text has to be set again before each draw.
    mPageText->SetText(game->GetNotesEntry(page)->text);
    mPageText->DrawAt(rect, 1.0f, 0, 1.0f, nullptr);
}
