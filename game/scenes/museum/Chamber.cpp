#include "game/scenes/museum/Chamber.h"

#include "game/scenario/GameScenario.h"
#include "game/scenes/SceneText.h"
#include "game/scenes/museum/MuseumRooms.h"
#include "game/shell/ScreenSwapText.h"

namespace {

const TLocationSetup kSetup{.screenId = ScreenId(EScreen::Chamber),
                            .introEffect = "PorLeftParticle",
                            .introPoint = TPoint(300, 100),
                            .ambientSounds = false,
                            .showsMapButton = false,
                            .consumesPress = false};
// The opening words' variable has its key's name, and so have the quest's
// completion words.
constexpr const char* kOpeningWords = ProgressKey::ChamberOpened;
constexpr const char* kQuestWords = ProgressKey::ChamberAllItemCollected;
constexpr const char* kNoQuestWords = "ChamberAllItemCollected_noQuest";
constexpr const char* kBagReminder = "ChamberSecondBagNotOpenedYet";
constexpr const char* kGoMapWords = "ChamberGoMap";
constexpr const char* kGoMapMuseumDoneWords = "ChamberGoMapMuseumDone";

}  // namespace

TWindow* CChamber::Create() { return new CChamber; }

TClassId CChamber::ClassId() { return ClassIdOf(&CChamber::Create); }

CChamber::CChamber() : CLocationSceneWindow(kSetup) {}

CChamber::~CChamber()
{
    // Left before the last item was found, it keeps its scene: the items
    // found stay found.
    if (StopScene() && IsKeySet(ProgressKey::ChamberAllItemCollected))
        DeleteScenarios({mScenarioId});
}

void CChamber::RestoreProgress()
{
    mGoMapPending = false;
    mBagReminderShown = false;
}

CSceneWindow::EStep CChamber::StepProgress()
{
    if (!HasGameState())
        return EStep::kStay;
    ShowWordsUntilRead(ProgressKey::ChamberOpened, kOpeningWords);
    const int32_t remaining = RemainingItems();
    const bool flightDone = remaining > 0 || !IsFlightRunning();
    const bool beforeSecondTalk = !IsKeySet(ProgressKey::IxtlacoyaSecondDialogSaid);
    if (!IsKeySet(ProgressKey::ChamberAllItemCollected) && flightDone) {
        if (remaining > 0)
            return EStep::kStay;
        if (beforeSecondTalk || ReadFlag(ProgressKey::ProfBagFound)) {
            // The list counts done once its words are read.
            mGoMapPending = true;
            ShowWordsUntilRead(ProgressKey::ChamberAllItemCollected, AllCollectedWords(ShowPiecesInReception()));
        } else {
            RemindOfTheBag();
        }
    } else if (!mGoMapPending && flightDone) {
        // The words come again each time the map's words have closed: those
        // lead away from the chamber.
        if (beforeSecondTalk || ReadFlag(ProgressKey::ProfBagFinished)) {
            mGoMapPending = true;
            ShowLabelDialog(AllCollectedWords(false));
        } else if (ReadFlag(ProgressKey::IxtlacoyaSecondDialogSaid) && !IsKeySet(ProgressKey::ProfBagFound))
            RemindOfTheBag();
    } else if (mGoMapPending) {
        mGoMapPending = false;
        // The map takes the player on through the museum while it holds
        // work: its story told and every room done, back to the town.
        const bool museumHoldsWork = !ReadFlag(ProgressKey::MuseumFinished) || HasMuseumRoomsLeft();
        ShowLabelDialog(museumHoldsWork ? kGoMapWords : kGoMapMuseumDoneWords);
    }
    return EStep::kStay;
}

const char* CChamber::AllCollectedWords(bool questWords) { return questWords ? kQuestWords : kNoQuestWords; }

bool CChamber::ShowPiecesInReception()
{
    // The quest's words send the player to the show's missing pieces, which
    // lie in the reception until they are carried, and come before the
    // photograph's talk tells more. Only games saved long ago hold the
    // quest accepted.
    return ReadFlag(ProgressKey::IxtlacoyaQuestAccepded) && !IsKeySet(ProgressKey::IxtlacoyaSecondDialogSaid) &&
           !ReadFlag(ProgressKey::IxtlacoyaPushBackFinished) && ShowPiecesCarried() == 0;
}

void CChamber::RemindOfTheBag()
{
    if (mBagReminderShown)
        return;
    mBagReminderShown = true;
    ShowLabelDialog(kBagReminder);
}

bool CChamber::LightsPlaces() const { return IsKeySet(ProgressKey::IxtlacoyaSecondDialogSaid); }

bool CChamber::OnMouseUp(const TPoint& point)
{
    CLocationSceneWindow::OnMouseUp(point);
    if (!mScenario || !IsKeySet(ProgressKey::IxtlacoyaSecondDialogSaid))
        return true;
    const CUseablePlace* place = mScenario->HitTestPlaces(point.x, point.y);
    if (!place || place->action != "open")
        return true;
    ShowSystemCursor();
    RunSceneText(SwapToModalText(place->target, '"') + ";");
    return true;
}
