#include "game/scenes/museum/MuseumBack.h"

#include "core/windows/ModalWindow.h"
#include "core/windows/widgets/Text.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/SceneText.h"
#include "game/shell/GameMain.h"
#include "game/shell/LabelText.h"
#include "game/shell/ScreenSwapText.h"
#include "game/shell/UnreadBox.h"

namespace {

// The hall offers the travel map: coming from the chapter map, the player
// would otherwise have no way on but the locked door or the menu.
const TLocationSetup kSetup{.screenId = ScreenId(EScreen::MuseumBack),
                            .introEffect = "PorLeftParticle2",
                            .introPoint = TPoint(700, 100),
                            .ambientSounds = false,
                            .showsMapButton = true,
                            .consumesPress = false,
                            .recordsScreen = false,
                            .hidesItemList = true};
constexpr const char* kDoorAnim = "ajto";
// The reception behind the opened door.
constexpr int32_t kNextScreen = ScreenId(EScreen::MuseumBackReception);
// The item that opens the door, by the scene's variable.
constexpr const char* kDoorItem = "inventory_item_name";
// The list's board, and its words once the door is unlocked.
constexpr const char* kListNote = "ListNoteText";
constexpr const char* kListNoteOpen = "sc10002_list_open";
// The reception's words of the keys left in the door's lock.
constexpr const char* kKeysLeftWords = "keys_left_in_lock";

}  // namespace

TWindow* CMuseumBack::Create() { return new CMuseumBack; }

TClassId CMuseumBack::ClassId() { return ClassIdOf(&CMuseumBack::Create); }

CMuseumBack::CMuseumBack() : CLocationSceneWindow(kSetup) {}

CMuseumBack::~CMuseumBack()
{
    StopScene();
    DeleteScenarios({mScenarioId});
}

void CMuseumBack::RestoreProgress()
{
    if (!mScenario)
        return;
    // The far steps start with a fresh scene only, not on a way back to one
    // the game still holds.
    if (mLoadedAfresh)
        mScenario->PlaySound("bgeffect1", true);
    if (OpensByItself()) {
        // Nothing to open the door with: it opens by itself, and the first
        // visit's help box, which would tell how, stays shut. The reception
        // is open from now, as it is once the keys turn: the words of the
        // hall and of the maps, read as the door swings, say so already.
        if (mScenario->mHelp)
            mScenario->mHelp->shown = mScenario->mHelp->read = true;
        if (HasGameState() && !OpenedDuringPreload() && !ReadFlag(ProgressKey::MuseumBackReceptionOpened))
            OpenTheReception();
        OpenDoor();
    } else {
        mScenario->StopSpecialAnim(kDoorAnim, 0);
    }
    mScenario->PlaySound("park", true);
}

bool CMuseumBack::OpensByItself() const
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game)
        return false;
    if (game->GetInventoryCount() == 0)
        return true;
    // A game saved before the keys' going and the door's opening were kept
    // together may have lost the keys with the door still shut: the study's
    // list, done, holds them, so keys not carried then were used here.
    const CScenarioLabel* keys = mScenario->FindLabel(kDoorItem);
    return keys && keys->textValue.Length() > 0 && HasGameState() &&
           !ReadFlag(ProgressKey::MuseumBackReceptionOpened) && ReadFlag(ProgressKey::ProfHauseFinished) &&
           !game->FindInventoryItem(keys->textValue);
}

void CMuseumBack::OpenDoor()
{
    mDoorOpening = true;
    mScenario->PlaySpecialAnim(kDoorAnim, 0);
}

CSceneWindow::EStep CMuseumBack::StepProgress()
{
    // Each visit starts at the closed door: the scene script may set the key
    // to end the door's part for good.
    if (!HasGameState() || IsKeySet(ProgressKey::MuseumBackOpened) || !mDoorOpening)
        return EStep::kStay;
    // A missing animation counts as ended: the door never keeps the player.
    if (mScenario->GetSpecialAnimFrame(kDoorAnim) + 1 < mScenario->GetSpecialAnimFrameCount(kDoorAnim))
        return EStep::kStay;
    mScenario->StopSoundIfPlaying("bgeffect1");
    RunSceneText(SwapToScreenText(kNextScreen));
    return EStep::kLeft;
}

bool CMuseumBack::OnMouseUp(const TPoint& point)
{
    if (!mScenario)
        return true;
    mScenario->PickItemAt(point.x, point.y, nullptr);
    mScenario->ProcessClick();
    const CUseablePlace* place = mScenario->HitTestPlaces(point.x, point.y);
    if (!place || place->action != "open")
        RefuseHeldItem(point);
    else if (!mDoorOpening)
        TryItemOnDoor(point);
    return true;
}

std::optional<TString> CMuseumBack::NameOfAThingPlacedHere(const CGameItem& held) const
{
    // The keys, while the door they open is locked.
    const CScenarioLabel* wanted = mScenario ? mScenario->FindLabel(kDoorItem) : nullptr;
    if (!wanted || held.name != wanted->textValue || ReadFlag(ProgressKey::MuseumBackReceptionOpened))
        return std::nullopt;
    return TString();
}

void CMuseumBack::TryItemOnDoor(const TPoint& point)
{
    ShowSystemCursor();
    CGameMain* game = CGameMain::GetInstance();
    CGameItem* selected = game ? game->GetSelectedInventoryItem() : nullptr;
    const CScenarioLabel* wanted = mScenario->FindLabel(kDoorItem);
    // Unlocked once, the door needs the keys no more, even in hand: it
    // answers with its words.
    if (selected && wanted && wanted->textValue.Length() > 0 && !ReadFlag(ProgressKey::MuseumBackReceptionOpened)) {
        if (selected->name == wanted->textValue) {
            UnlockDoor(*selected);
            OpenDoor();
            mScenario->PlaySound("useitem", false);
        } else {
            RefuseHeldItem(point);
        }
        return;
    }
    // The words ask for the keys from the inventory, or, while they are not
    // there, send the player back to the study for them; past the door,
    // they tell whether the keys carried were needed.
    const bool keysCarried = wanted && IsCarried(wanted->textValue);
    AnswerWithWords(keysCarried ? "no_item_found_comics" : "no_keys_comics");
}

void CMuseumBack::OpenTheReception()
{
    // The maps lead in from now, and the reception's first words wait there.
    WriteKey(ProgressKey::MuseumBackReceptionOpened, 1);
    WriteKey(ProgressKey::MuseumBackReceptionWordsDue, 1);
}

void CMuseumBack::UnlockDoor(CGameItem& keys)
{
    // The reception is open as the keys go, in the same step, whatever
    // becomes of the door's picture.
    OpenTheReception();
    SpendItem(keys);
    // The reception says where they stay as the player arrives, and after
    // a close on the way.
    KeepBoxUnread(ProgressKey::UnreadWords, kNextScreen, kKeysLeftWords);
    TModalWindow* modal = GetParentModal();
    if (TWindow* note = modal ? modal->FindChild(kListNote) : nullptr; note && note->IsKindOf(TText::ClassId()))
        static_cast<TText*>(note)->SetText(LabelText(kListNoteOpen));
}
