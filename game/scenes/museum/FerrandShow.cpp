#include "game/scenes/museum/FerrandShow.h"

#include <span>
#include <vector>

#include "core/anim/AnimationHost.h"
#include "core/graphics/Renderer.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "game/scenes/SceneText.h"
#include "game/scenes/WordList.h"
#include "game/scenes/museum/FerrandArm.h"
#include "game/scenes/museum/MuseumRooms.h"
#include "game/scenes/museum/PutAwayFinds.h"
#include "game/shell/GameMain.h"
#include "game/shell/LabelText.h"
#include "game/shell/ScreenSwapText.h"

namespace {

const TLocationSetup kSetup{.screenId = ScreenId(EScreen::FerrandShow),
                            .introEffect = "PowderLeftParticle",
                            .introPoint = TPoint(190, 265),
                            .ambientSounds = false,
                            .showsMapButton = true,
                            .consumesPress = false,
                            .tickPeriodMs = 24};
constexpr const char* kAmbientLoop = "park";
// The opening words' variable has its key's name.
constexpr const char* kOpeningWords = ProgressKey::FerrandOpened;
constexpr const char* kNothingMoreWords = "FerrandAllItemCollected_noQuest";
constexpr const char* kNothingMoreButTheStoneWords = "FerrandAllItemCollected_noQuestStone";
constexpr const char* kNothingMoreAnywhereWords = "FerrandAllItemCollected_noQuestIxtlacoyaDone";
constexpr const char* kCaseWantsToolsWords = "FerrandCaseWantsTools";
constexpr const char* kCaseShutWords = "FerrandCaseShut";
constexpr const char* kArmUnlockedWords = "FerrandArmUnlocked";
constexpr const char* kCaseReadyWords = "FerrandCaseReady";
constexpr const char* kArmFreedWords = "FerrandArmFreed";
// The arm's suction cup and glass cutter, found here as ordinary items
// once brought back, the cup first; the labels that name them in a
// sentence.
const std::span<const char* const> kTools = FerrandsTools().items;
constexpr const char* kToolNames[] = {"sc10004_tool_tapadokorong", "sc10004_tool_uvegvago"};
constexpr int32_t kToolState = 3;
// The glow place lies under this point.
const TPoint kGlowPoint(720, 322);
constexpr float kGlowStep = 0.01f;
// The base sprite and the glows after it in the table's "sprites".
constexpr size_t kOwnSprites = 1 + CFerrandShow::kGlowCount;

bool DrawRising()
{
    IAnimationHost* host = IAnimationHost::GetInstance();
    return host && host->Rand() >= 0x80000000u;
}

}  // namespace

TWindow* CFerrandShow::Create() { return new CFerrandShow; }

TClassId CFerrandShow::ClassId() { return ClassIdOf(&CFerrandShow::Create); }

CFerrandShow::CFerrandShow()
    : CLocationSceneWindow(kSetup), mGlows{{{0.0f, DrawRising()}, {1.0f, DrawRising()}, {0.5f, DrawRising()}}}
{
    mLayerOrder = {.animationsUnderItems = true, .passPastLastPicture = true};
}

CFerrandShow::~CFerrandShow() { StopScene(); }

void CFerrandShow::RestoreProgress()
{
    mDialogsDone = IsKeySet(ProgressKey::FerrandLastDialog);
    if (!mScenario)
        return;
    mScenario->PlaySound(kAmbientLoop, true);
    // The showcase draws its own sprites, each once, in its own way.
    for (size_t i = 0; i < kOwnSprites && i < mScenario->mLayeredSprites.size(); ++i)
        if (const TSpritePtr& sprite = mScenario->mLayeredSprites[i].sprite; sprite && mScenario->mSpriteRoot)
            mScenario->mSpriteRoot->RemoveChild(sprite);
}

