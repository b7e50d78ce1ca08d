/*
 * Runs a sliding-tile board whose state lives in mGrid, while the scenario's special sprites
 * supply the pictures and the homes. InitPuzzle hands those homes to the grid, shuffles it and
 * then lets a saved board take the shuffle's place. The script's moves and the skip only change
 * the grid; StepPuzzle ticks it and turns what the tick reports into sounds, glows and the leaving
 * of the screen. Drawing reads the cells' positions from the grid and borrows each sprite for the
 * moment of its draw.
 */
#include "game/scenes/temple/FireTempleOltarMini.h"

#include <array>

#include "core/anim/AnimationHost.h"
#include "core/base/Log.h"
#include "core/graphics/Renderer.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "game/scenes/SceneText.h"
#include "game/scenes/temple/TemplePuzzleSetup.h"
#include "game/shell/ScreenSwapText.h"

namespace {

using EMove = TileGrid::EMove;

constexpr int32_t kScreenId = ScreenId(EScreen::FireTempleOltarMini);
// The fire temple's altar, to which the solved small altar swaps back.
constexpr int32_t kAltarScreen = ScreenId(EScreen::FireTempleOltar);
constexpr const char* kMoveSound = "Move";
// The glow of tile k is "e0" + (k + 1), copies of the first.
constexpr const char* kGlows[TileGrid::kCells] = {"e01", "e02", "e03", "e04", "e05", "e06", "e07", "e08", "e09"};

// The glows stand on a grid of their own, whatever the tiles' homes.
constexpr int32_t kGlowLeft = 140;
constexpr int32_t kGlowTop = 85;
// Column 2 glows at x = 140 + 2 * 218 = 576, row 2 at y = 85 + 2 * 136 = 357.
constexpr int32_t kGlowColumnStep = 218;
constexpr int32_t kGlowRowStep = 136;

// Without an animation host each draw is 0, so the shuffle can still run.
uint32_t PlatformDraw()
{
    IAnimationHost* host = IAnimationHost::GetInstance();
    return host ? host->Rand() : 0u;
}

// The third row of the transform holds the translation; DrawTileAt writes the same three elements.
TVec3 Translation(const TDrawSpec& spec)
{
    return TVec3(spec.transform.m[2][0], spec.transform.m[2][1], spec.transform.m[2][2]);
}

}  // namespace

TWindow* CFireTempleOltarMini::Create() { return new CFireTempleOltarMini; }

TClassId CFireTempleOltarMini::ClassId() { return ClassIdOf(&CFireTempleOltarMini::Create); }

CFireTempleOltarMini::CFireTempleOltarMini()
    : CPuzzleSceneWindow(MovingPiecesAltarSetup(kScreenId, ProgressKey::FireTempleMiniFinished, "sc20024_task"))
{
    BindMoveFunctions();
}

// The board is kept here because in a base destructor a virtual call would no longer reach this
// class's BoardTexts.
CFireTempleOltarMini::~CFireTempleOltarMini() { KeepBoard(); }

TSprite* CFireTempleOltarMini::TileSprite(int32_t tile) const
{
    if (!mScenario || tile < 0 || size_t(tile) >= mScenario->mSpecialSprites.size())
        return nullptr;
    return mScenario->mSpecialSprites[size_t(tile)]->sprite.get();
}

void CFireTempleOltarMini::InitPuzzle(TWindowStyle&)
{
    // Zeroed first, so a tile without a picture has its home at the origin.
    std::array<TVec3, TileGrid::kCells> homes{};
    for (int32_t tile = 0; tile < TileGrid::kCells; ++tile) {
        if (const TSprite* sprite = TileSprite(tile))
            homes[size_t(tile)] = Translation(sprite->spec);
        else
            TraceLog("CFireTempleOltarMini: the scene has no picture for tile %d", tile);
    }
    // The order matters: the grid needs its homes before it is shuffled, and LoadState comes last
    // so that a saved board replaces the shuffled one.
    mGrid = TileGrid(homes);
    mGrid.Shuffle(&PlatformDraw);
    if (mScenario) {
        mScenario->StopSpecialAnim(kGlows[0], 0);
        // Starts at 1, as glow 0 is the source of the copies.
        for (int32_t tile = 1; tile < TileGrid::kCells; ++tile)
            mScenario->CloneSpecialAnim(kGlows[0], kGlows[tile]);
    }
    LoadState();
}

