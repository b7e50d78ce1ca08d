/*
 * Shows a torn letter on screen and turns pointer events into calls on a TTornLetterBoard, which
 * holds the state of the scraps while the window holds their pictures. InitPuzzle pairs two style
 * lists by index, then lays the board whole or from what was kept. Moves and releases go to the
 * board, and its answer picks the sound. StepPuzzle ticks the fades and, once the letter is whole,
 * sets the finished key and opens the closing words. DrawContent reads the board afresh on each
 * call.
 */
#include "game/scenes/house/ProfPuzzleWindow.h"

#include <memory>

#include "core/base/Log.h"
#include "core/graphics/Renderer.h"
#include "core/graphics/Texture.h"
#include "core/runtime/GameState.h"
#include "core/script/LuaTable.h"
#include "core/script/ScriptValues.h"
#include "core/windows/WindowStyle.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "game/scenes/SceneText.h"

namespace {

const CPuzzleSceneWindow::TSetup kSetup{.screenId = ScreenId(EScreen::ProfPuzzle),
                                        .skipFunction = "SkipProfPuzzle",
                                        .skipWord = "ProfPuzzle",
                                        .layers = {kBackgroundLayer},
                                        .solvedKey = ProgressKey::ProfPuzzleFinished,
                                        .taskLine = "profpuzzle_task"};
constexpr int kValuesPerEntry = 5;
// Shared by BoardTexts, which keeps the scraps, and InitPuzzle, which restores them: both must
// name the same keys, or a kept letter is not found again.
const CPuzzleSceneWindow::TBoardKeys kBoardKeys{ProgressKey::Prof_puzzle_save, ProgressKey::Prof_puzzle_scraps};

// The words of the letter made whole, which lead back to the house.
TString FinishText()
{
    return TString::Format("DisplayDialog{'scripts/general_text_box.lua',body='hlp_profpuzzle_ok', "
                           "nextScenarioId=%d,closabledialogname='ProfpuzzleDlg'};",
                           ScreenId(EScreen::ProfHause));
}

TDrawSpec SpecAt(const TVec2& at, float alpha, int32_t blendMode)
{
    TDrawSpec spec(at, alpha, 1.0f, 0);
    spec.blendMode = blendMode;
    return spec;
}

// Only converts: the point keeps its coordinates, whether it is a scrap's centre or the pointer.
TVec2 Centre(const TPoint& point) { return TVec2(float(point.x), float(point.y)); }

void DrawSprite(const TSpritePtr& sprite, const TDrawSpec& spec)
{
    // The spec is replaced before each draw, so one sprite can serve twice in a frame: a placed
    // scrap is drawn in two blend modes, and a tray picture may double as its own highlight. The
    // sprite must not be null.
    sprite->spec = spec;
    sprite->Draw(IdentitySpec(), -1);
}

}  // namespace

TWindow* CProfPuzzleWindow::Create() { return new CProfPuzzleWindow; }

TClassId CProfPuzzleWindow::ClassId() { return ClassIdOf(&CProfPuzzleWindow::Create); }

CProfPuzzleWindow::CProfPuzzleWindow() : CPuzzleSceneWindow(kSetup) {}

CProfPuzzleWindow::~CProfPuzzleWindow()
{
    if (!HasGameState())
        return;
    // An unfinished letter keeps its scene and its scraps laid for the next
    // visit, a close of the game included.
    mKeepsScenario = !IsKeySet(ProgressKey::ProfPuzzleFinished);
    // Done here and not left to the base destructor: by then mBoard is gone, and a virtual call no
    // longer reaches this class's BoardTexts.
    KeepBoard();
}

TBoardTexts CProfPuzzleWindow::BoardTexts() const
{
    // The text names the placed scraps alone, so a scrap still in hand when the window closes is
    // back on the tray at the next visit.
    return BoardKeptUntilFinished(kBoardKeys, IsKeySet(ProgressKey::ProfPuzzleFinished), mBoard.KeptText());
}

CProfPuzzleWindow::TEntries CProfPuzzleWindow::ReadEntries(const TWindowStyle& style, const char* key,
                                                           bool withHighlight)
{
    TEntries entries;
    std::unique_ptr<TLuaTable> list{style.GetTable(key)};
    // Without the list every entry stays without a picture, and InitPuzzle then leaves out every
    // scrap.
    if (!list)
        return entries;
    // Entries past the sixth have no scrap to fill.
    for (int k = 1, j = 0; k <= list->GetCount() && j < TTornLetterBoard::kScraps; k += kValuesPerEntry, ++j) {
        // The list counts from 1, so entry j starts at 1 + 5 * j: the third scrap (j = 2) has its
        // name at 11 and its rectangle at 12 to 15.
        const TString name = list->GetStringAt(k, "");
        const TTexturePtr picture = TTexture::Get(name, 0);
        // The loop still moves j on, so a missing picture leaves a gap and the later entries keep
        // their index. Closing the gap would pair tray scraps with the wrong places.
        if (!picture)
            continue;
        TEntry& entry = entries[size_t(j)];
        const int32_t left = ScriptNumberToInt(list->GetNumberAt(k + 1, 0));
        const int32_t top = ScriptNumberToInt(list->GetNumberAt(k + 2, 0));
        // The list gives width and height, the rectangle wants edges: left 100 and width 50 make
        // right 150.
        entry.rect = TRect(left, top, left + ScriptNumberToInt(list->GetNumberAt(k + 3, 0)),
                           top + ScriptNumberToInt(list->GetNumberAt(k + 4, 0)));
        entry.picture = TSprite::Create(0, picture);
        if (!withHighlight)
            continue;
        // Without its highlight the scrap shows its own picture under the
        // pointer.
        const TTexturePtr highlight = TTexture::Get(name + "_1", 0);
        entry.highlight = highlight ? TSprite::Create(0, highlight) : entry.picture;
    }
    return entries;
}

