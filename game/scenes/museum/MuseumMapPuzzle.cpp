#include "game/scenes/museum/MuseumMapPuzzle.h"

#include <memory>

#include "core/graphics/Renderer.h"
#include "core/script/LuaTable.h"
#include "core/windows/Message.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowStyle.h"
#include "game/scenario/GameRandom.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/ParticleOverlay.h"
#include "game/scenario/SceneDrawing.h"
#include "game/shell/GameMain.h"

namespace {

const CPuzzleSceneWindow::TSetup kSetup{20003, "SkipMuzeumPuzzle", "MPuzzle", {kBackgroundLayer}};
constexpr const char* kFinishedKey = "MMPuzleIsFinished";
constexpr const char* kOpenedKey = "MuseumPuzzleOpened";
constexpr const char* kReceptionFinishedKey = "MuseumBackReceptionFinished";
constexpr const char* kSkipButton = "SkipMPuzzle";
constexpr const char* kSkipBar = "SkipMDisabled";
constexpr const char* kFinishCommand = "museummappuzzledlg";
constexpr int kValuesPerPiece = 6;
constexpr int32_t kMoveDelayTicks = 10;
constexpr float kSkipChargeStep = 0.1f;
constexpr float kFullCharge = 100.0f;
constexpr float kSelectedScale = 1.1f;
constexpr float kSlidingScale = 1.2f;
constexpr int32_t kHoverBlend = TRenderer::kBlendAdditiveAlpha;

}  // namespace

TWindow* CMuseumMapPuzzle::Create() { return new CMuseumMapPuzzle; }

TClassId CMuseumMapPuzzle::ClassId() { return ClassIdOf(&CMuseumMapPuzzle::Create); }

// The plan keeps no state of its own, so its scene may stay with the game.
CMuseumMapPuzzle::CMuseumMapPuzzle() : CPuzzleSceneWindow(kSetup) { mKeepsScenario = true; }

CMuseumMapPuzzle::~CMuseumMapPuzzle()
{
    if (CGameScenario* scenario = LiveScenario())
        scenario->StopAllSounds();
}

void CMuseumMapPuzzle::InitPuzzle(TWindowStyle& style)
{
    ReadPieces(style);
    BuildPieces();
    mFinished = ReadKey(kFinishedKey) != "0";
    mSkipCharge = mFinished ? kFullCharge : 0.0f;
    mSkipCharging = mFinished;
    mMoveDelay = 0;
    if (!mFinished)
        mGrid.Shuffle(&GameRandomUnit);
}

void CMuseumMapPuzzle::ReadPieces(const TWindowStyle& style)
{
    mRecords.clear();
    mTextures.clear();
    mNet = nullptr;
    std::unique_ptr<TLuaTable> table{style.GetTable("PuzzleItems")};
    const int count = table ? table->GetCount() : 0;
    for (int k = 1; k <= count; k += kValuesPerPiece) {
        const TTexturePtr texture = TTexture::Get(TString("images/sprites/") + table->GetStringAt(k + 5, ""), 0);
        mRecords.push_back({int32_t(table->GetNumberAt(k + 1, 0)), int32_t(table->GetNumberAt(k + 2, 0)),
                            int32_t(table->GetNumberAt(k + 3, 0)), int32_t(table->GetNumberAt(k + 4, 0)),
                            texture != nullptr});
        mTextures.push_back(texture);
    }
    const TString net = style.GetString("PuzzleNet", "");
    const TTexturePtr netTexture = net.Length() > 0 ? TTexture::Get(net, 0) : nullptr;
    if (netTexture && !mRecords.empty()) {
        mNet = TSprite::Create(0, netTexture);
        // The net lies with its top-left corner on the first piece's.
        mNet->spec = TDrawSpec(TVec2(float(mRecords[0].x) + float(netTexture->GetWidth()) * 0.5f,
                                     float(mRecords[0].y) + float(netTexture->GetHeight()) * 0.5f),
                               1.0f, 1.0f, 0);
    }
}

void CMuseumMapPuzzle::BuildPieces()
{
    mFirst = mHovered = nullptr;
    mMoveDelay = 0;
    mLooks.clear();
    mGrid.Build(mRecords);
    for (size_t i = 0; i < mGrid.Pieces().size(); ++i)
        if (mTextures[i])
            Look(mGrid.Pieces()[i].get()).sprite = TSprite::Create(0, mTextures[i]);
    // The item list has nothing to name here.
    if (CGameMain* game = CGameMain::GetInstance())
        game->SetMiniGameMode(true);
}