void CFireTempleOltarMini::LoadState()
{
    // Without the save flag, as on a first visit, the shuffled board stays and no damage is
    // logged.
    if (!mScenario || !ReadFlag(ProgressKey::Fire_temple_oltar_mini_save))
        return;
    if (!mGrid.Load(ReadKey(ProgressKey::Fire_temple_oltar_mini_items)))
        TraceLog("CFireTempleOltarMini: the saved tiles are damaged; the tiles start shuffled");
}

TBoardTexts CFireTempleOltarMini::BoardTexts() const
{
    // Without its scene the grid never had its homes: a record of it would
    // overwrite a good one.
    if (!mScenario)
        return {};
    // The flag goes with the tiles, since LoadState reads them only when it is set.
    return {{ProgressKey::Fire_temple_oltar_mini_items, mGrid.Save()}, {ProgressKey::Fire_temple_oltar_mini_save, "1"}};
}

void CFireTempleOltarMini::RequestMove(EMove move, int32_t line)
{
    // Only a move the grid accepts arms the skip; one refused while another runs does not.
    if (mGrid.Request(move, line))
        ArmSkip();
}

void CFireTempleOltarMini::Left(int32_t row) { RequestMove(EMove::kLeft, row); }

void CFireTempleOltarMini::Right(int32_t row) { RequestMove(EMove::kRight, row); }

void CFireTempleOltarMini::Up(int32_t column) { RequestMove(EMove::kUp, column); }

void CFireTempleOltarMini::Down(int32_t column) { RequestMove(EMove::kDown, column); }

void CFireTempleOltarMini::SkipGame()
{
    // Asked before Skip, which ends the running move and with it the busy state that tells of the
    // sound.
    if (mGrid.IsBusy() && mScenario)
        mScenario->StopSound(kMoveSound);
    mGrid.Skip();
}

CSceneWindow::EStep CFireTempleOltarMini::StepPuzzle()
{
    const TileGrid::TTick tick = mGrid.Tick();
    if (tick.moveSoundStarts)
        mScenario->PlaySound(kMoveSound, true);
    if (tick.moveSoundStops)
        mScenario->StopSound(kMoveSound);
    if (tick.cameToRest)
        GlowTilesAtHome();
    // Only the first glow is stopped on its last frame; the copies play on
    // as the scene plays them.
    if (mScenario->GetSpecialAnimFrameCount(kGlows[0]) == mScenario->GetSpecialAnimFrame(kGlows[0]) + 1)
        mScenario->StopSpecialAnim(kGlows[0], 0);
    // The key is tested so that the finish is written and the swap asked for once; a board solved
    // with the key already set stays on screen.
    if (tick.solved && !IsKeySet(ProgressKey::FireTempleMiniFinished)) {
        WriteKey(ProgressKey::FireTempleMiniFinished, 1);
        return LeaveScreen(SwapToScreenText(kAltarScreen));
    }
    return EStep::kStay;
}

// Runs at each rest and glows every tile then at home, including those that had been there before
// the move.
void CFireTempleOltarMini::GlowTilesAtHome()
{
    for (int32_t row = 0; row < TileGrid::kSide; ++row) {
        for (int32_t column = 0; column < TileGrid::kSide; ++column) {
            if (!mGrid.IsHome(row, column))
                continue;
            // A tile at home has its cell's number, so the cell picks the glow: row 1, column 2
            // gives 1 * 3 + 2 = 5, "e06", at (576, 221).
            const char* glow = kGlows[row * TileGrid::kSide + column];
            mScenario->SetSpecialAnimOffset(glow, kGlowLeft + kGlowColumnStep * column, kGlowTop + kGlowRowStep * row);
            mScenario->PlaySpecialAnim(glow, 0);
        }
    }
}

