#include "game/scenes/museum/Chamber.h"

#include "game/scenario/GameScenario.h"
#include "game/scenes/SceneText.h"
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
constexpr const char* kOpenedKey = "ChamberOpened";
constexpr const char* kCollectedKey = "ChamberAllItemCollected";
constexpr const char* kSecondTalkKey = "IxtlacoyaSecondDialogSaid";
constexpr const char* kNoQuestWords = "ChamberAllItemCollected_noQuest";
constexpr const char* kBagReminder = "ChamberSecondBagNotOpenedYet";
constexpr const char* kGoMapWords = "ChamberGoMap";

}  // namespace

TWindow* CChamber::Create() { return new CChamber; }

TClassId CChamber::ClassId() { return ClassIdOf(&CChamber::Create); }

CChamber::CChamber() : CLocationSceneWindow(kSetup) {}

CChamber::~CChamber()
{
    StopTimer();
    CGameScenario* scenario = LiveScenario();
    if (scenario)
        scenario->StopAllSounds();
    // Left before the last item was found, it keeps its scene: the items
    // found stay found.
    if (scenario && IsKeySet(kCollectedKey))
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
    if (ReadKey(kOpenedKey) == "0") {
        WriteKey(kOpenedKey, 1);
        ShowLabelDialog(kOpenedKey);
    }
    const int32_t remaining = RemainingItems();
    const bool flightDone = remaining > 0 || !IsFlightRunning();
    const TString secondTalk = ReadKey(kSecondTalkKey);
    if (ReadKey(kCollectedKey) == "0" && flightDone) {
        if (remaining > 0)
            return EStep::kStay;
        if (secondTalk == "0" || ReadKey("ProfBagFound") == "1") {
            WriteKey(kCollectedKey, 1);
            SayAllCollected(ReadKey("IxtlacoyaQuestAccepded") == "1" && secondTalk == "0");
        } else {
            RemindOfTheBag();
        }
    } else if (!mGoMapPending && flightDone) {
        // The words come again each time the map's words have closed: those
        // lead away from the chamber.
        if (secondTalk == "0" || ReadKey("ProfBagFinished") == "1")
            SayAllCollected(false);
        else if (secondTalk == "1" && ReadKey("ProfBagFound") == "0")
            RemindOfTheBag();
    } else if (mGoMapPending) {
        mGoMapPending = false;
        ShowLabelDialog(kGoMapWords);
    }
    return EStep::kStay;
}

void CChamber::SayAllCollected(bool questWords)
{
    mGoMapPending = true;
    ShowLabelDialog(questWords ? kCollectedKey : kNoQuestWords);
}

void CChamber::RemindOfTheBag()
{
    if (mBagReminderShown)
        return;
    mBagReminderShown = true;
    ShowLabelDialog(kBagReminder);
}

bool CChamber::LightsPlaces() const { return IsKeySet(kSecondTalkKey); }

bool CChamber::OnMouseUp(const TPoint& point)
{
    CLocationSceneWindow::OnMouseUp(point);
    if (!mScenario || !IsKeySet(kSecondTalkKey))
        return true;
    const CUseablePlace* place = mScenario->HitTestPlaces(point.x, point.y);
    if (!place || place->action != "open")
        return true;
    ShowSystemCursor();
    RunSceneText(SwapToModalText(place->target, '"') + ";");
    return true;
}