TSpritePtr CMuseumMapPuzzle::PieceSprite(const CGridPiece* piece) const
{
    const auto look = mLooks.find(piece);
    return look == mLooks.end() ? nullptr : look->second.sprite;
}

CGridPiece* CMuseumMapPuzzle::FindPieceAt(const TPoint& point) const
{
    for (const auto& row : mGrid.Rows()) {
        for (CGridPiece* piece : row) {
            const auto look = mLooks.find(piece);
            if (look == mLooks.end() || !look->second.sprite)
                continue;
            const TTexturePtr texture = look->second.sprite->GetTexture();
            look->second.sprite->spec = TDrawSpec(TVec2(float(piece->drawnX) + float(texture->GetWidth()) * 0.5f,
                                                        float(piece->drawnY) + float(texture->GetHeight()) * 0.5f),
                                                  1.0f, look->second.scale, 0);
            if (look->second.sprite->HitTest(point, IdentitySpec(), 128, -1))
                return piece;
        }
    }
    return nullptr;
}

void CMuseumMapPuzzle::PlaySound(const char* name)
{
    if (mScenario)
        mScenario->PlaySound(name, false);
}

void CMuseumMapPuzzle::Sparkle(const CGridPiece& piece) const
{
    IParticleOverlay* overlay = IParticleOverlay::GetInstance();
    const TSpritePtr sprite = PieceSprite(&piece);
    if (!overlay || !sprite)
        return;
    const TTexturePtr texture = sprite->GetTexture();
    overlay->SetFxPoint(piece.drawnX + texture->GetWidth() / 2, piece.drawnY + texture->GetHeight() / 2);
    // The overlay draws the sparkle over the board: this window keeps no
    // effects of its own to draw.
    overlay->ResetFx("PuzzleParticle", false, false);
}

bool CMuseumMapPuzzle::OnMouseMove(const TPoint& point)
{
    CPuzzleSceneWindow::OnMouseMove(point);
    if (mGrid.IsSliding() || !mScenario || mFinished)
        return true;
    mScenario->mMousePos = point;
    CGridPiece* piece = FindPieceAt(point);
    if (piece && mFirst && (piece == mFirst || !SlideGrid::AreNeighbours(*mFirst, *piece)))
        piece = nullptr;
    SetHovered(piece);
    return true;
}

void CMuseumMapPuzzle::SetHovered(CGridPiece* piece)
{
    if (mHovered && mHovered != mFirst)
        Look(mHovered).blendMode = TRenderer::kBlendNormal;
    mHovered = piece;
    if (piece)
        Look(piece).blendMode = kHoverBlend;
}

bool CMuseumMapPuzzle::OnMouseUp(const TPoint& point)
{
    if (mGrid.IsSliding())
        return true;
    CGridPiece* piece = mFinished ? nullptr : FindPieceAt(point);
    if (!piece) {
        // A click beside the pieces lets the selection go, and its look.
        SetHovered(nullptr);
        if (mFirst)
            Look(mFirst) = {Look(mFirst).sprite};
        mFirst = nullptr;
        return true;
    }
    mSkipCharging = true;
    if (!mFirst)
        Select(piece);
    else
        ChooseSecond(piece);
    return true;
}

void CMuseumMapPuzzle::Select(CGridPiece* piece)
{
    mFirst = piece;
    Look(piece).scale = kSelectedScale;
    PlaySound("puzzleSelect");
    Sparkle(*piece);
}

void CMuseumMapPuzzle::ChooseSecond(CGridPiece* piece)
{
    if (piece == mFirst) {
        Look(piece) = {Look(piece).sprite};
        Sparkle(*piece);
        PlaySound("puzzmovefinished");
    } else if (!SlideGrid::AreNeighbours(*mFirst, *piece)) {
        PlaySound("puzzleWrongSelect");
        return;
    } else {
        PlaySound("puzzleSelect");
        Look(piece).scale = kSelectedScale;
        Sparkle(*piece);
        mGrid.SwapPieces(mFirst, piece, false);
        mMoveDelay = kMoveDelayTicks;
    }
    mFirst = mHovered = nullptr;
}