void CFireTempleOltarMini::DrawContent()
{
    if (mSpriteRoot)
        mSpriteRoot->Draw(IdentitySpec(), -1);
    // The two layers are drawn one by one so that the tiles can go between them.
    const TSpritePtr& background = mLayerSprites[0];
    const TSpritePtr& foreground = mLayerSprites[1];
    if (background)
        background->Draw(IdentitySpec(), -1);
    DrawTiles();
    if (foreground)
        foreground->Draw(IdentitySpec(), -1);
    if (mScenario)
        mScenario->DrawSpecialAnims(0);
}

// Measured from the sprites' own specs, which hold the homes, so the area stays the same while
// tiles slide. It is a default rectangle if no tile has a picture.
TRect CFireTempleOltarMini::GridArea() const
{
    TRect area;
    bool first = true;
    for (int32_t tile = 0; tile < TileGrid::kCells; ++tile) {
        TSprite* sprite = TileSprite(tile);
        if (!sprite)
            continue;
        TRect drawn;
        sprite->GetBoundingRect(drawn, IdentitySpec(), -1);
        // An empty rectangle would still stretch the union to its corner.
        if (drawn.right <= drawn.left || drawn.bottom <= drawn.top)
            continue;
        // The first rectangle is taken as it is, since a union with the default one would count
        // that in too.
        area = first ? drawn : TRect::Bounding(area, drawn);
        first = false;
    }
    return area;
}

void CFireTempleOltarMini::DrawTiles()
{
    // A tile slid past the grid's edge is cut there as it comes back in at
    // the other end: the recess behind the tiles never shows. (Drawn outside
    // a window's clip, as nothing draws it, the tiles are not cut.)
    TRenderer* renderer = TRenderer::GetInstance();
    // Kept in a constant so that the pop below matches the push.
    const bool clipped = renderer && !(renderer->GetClipRect() == TRect());
    if (clipped) {
        const TRect window = GetScreenRect();
        const TRect grid = GridArea();
        // The grid's area is relative to the window and is moved by the window's corner: a grid
        // left of 40 in a window at 100 clips at 140. The intersection keeps the clip from growing
        // past the one in force.
        renderer->PushClipRect(
            TRect::Intersect(renderer->GetClipRect(), TRect(window.left + grid.left, window.top + grid.top,
                                                            window.left + grid.right, window.top + grid.bottom)));
    }
    for (int32_t row = 0; row < TileGrid::kSide; ++row) {
        for (int32_t column = 0; column < TileGrid::kSide; ++column) {
            const TileGrid::TCell& cell = mGrid.Cell(row, column);
            TSprite* sprite = TileSprite(cell.tile);
            if (!sprite)
                continue;
            DrawTileAt(*sprite, cell.position);
            // A tile crossing the edge is drawn twice, the second time shifted by the wrap offset,
            // so that it leaves at one end while it enters at the other.
            if (TVec3 wrap; mGrid.WrapOffset(row, column, wrap))
                DrawTileAt(*sprite, cell.position + wrap);
        }
    }
    if (clipped)
        renderer->PopClipRect();
}

void CFireTempleOltarMini::DrawTileAt(TSprite& sprite, const TVec3& position)
{
    // The sprite's own spec holds the tile's home, which the next visit's
    // window reads: it is moved only for the draw.
    const TDrawSpec own = sprite.spec;
    sprite.spec.transform.m[2][0] = position.x;
    sprite.spec.transform.m[2][1] = position.y;
    sprite.spec.transform.m[2][2] = position.z;
    sprite.Draw(IdentitySpec(), -1);
    sprite.spec = own;
}