CSceneWindow::EStep CFerrandShow::StepProgress()
{
    if (HasGameState()) {
        StepDialogs();
        UpdateGlow();
    }
    StepGlows();
    return EStep::kStay;
}

void CFerrandShow::StepDialogs()
{
    ShowWordsUntilRead(ProgressKey::FerrandOpened, kOpeningWords);
    if (mDialogsDone)
        return;
    if (!IsKeySet(ProgressKey::FerrandAllItemCollected)) {
        const bool armWordsDue = ArmWayOpen() && !IsKeySet(ProgressKey::FerrandSecondDlg);
        // Words that brought the arm's tools into the hunt and were closed
        // over unread come back before the tools can be found, as they first
        // showed: not once they are found, when they would send the player
        // to find them still.
        if (armWordsDue && ToolsWaitInTheScene()) {
            UnlockTheArm();
            return;
        }
        if (RemainingItems() > 0 || IsFlightRunning())
            return;
        if (armWordsDue) {
            UnlockTheArm();
            return;
        }
        // The whole list found, the arm's tools with it when the arm can be
        // reached: the player stays for the case, or is sent on.
        mDialogsDone = true;
        ShowWordsUntilRead(ProgressKey::FerrandAllItemCollected, ArmWayOpen() ? kCaseReadyWords : NothingMoreWords());
        return;
    }
    // The hunt ended on an earlier visit.
    if (ReadFlag(ProgressKey::FerrandArmFinished)) {
        mDialogsDone = true;
        ShowLabelDialog(kArmFreedWords);
    } else if (!IsKeySet(ProgressKey::EnableFerrandArm)) {
        mDialogsDone = true;
        ShowLabelDialog(NothingMoreWords());
    } else if (!IsKeySet(ProgressKey::FerrandSecondDlg)) {
        UnlockTheArm();
    }
}

const char* CFerrandShow::NothingMoreWords()
{
    // Those words send the player on to the Ixtlacoya room, which is no way
    // on once it has nothing more to show; while its calendar stone is
    // still to play, that is the way on there, and they name it.
    const TMuseumRoom* ixtlacoya = FindMuseumRoom(ScreenId(EScreen::IxtlacoyaShow));
    if (ixtlacoya && IsMuseumRoomDone(*ixtlacoya))
        return kNothingMoreAnywhereWords;
    return ReadFlag(ProgressKey::Ixtlacoya_minigame_finish) ? kNothingMoreWords : kNothingMoreButTheStoneWords;
}

bool CFerrandShow::ArmWayOpen()
{
    return ReadFlag(ProgressKey::EnableFerrandArm) && !IsKeySet(ProgressKey::FerrandArmFinished);
}

void CFerrandShow::UnlockTheArm()
{
    ShowWordsUntilRead(ProgressKey::FerrandSecondDlg, kArmUnlockedWords);
    // Whenever the arm was enabled, before the hunt's end or after it, the
    // tools come to be found here: without them the arm cannot be opened.
    for (const char* tool : kTools)
        BringBackPutAwayItem(tool, kToolState);
    mScenario->RefreshItemListPage();
    mScenario->ProcessClick();
}

bool CFerrandShow::CaseOpens() { return ArmWayOpen() && ReadFlag(ProgressKey::FerrandSecondDlg) && ToolsAtHand(); }

void CFerrandShow::UpdateGlow()
{
    if (CUseablePlace* glow = mScenario->HitTestNamedPlace(kGlowPoint.x, kGlowPoint.y, "glow"))
        glow->glowing = CaseOpens();
}

void CFerrandShow::StepGlows()
{
    for (TGlow& glow : mGlows) {
        if (glow.rising && glow.level < 1.0f) {
            glow.level += kGlowStep;
        } else if (glow.rising) {
            glow.level = 1.0f;
            glow.rising = false;
        } else if (glow.level > 0.0f) {
            glow.level -= kGlowStep;
        } else {
            glow.level = 0.0f;
            glow.rising = true;
        }
    }
}