void CMuseumMapPuzzle::UpdateSkipButton()
{
    TWindow* button = FindChild(kSkipButton);
    TWindow* bar = FindChild(kSkipBar);
    if (!button || !bar)
        return;
    const TRect rect = button->GetLocalRect();
    if (!mSkipCharging) {
        mSkipCharge = 0.0f;
        bar->SetSize(0, rect.bottom);
        SetShown(button, false);
    } else if (mSkipCharge < kFullCharge) {
        bar->SetSize(int32_t(float(rect.right - rect.left) * mSkipCharge / kFullCharge), rect.bottom);
        mSkipCharge += kSkipChargeStep;
    } else {
        SetShown(button, true);
        SetShown(bar, false);
    }
}

CSceneWindow::EStep CMuseumMapPuzzle::StepPuzzle()
{
    if (ReadKey(kOpenedKey) == "0") {
        const CScenarioLabel* label = mScenario->FindLabel(kOpenedKey);
        if (label && label->textValue.Length() > 0) {
            ShowLabelDialog(kOpenedKey);
            WriteKey(kOpenedKey, 1);
        }
    }
    // A piece that arrived home on the last tick may have completed the plan.
    if (mGrid.TakeArrivedHome() && mGrid.IsSolved() && !mFinished)
        Finish();
    StepMoves();
    return EStep::kStay;
}

void CMuseumMapPuzzle::StepMoves()
{
    if (mMoveDelay > 0) {
        if (--mMoveDelay == 0)
            PlaySound("puzzleOnMove");
        return;
    }
    CGridPiece* arrived = mGrid.Step();
    for (CGridPiece* piece : mGrid.Moving())
        Look(piece).scale = kSlidingScale;
    if (!arrived)
        return;
    Look(arrived) = {Look(arrived).sprite};
    Sparkle(*arrived);
    PlaySound("puzzmovefinished");
}

void CMuseumMapPuzzle::Finish()
{
    mFinished = true;
    WriteKey(kFinishedKey, 1);
    const char* label = ReadKey(kReceptionFinishedKey) == "1" ? "comicswindow_end_main_scene" : "comicswindow";
    if (mScenario->FindLabel(label)) {
        ShowLabelDialog(label);
        return;
    }
    // Without its words the plan leaves the way on to the screen's script.
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->PostMessage(new TMessage(kCloseWindow, kFinishCommand, nullptr));
}

void CMuseumMapPuzzle::SkipGame()
{
    BuildPieces();
    mGrid.NoteArrivedHome();
}

void CMuseumMapPuzzle::DrawPiece(const CGridPiece& piece, bool withShadow)
{
    TPieceLook& look = Look(&piece);
    if (!look.sprite)
        return;
    const TTexturePtr texture = look.sprite->GetTexture();
    const TVec2 centre(float(piece.drawnX) + float(texture->GetWidth()) * 0.5f,
                       float(piece.drawnY) + float(texture->GetHeight()) * 0.5f);
    TDrawSpec& spec = look.sprite->spec;
    if (withShadow) {
        spec = TDrawSpec(centre + TVec2(-2.0f, 2.0f), 0.2f, look.scale, 0);
        spec.blendMode = TRenderer::kBlendMultiplicative;
        look.sprite->Draw(IdentitySpec(), -1);
    }
    spec = TDrawSpec(centre, 1.0f, look.scale, 0);
    spec.blendMode = withShadow ? TRenderer::kBlendNormal : look.blendMode;
    look.sprite->Draw(IdentitySpec(), -1);
}

void CMuseumMapPuzzle::DrawContent()
{
    CPuzzleSceneWindow::DrawContent();
    for (const auto& row : mGrid.Rows())
        for (const CGridPiece* piece : row)
            if (!piece->moving && piece != mFirst && piece != mHovered)
                DrawPiece(*piece, false);
    if (mNet)
        mNet->Draw(IdentitySpec(), -1);
    for (const CGridPiece* piece : mGrid.Moving())
        DrawPiece(*piece, true);
    if (mHovered && mHovered != mFirst)
        DrawPiece(*mHovered, false);
    if (mFirst)
        DrawPiece(*mFirst, true);
}