void CProfPuzzleWindow::InitPuzzle(TWindowStyle& style)
{
    // The order matters: a fresh board first, then SetScrap for each scrap, and only then the
    // laying. LayWhole passes over scraps not yet set, and RestoreKept refuses a text that names
    // one.
    mBoard = TTornLetterBoard();
    const TEntries trays = ReadEntries(style, "fecniSprites", true);
    const TEntries places = ReadEntries(style, "LevelSprites", false);
    for (int32_t i = 0; i < TTornLetterBoard::kScraps; ++i) {
        const TEntry& tray = trays[size_t(i)];
        const TEntry& place = places[size_t(i)];
        mPictures[size_t(i)] = {tray.picture, tray.highlight, place.picture};
        // A scrap needs both pictures. One left unset is not present on the board, so DrawContent
        // never reaches its null sprites.
        if (!tray.picture || !place.picture) {
            TraceLog("The torn letter has no scrap %d: its tray or letter picture is missing", i + 1);
            continue;
        }
        mBoard.SetScrap(i, tray.rect, place.rect);
    }
    // Pieced before (the game was left while the letter's words showed):
    // whole at once, so that its words, the one way back, come again.
    if (IsKeySet(ProgressKey::ProfPuzzleFinished))
        mBoard.LayWhole();
    else
        RestoreBoard(kBoardKeys, [this](const TString& text) { return mBoard.RestoreKept(text); });
}

void CProfPuzzleWindow::PlaySound(const char* name)
{
    // Without a scenario the puzzle plays on in silence.
    if (mScenario)
        mScenario->PlaySound(name, false);
}

bool CProfPuzzleWindow::OnMouseMove(const TPoint& point)
{
    CPuzzleSceneWindow::OnMouseMove(point);
    // Needed for picking as well as for the highlight: Release takes the scrap that the last Move
    // found under the pointer, not the one under its own point.
    mBoard.Move(Centre(point));
    return true;
}

bool CProfPuzzleWindow::OnMouseUp(const TPoint& point)
{
    switch (mBoard.Release(Centre(point))) {
    case TTornLetterBoard::ERelease::kPicked:
        PlaySound("Select");
        break;
    case TTornLetterBoard::ERelease::kBackToTray:
        // A drop that misses counts as a try too; a pick alone does not arm the skip.
        ArmSkip();
        PlaySound("OnPlace1");
        break;
    case TTornLetterBoard::ERelease::kPlaced:
        ArmSkip();
        PlaySound("OnPlace2");
        break;
    case TTornLetterBoard::ERelease::kNothing:
        break;
    }
    return true;
}

// Only places the scraps: those not yet shown then fade in through the board's ticks, and
// StepPuzzle ends the puzzle as it does after a last drop.
void CProfPuzzleWindow::SkipGame() { mBoard.PlaceAll(); }

CSceneWindow::EStep CProfPuzzleWindow::StepPuzzle()
{
    const TTornLetterBoard::TTick tick = mBoard.Tick();
    // One sound for each scrap that starts to fade on this tick: a skip with four scraps still to
    // lay plays it four times at once.
    for (int32_t i = 0; i < tick.begun; ++i)
        PlaySound("OnOk");
    // Not yet true on the tick that ends the last fade, so the words come one tick after the
    // letter is fully shown.
    if (!tick.whole)
        return EStep::kStay;
    // Offered every tick until the text box, over the puzzle, stops its
    // ticks; closing it leads to the house.
    if (TGameState* state = TGameState::GetInstance())
        state->SetStateInt(ProgressKey::ProfPuzzleFinished, 1);
    RunSceneText(FinishText());
    return EStep::kStay;
}

void CProfPuzzleWindow::DrawContent()
{
    CPuzzleSceneWindow::DrawContent();
    for (int32_t i = 0; i < TTornLetterBoard::kScraps; ++i) {
        const TTornLetterBoard::TScrap& scrap = mBoard.Scrap(i);
        if (!scrap.present)
            continue;
        const TScrapPictures& pictures = mPictures[size_t(i)];
        // A taken scrap leaves its tray spot empty. The board follows the pointer while a scrap is
        // carried too, so the scraps still on the tray go on lighting up.
        if (!scrap.taken)
            DrawSprite(i == mBoard.Hovered() ? pictures.highlight : pictures.tray,
                       SpecAt(Centre(scrap.trayCentre), 1.0f, TRenderer::kBlendNormal));
        if (scrap.placed) {
            // A light pass under the scrap brightens it while it fades in.
            DrawSprite(pictures.scrap, SpecAt(scrap.at, scrap.fade, TRenderer::kBlendAdditiveAlpha));
            DrawSprite(pictures.scrap, SpecAt(scrap.at, scrap.fade, TRenderer::kBlendNormal));
        }
    }
    // The carried scrap over everything else.
    if (mBoard.Carried() >= 0) {
        // Taken but not placed, the scrap in hand was skipped by both cases above. It shows its
        // letter picture, not the tray's, at the pointer.
        const TTornLetterBoard::TScrap& carried = mBoard.Scrap(mBoard.Carried());
        DrawSprite(mPictures[size_t(mBoard.Carried())].scrap, SpecAt(carried.at, 1.0f, TRenderer::kBlendNormal));
    }
}
