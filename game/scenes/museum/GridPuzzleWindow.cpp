/*
 * Runs a swap puzzle on a grid: the style's table becomes records, the grid builds pieces from
 * them, and a saved or shuffled arrangement is laid over that. Two clicks choose a pair, the grid
 * swaps it, and each tick glides the pieces until one arrives. An arrival home makes the next tick
 * test for the whole picture, which is recorded at once and ended after a wait. Positions belong
 * to the grid's pieces; sprite, scale and blend live in looks keyed by piece pointer, so
 * rebuilding the grid must drop those looks and the picked and hovered pointers.
 */
#include "game/scenes/museum/GridPuzzleWindow.h"

#include <utility>

#include "core/graphics/Renderer.h"
#include "core/script/LuaTable.h"
#include "core/script/ScriptValues.h"
#include "core/windows/WindowStyle.h"
#include "game/scenario/GameRandom.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/ParticleOverlay.h"
#include "game/scenario/SceneDrawing.h"
#include "game/scenes/museum/GridCells.h"
#include "game/shell/GameMain.h"

namespace {

// Home row, home column, left, top and picture close each piece's values.
constexpr int kPieceFields = 5;
// Ticks a chosen pair stands still, enlarged, before it starts to glide.
constexpr int32_t kMoveDelayTicks = 10;
// The whole picture shows by itself for a while (2.4 s) before its words
// come over it: the player has made it, and wants to see it.
constexpr int32_t kWholePictureTicks = 150;
constexpr float kSelectedScale = 1.1f;
constexpr int32_t kHoverBlend = TRenderer::kBlendAdditiveAlpha;

}  // namespace

TClassId CGridPuzzleWindow::ClassId() { return ClassIdOf(&CGridPuzzleWindow::ClassId); }

CGridPuzzleWindow::CGridPuzzleWindow(const TSetup& setup, const TGridSetup& gridSetup, std::unique_ptr<SlideGrid> grid)
    : CPuzzleSceneWindow(setup), mGridSetup(gridSetup), mGrid(std::move(grid))
{}

CGridPuzzleWindow::~CGridPuzzleWindow()
{
    // The board is written here because mGrid is gone by the time the base destructors run.
    KeepBoard();
    StopScene();
}

void CGridPuzzleWindow::InitPuzzle(TWindowStyle& style)
{
    // The records must be read before the pieces are built, and the pieces must exist before an
    // arrangement can be laid on them. A finished puzzle stops after the build and is neither
    // restored nor shuffled.
    ReadPieces(style);
    BuildPieces();
    mFinished = IsKeySet(mGridSetup.finishedKey);
    SayLastWordsAgainIf(mFinished);
    if (mFinished)
        return;
    if (!RestoreArrangement())
        mGrid->Shuffle(&GameRandomUnit);
    // Left whole before its end came (the skip, then a close): it ends now.
    if (mGrid->IsSolved())
        mGrid->NoteArrivedHome();
}

bool CGridPuzzleWindow::RestoreArrangement()
{
    return RestoreBoard(mGridSetup.board, [this](const TString& text) {
        const auto cells = DecodeGridCells(text);
        // Text that cannot be decoded, or cells the grid refuses, count as no saved board, and the
        // caller shuffles instead.
        return cells && mGrid->Arrange(*cells);
    });
}

TBoardTexts CGridPuzzleWindow::BoardTexts() const
{
    // A finished board is forgotten; one without pieces gives no text, rather than an empty
    // arrangement.
    if (mFinished)
        return BoardForgotten(mGridSetup.board);
    return mGrid->Pieces().empty() ? TBoardTexts() : BoardKept(mGridSetup.board, EncodeGridCells(mGrid->Cells()));
}

void CGridPuzzleWindow::ReadPieces(const TWindowStyle& style)
{
    mRecords.clear();
    mTextures.clear();
    mNet = nullptr;
    std::unique_ptr<TLuaTable> table{style.GetTable("PuzzleItems")};
    const int count = table ? table->GetCount() : 0;
    const int step = mGridSetup.valuesPerPiece;
    for (int start = 1; start <= count; start += step) {
        // The five values used are the last of each piece's group, and table indexes start at 1.
        // With 7 values a piece, the first piece reads 3 to 7 and the second, starting at 8, reads
        // 10 to 14.
        const int k = start + step - kPieceFields;
        const TTexturePtr texture = TTexture::Get(TString("images/sprites/") + table->GetStringAt(k + 4, ""), 0);
        mRecords.push_back({ScriptNumberToInt(table->GetNumberAt(k, 0)),
                            ScriptNumberToInt(table->GetNumberAt(k + 1, 0)),
                            ScriptNumberToInt(table->GetNumberAt(k + 2, 0)),
                            ScriptNumberToInt(table->GetNumberAt(k + 3, 0)), texture != nullptr});
        // A missing texture is stored too, so that index i means the same piece in mTextures and
        // mRecords.
        mTextures.push_back(texture);
    }
    const TString net = style.GetString("PuzzleNet", "");
    const TTexturePtr netTexture = net.Length() > 0 ? TTexture::Get(net, 0) : nullptr;
    if (netTexture && !mRecords.empty()) {
        mNet = TSprite::Create(0, netTexture);
        // Sprites are placed by their centre: half the net's size is added so that its top-left
        // corner falls on the first record's left and top.
        mNet->spec = TDrawSpec(TVec2(float(mRecords[0].x) + float(netTexture->GetWidth()) * 0.5f,
                                     float(mRecords[0].y) + float(netTexture->GetHeight()) * 0.5f),
                               1.0f, 1.0f, 0);
    }
}