bool CFerrandShow::OnMouseUp(const TPoint& point)
{
    if (!mScenario)
        return true;
    const CGameItem* picked = mScenario->PickItemAt(point.x, point.y, nullptr);
    mScenario->ProcessClick();
    const CUseablePlace* place = picked ? nullptr : mScenario->HitTestPlaces(point.x, point.y);
    // The places' test puts out a glow away from the point: it stays lit.
    UpdateGlow();
    if (!place || place->action != "open")
        return true;
    // The case is a way only once the arm was announced and until it is
    // freed. Before the library's diary shows the way to the arm, the case
    // says it waits for word of it.
    if (!ArmWayOpen() || !ReadFlag(ProgressKey::FerrandSecondDlg)) {
        if (!ReadFlag(ProgressKey::EnableFerrandArm) && !IsKeySet(ProgressKey::FerrandArmFinished))
            ShowLabelDialog(kCaseShutWords);
        return true;
    }
    // Without both tools the case cannot be opened: the words name those
    // still to find.
    if (!ToolsAtHand()) {
        AnswerWithWords(kCaseWantsToolsWords, ToolsToFind());
        return true;
    }
    ShowSystemCursor();
    RunSceneText(SwapToModalText(place->target, '"') + ";");
    return true;
}

bool CFerrandShow::ToolsAtHand()
{
    if (CFerrandArm::IsGlassOpen())
        return true;
    CGameMain* game = CGameMain::GetInstance();
    if (!game)
        return true;
    const bool cup = game->FindInventoryItem(kTools[0]) || ReadFlag(ProgressKey::GlassSuckerPut);
    return cup && game->FindInventoryItem(kTools[1]);
}

bool CFerrandShow::ToolsWaitInTheScene() const
{
    return std::any_of(kTools.begin(), kTools.end(), [this](const char* tool) {
        const CGameItem* item = mScenario ? mScenario->FindItem(tool, -1) : nullptr;
        return item && !item->notListed && !item->picked;
    });
}

TString CFerrandShow::ToolsToFind()
{
    CGameMain* game = CGameMain::GetInstance();
    std::vector<TString> names;
    for (size_t tool = 0; tool < kTools.size(); ++tool) {
        const bool cupOnThePane = tool == 0 && ReadFlag(ProgressKey::GlassSuckerPut);
        if (!cupOnThePane && !(game && game->FindInventoryItem(kTools[tool])))
            names.push_back(LabelText(kToolNames[tool]));
    }
    return ListInWords(names);
}

bool CFerrandShow::OnAHiddenDecoration(TSprite& glint) const
{
    TRect own;
    glint.GetBoundingRect(own, IdentitySpec(), 0);
    const TPoint centre((own.left + own.right) / 2, (own.top + own.bottom) / 2);
    for (const CGameScenario::TStateSprite& shown : mScenario->mStateSprites) {
        TRect under;
        if (!shown.sprite || shown.sprite->IsVisible())
            continue;
        shown.sprite->GetBoundingRect(under, IdentitySpec(), 0);
        if (under.Contains(centre))
            return true;
    }
    return false;
}

void CFerrandShow::DrawContent()
{
    CLocationSceneWindow::DrawContent();
    if (!mScenario)
        return;
    const std::vector<ScenarioSpriteEntry>& sprites = mScenario->mLayeredSprites;
    for (size_t i = 0; i < kOwnSprites && i < sprites.size(); ++i) {
        TSprite* sprite = sprites[i].sprite.get();
        if (!sprite || (i > 0 && OnAHiddenDecoration(*sprite)))
            continue;
        sprite->spec.blendMode = i == 0 ? TRenderer::kBlendAdditiveAlpha : TRenderer::kBlendNormal;
        if (i > 0)
            sprite->spec.alpha = mGlows[i - 1].level;
        sprite->Draw(IdentitySpec(), -1);
    }
}
