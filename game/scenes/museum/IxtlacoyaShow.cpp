#include "game/scenes/museum/IxtlacoyaShow.h"

#include <vector>

#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/WordList.h"
#include "game/shell/GameMain.h"
#include "game/shell/LabelText.h"

namespace {

const TLocationSetup kSetup{.screenId = ScreenId(EScreen::IxtlacoyaShow),
                            .introEffect = "PowderLeftParticle",
                            .introPoint = TPoint(300, 300),
                            .ambientSounds = false,
                            .showsMapButton = false,
                            .consumesPress = false};
constexpr const char* kAmbientLoop = "interior";
constexpr const char* kPlaceSound = "putsitem";
// The opening dialog's variable has its key's name; another names the
// show's pieces still among the reception's things.
constexpr const char* kOpeningDialog = ProgressKey::IxtlacoyaOpened;
constexpr const char* kOpeningPiecesInReceptionDialog = "IxtlacoyaOpenedPiecesInReception";
constexpr const char* kShowPieces[] = {"gold_mask", "feather_fan"};
constexpr const char* kGoToFerrandDialog = "IxtlacoyaAllCollectedFinished";
constexpr const char* kGoToFerrandCasesEmptyDialog = "IxtlacoyaAllCollectedCasesEmpty";
constexpr const char* kFirstDialog = "comicswindow";
constexpr const char* kCasesEmptyDialog = "comicswindowCasesEmpty";
constexpr const char* kCasesEmptyCaseWaitsDialog = "comicswindowCasesEmptyCaseWaits";
constexpr const char* kCasesEmptyStatueWaitsDialog = "comicswindowCasesEmptyStatueWaits";
constexpr const char* kStatueWaitsDialog = "comicswindowStatueWaits";
constexpr const char* kStatueWaitsStoneDialog = "comicswindowStatueWaitsStone";
constexpr const char* kCaseShutDialog = "comicswindowCaseShut";
constexpr const char* kCaseOpenDialog = "comicswindowCaseOpen";
constexpr const char* kStoneDoneDialog = "comicswindowStoneDone";
constexpr const char* kPhoto = "ixtlacoya:photo";
constexpr const char* kPhotoPutAwayWords = "photo_put_away";
constexpr const char* kPieceNameLabel = "sc10005_piece_";
// A show case clicked with nothing in hand: its piece is carried, or still
// in the reception.
constexpr const char* kCaseWaitsCarriedDialog = "CaseWaitsCarried";
constexpr const char* kCaseWaitsInReceptionDialog = "CaseWaitsInReception";

}  // namespace

TWindow* CIxtlacoyaShow::Create() { return new CIxtlacoyaShow; }

TClassId CIxtlacoyaShow::ClassId() { return ClassIdOf(&CIxtlacoyaShow::Create); }

CIxtlacoyaShow::CIxtlacoyaShow() : CLocationSceneWindow(kSetup) {}

CIxtlacoyaShow::~CIxtlacoyaShow()
{
    if (StopScene() && ReadFlag(ProgressKey::Ixtlacoya_minigame_finish) &&
        ReadFlag(ProgressKey::IxtlacoyaLastDialogSaid))
        DeleteScenarios({mScenarioId});
}

void CIxtlacoyaShow::Init(TWindowStyle& style)
{
    CLocationSceneWindow::Init(style);
    if (!mScenario)
        return;
    mScenario->PlaySound(kAmbientLoop, true);
    if (CGameMain* game = CGameMain::GetInstance())
        game->SetInventoryUsed(mScenario->mInventoryUse);
}

void CIxtlacoyaShow::RestoreProgress()
{
    mFirstDialogShown = IsKeySet(ProgressKey::IxtlacoyaFirstDialogSaid);
    ForgetFilledBoxes();
}

CSceneWindow::EStep CIxtlacoyaShow::StepProgress()
{
    if (!HasGameState())
        return EStep::kStay;
    const bool huntDone = RemainingItems() <= 0;
    // The list's end is the room's own: the museum's end and its plan tell
    // the room done by it, with its show cases and its stone.
    if (huntDone)
        WriteKey(ProgressKey::IxtlacoyaAllItemCollected, 1);
    if (huntDone && !IsKeySet(ProgressKey::FerrandAllItemCollected)) {
        // Offered on every tick: its text leaves for the Ferrand show.
        ShowLabelDialog(CasesFilled() ? kGoToFerrandDialog : kGoToFerrandCasesEmptyDialog);
    } else if (huntDone && ReadFlag(ProgressKey::FerrandAllItemCollected)) {
        if (!mFirstDialogShown) {
            mFirstDialogShown = true;
            ShowWordsUntilRead(ProgressKey::IxtlacoyaFirstDialogSaid, BothRoomsDoneWords());
        }
    } else if (!huntDone) {
        const TString inReception = PiecesInTheReception();
        if (inReception.Length() > 0)
            ShowWordsUntilRead(ProgressKey::IxtlacoyaOpened, kOpeningPiecesInReceptionDialog, true, inReception);
        else
            ShowWordsUntilRead(ProgressKey::IxtlacoyaOpened, kOpeningDialog);
    }
    return EStep::kStay;
}