void CGridPuzzleWindow::BuildPieces()
{
    // These pointers and the keys of mLooks belong to the old pieces, so they go before Build
    // replaces them.
    mFirst = mHovered = nullptr;
    mMoveDelay = 0;
    mLooks.clear();
    mGrid->Build(mRecords);
    for (size_t i = 0; i < mGrid->Pieces().size(); ++i)
        if (mTextures[i])
            Look(mGrid->Pieces()[i].get()).sprite = TSprite::Create(0, mTextures[i]);
    // The item list has nothing to name here.
    if (CGameMain* game = CGameMain::GetInstance())
        game->SetMiniGameMode(true);
}

TSpritePtr CGridPuzzleWindow::PieceSprite(const CGridPiece* piece) const
{
    const auto look = mLooks.find(piece);
    return look == mLooks.end() ? nullptr : look->second.sprite;
}

CGridPiece* CGridPuzzleWindow::FindPieceAt(const TPoint& point) const
{
    for (const auto& row : mGrid->Rows()) {
        for (CGridPiece* piece : row) {
            const auto look = mLooks.find(piece);
            if (look == mLooks.end() || !look->second.sprite)
                continue;
            const TTexturePtr texture = look->second.sprite->GetTexture();
            // The test uses the sprite as it would be drawn now: a piece at left 100 and 60 wide
            // is centred on 130, and a picked one is tested at its larger scale. DrawPiece sets
            // the spec afresh, so nothing needs restoring. Where pieces overlap, the first in row
            // order is taken.
            look->second.sprite->spec = TDrawSpec(TVec2(float(piece->drawnX) + float(texture->GetWidth()) * 0.5f,
                                                        float(piece->drawnY) + float(texture->GetHeight()) * 0.5f),
                                                  1.0f, look->second.scale, 0);
            if (look->second.sprite->HitTest(point, IdentitySpec(), mGridSetup.hitThreshold, -1))
                return piece;
        }
    }
    return nullptr;
}

void CGridPuzzleWindow::PlaySound(const char* name)
{
    if (mScenario)
        mScenario->PlaySound(name, false);
}

void CGridPuzzleWindow::Sparkle(const CGridPiece& piece) const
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

bool CGridPuzzleWindow::OnMouseMove(const TPoint& point)
{
    CPuzzleSceneWindow::OnMouseMove(point);
    if (mGrid->IsSliding() || !mScenario || mFinished)
        return true;
    mScenario->mMousePos = point;
    CGridPiece* piece = FindPieceAt(point);
    SetHovered(piece && Lights(*piece) ? piece : nullptr);
    return true;
}

void CGridPuzzleWindow::SetHovered(CGridPiece* piece)
{
    // The picked piece keeps its lit blend when the pointer moves on to another.
    if (mHovered && mHovered != mFirst)
        Look(mHovered).blendMode = TRenderer::kBlendNormal;
    mHovered = piece;
    if (piece)
        Look(piece).blendMode = kHoverBlend;
}

bool CGridPuzzleWindow::OnMouseUp(const TPoint& point)
{
    if (mGrid->IsSliding())
        return true;
    CGridPiece* piece = mFinished ? nullptr : FindPieceAt(point);
    if (!piece) {
        LetGo();
        return true;
    }
    if (!TakesClick(*piece))
        return true;
    NoteMove();
    if (!mFirst)
        Select(piece);
    else
        ChooseSecond(piece);
    return true;
}

// A click beside the pieces lets the pick go, and its look.
void CGridPuzzleWindow::LetGo()
{
    SetHovered(nullptr);
    // Keeping just the sprite puts scale and blend back to their defaults.
    if (mFirst)
        Look(mFirst) = {Look(mFirst).sprite};
    mFirst = nullptr;
}