TString CIxtlacoyaShow::PiecesInTheReception() const
{
    // The reception's double door opens with its list done, both pieces
    // found; a game of the time when the travel map led here first may
    // still have them there.
    std::vector<TString> names;
    for (const char* piece : kShowPieces)
        if (!IsCarried(piece) && mScenario && mScenario->FindItem(piece, CGameItem::kStateBox))
            names.push_back(LabelText(TString(kPieceNameLabel) + piece));
    return ListInWords(names);
}

bool CIxtlacoyaShow::CasesFilled() { return ReadFlag(ProgressKey::IxtlacoyaPushBackFinished); }

const char* CIxtlacoyaShow::BothRoomsDoneWords()
{
    // Mr Ferrand's room is not done while its statue's case holds work: what
    // lay behind its pane is still to be taken, or the player has not yet
    // learnt from the library's diary that the arm lies there at all, and
    // then the words must not tell where it is.
    const bool statueCaseWaits = !IsKeySet(ProgressKey::FerrandArmFinished);
    const bool armKnown = ReadFlag(ProgressKey::EnableFerrandArm);
    // The list is not all this room asks: its show cases wait for the
    // reception's pieces.
    if (!CasesFilled() && statueCaseWaits)
        return armKnown ? kCasesEmptyCaseWaitsDialog : kCasesEmptyStatueWaitsDialog;
    if (!CasesFilled())
        return kCasesEmptyDialog;
    const bool stonePlayed = ReadFlag(ProgressKey::Ixtlacoya_minigame_finish);
    // Before the diary, the statue's arm is no way on: the calendar stone,
    // while it is still to play, is.
    if (statueCaseWaits && !armKnown)
        return stonePlayed ? kStatueWaitsDialog : kStatueWaitsStoneDialog;
    if (statueCaseWaits)
        return ReadFlag(ProgressKey::FerrandArmGlassOpened) ? kCaseOpenDialog : kCaseShutDialog;
    return stonePlayed ? kStoneDoneDialog : kFirstDialog;
}

bool CIxtlacoyaShow::OnMouseUp(const TPoint& point)
{
    CGameMain* game = CGameMain::GetInstance();
    if (!mScenario || !game)
        return true;
    CGameItem* carried = game->GetSelectedInventoryItem();
    const CGameItem* picked = carried ? nullptr : mScenario->PickItemAt(point.x, point.y, nullptr);
    mScenario->ProcessClick();
    mScenario->HitTestPlaces(point.x, point.y);
    if (!picked) {
        CGameItem* showcase = mScenario->UpdateItemHover(point.x, point.y);
        if (showcase && carried && showcase->name == carried->name)
            FillShowcase(*showcase, *carried, point);
        else if (showcase && !carried)
            SayWhatTheCaseWaitsFor(*showcase);
    }
    RefuseHeldItem(point);
    return true;
}

bool CIxtlacoyaShow::OnMouseMove(const TPoint& point)
{
    CLocationSceneWindow::OnMouseMove(point);
    if (mScenario)
        mScenario->UpdateItemHover(point.x, point.y);
    return true;
}

void CIxtlacoyaShow::SayWhatTheCaseWaitsFor(const CGameItem& showcase)
{
    // The piece is carried, or still among the reception's things to find.
    ShowLabelDialog(IsCarried(showcase.name) ? kCaseWaitsCarriedDialog : kCaseWaitsInReceptionDialog,
                    LabelText(TString(kPieceNameLabel) + showcase.name));
}

void CIxtlacoyaShow::FillShowcase(CGameItem& showcase, CGameItem& carried, const TPoint& point)
{
    FillBox(showcase, carried, point);
    // The cases full, the photograph that showed their pieces is done with,
    // and the words say where it went.
    if (mScenario->mBoxItems.empty()) {
        SpendItem(kPhoto, {{ProgressKey::IxtlacoyaPushBackFinished, 1}});
        ShowWordsKeptUntilRead(kPhotoPutAwayWords);
    }
    mScenario->PlaySound(kPlaceSound, false);
}

std::optional<TString> CIxtlacoyaShow::NameOfAThingPlacedHere(const CGameItem& held) const
{
    return NameOfAThingABoxTakes(held, kPieceNameLabel);
}