void CGridPuzzleWindow::Select(CGridPiece* piece)
{
    mFirst = piece;
    Look(piece).scale = kSelectedScale;
    PlaySound("puzzleSelect");
    Sparkle(*piece);
}

void CGridPuzzleWindow::ChooseSecond(CGridPiece* piece)
{
    // The same piece clicked twice is put down again without a swap. A pair that may not be
    // swapped returns early, so the first piece stays picked and another partner can be tried.
    if (piece == mFirst) {
        Look(piece) = {Look(piece).sprite};
        Sparkle(*piece);
        PlaySound("puzzmovefinished");
    } else if (!MaySwap(*mFirst, *piece)) {
        return;
    } else {
        PlaySound("puzzleSelect");
        Look(piece).scale = kSelectedScale;
        Sparkle(*piece);
        mGrid->SwapPieces(mFirst, piece, false);
        mMoveDelay = kMoveDelayTicks;
    }
    // From here the grid moves the pair; a pointer left set would keep DrawBoard from drawing that
    // piece once it is at rest.
    mFirst = mHovered = nullptr;
}

CSceneWindow::EStep CGridPuzzleWindow::StepPuzzle()
{
    ShowWordsUntilRead(mGridSetup.openingKey, mGridSetup.openingLabel);
    // A piece that came home on the last tick may have completed the picture.
    if (mGrid->TakeArrivedHome() && mGrid->IsSolved() && !mFinished) {
        // The key is written before the wait, so closing the window meanwhile still leaves the
        // puzzle finished. The count drops from 150 to 149 on this same tick, and Finish runs
        // once, when it reaches 0.
        mFinished = true;
        WriteKey(mGridSetup.finishedKey, 1);
        mWholePictureWait = kWholePictureTicks;
    }
    if (mWholePictureWait > 0 && --mWholePictureWait == 0)
        Finish();
    StepMoves();
    return EStep::kStay;
}

void CGridPuzzleWindow::StepMoves()
{
    // With a delay of 10, the tenth tick plays the sound and still returns, so the grid first
    // steps on the eleventh.
    if (mMoveDelay > 0) {
        if (--mMoveDelay == 0)
            PlaySound("puzzleOnMove");
        return;
    }
    CGridPiece* arrived = mGrid->Step();
    for (CGridPiece* piece : mGrid->Moving())
        Look(piece).scale = mGridSetup.movingScale;
    if (!arrived)
        return;
    // The arrived piece drops its moving scale; one that is locked in place also gets the home
    // sound, when the setup names one.
    Look(arrived) = {Look(arrived).sprite};
    Sparkle(*arrived);
    PlaySound("puzzmovefinished");
    if (arrived->inPlace && mGridSetup.homeSound)
        PlaySound(mGridSetup.homeSound);
}

void CGridPuzzleWindow::SkipGame()
{
    // Building again without a shuffle gives the whole picture. Noting an arrival then lets the
    // next StepPuzzle end the game the same way as a played one.
    BuildPieces();
    mGrid->NoteArrivedHome();
}

void CGridPuzzleWindow::DrawPiece(const CGridPiece& piece, bool withShadow)
{
    TPieceLook& look = Look(&piece);
    if (!look.sprite)
        return;
    const TTexturePtr texture = look.sprite->GetTexture();
    const TVec2 centre(float(piece.drawnX) + float(texture->GetWidth()) * 0.5f,
                       float(piece.drawnY) + float(texture->GetHeight()) * 0.5f);
    TDrawSpec& spec = look.sprite->spec;
    if (withShadow) {
        // The shadow is the same sprite drawn first, 2 pixels left and down, faint and multiplied
        // into the board. The spec is then replaced for the piece itself.
        spec = TDrawSpec(centre + TVec2(-2.0f, 2.0f), 0.2f, look.scale, 0);
        spec.blendMode = TRenderer::kBlendMultiplicative;
        look.sprite->Draw(IdentitySpec(), -1);
    }
    spec = TDrawSpec(centre, 1.0f, look.scale, 0);
    spec.blendMode = withShadow ? TRenderer::kBlendNormal : look.blendMode;
    look.sprite->Draw(IdentitySpec(), -1);
}

void CGridPuzzleWindow::DrawBoard()
{
    // Resting pieces lie under the net, moving ones over it with their shadows. The picked and
    // hovered pieces are left out of this pass.
    for (const auto& row : mGrid->Rows())
        for (const CGridPiece* piece : row)
            if (!piece->moving && piece != mFirst && piece != mHovered)
                DrawPiece(*piece, false);
    if (mNet)
        mNet->Draw(IdentitySpec(), -1);
    for (const CGridPiece* piece : mGrid->Moving())
        DrawPiece(*piece, true);
}
