#include "game/maps/GameMaps.h"

#include "core/base/String.h"
#include "core/graphics/Renderer.h"
#include "core/runtime/GameState.h"
#include "core/windows/WindowManager.h"
#include "core/windows/widgets/FlashHost.h"
#include "core/windows/widgets/Image.h"
#include "game/dialogs/ChildWindows.h"
#include "game/maps/MapPlaceWords.h"
#include "game/maps/MapScreenSwitch.h"
#include "game/scenes/museum/MuseumRooms.h"
#include "game/scenario/ReadMark.h"
#include "game/scenario/SceneDrawing.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProgressKeys.h"
#include "game/shell/ScreenTable.h"

namespace {

constexpr uint32_t kTimerPeriod = 300;

// What a click on a place that is not open says: that it is done, or why
// it is still shut. The museum's story may be told with the study's list
// still undone: its words then say that the flight waits for the house,
// and the airfield's name what the flight still waits for.
struct TShutPlaceWords {
    const char* place;
    const char* done;
    const char* locked;
    const char* doneWithTheHouseLeft;
    const char* lockedWithTheHouseLeft;
    const char* lockedWithTheMuseumLeft;
};

const TShutPlaceWords kShutPlaceWords[] = {
    {"Profhause", "map01_house_done", nullptr, nullptr, nullptr, nullptr},
    {"Museum", "map01_museum_done", "map01_museum_locked", "map01_museum_done_house_left", nullptr, nullptr},
    {"Airport", nullptr, "map01_airport_locked", nullptr, "map01_airport_locked_house_left",
     "map01_airport_locked_museum_left"},
};

const char* DoneWords(const TShutPlaceWords& words, bool houseDone)
{
    return houseDone || !words.doneWithTheHouseLeft ? words.done : words.doneWithTheHouseLeft;
}

const char* LockedWords(const TShutPlaceWords& words, bool houseDone, bool museumDone)
{
    if (museumDone && !houseDone && words.lockedWithTheHouseLeft)
        return words.lockedWithTheHouseLeft;
    if (houseDone && !museumDone && words.lockedWithTheMuseumLeft)
        return words.lockedWithTheMuseumLeft;
    return words.locked;
}

// The screen the place leads to, from the screen table.
bool EnterPlace(const char* place)
{
    const TScreenRow* screen = FindScreenAtPlace(TScreenMap::Chapter, place);
    return screen && EnterMapScreen(screen->id);
}

}  // namespace

CGameMaps::CGameMaps() { BindScriptFunctions(); }

CGameMaps::~CGameMaps() = default;

TWindow* CGameMaps::Create() { return new CGameMaps; }

TClassId CGameMaps::ClassId() { return ClassIdOf(&CGameMaps::Create); }

void CGameMaps::Init(TWindowStyle& style)
{
    StartTimer(kTimerPeriod, true, true, false);
    TWindow::Init(style);
    mProfHousePicture = TTexture::Get("images/backgrounds/maps/chapter01/profroompic", 0);
    mMuseumPicture = TTexture::Get("images/backgrounds/maps/chapter01/museumpic", 0);
    if (CGameMain* game = CGameMain::GetInstance())
        game->SetMapAvailable(false);
}

void CGameMaps::PostCreate(TWindowStyle& style)
{
    TWindow::PostCreate(style);
    mProfHouseFinished = ReadFlag(ProgressKey::ProfHauseFinished);
    mMuseumFinished = ReadFlag(ProgressKey::MuseumFinished);
    mMuseumRoomsLeft = mMuseumFinished && HasMuseumRoomsLeft();
    for (const char* place : {"Profhause", "Museum", "Airport"})
        SetShown(FindChild(place), false);
    // The study as the player left it once the house is done.
    if (mProfHouseFinished)
        mProfHousePicture = TTexture::Get("images/backgrounds/maps/chapter01/profroompic_done", 0);
    SetShown(FindChild("phX"), IsPlaceDone("Profhause"));
    SetShown(FindChild("MusX"), IsPlaceDone("Museum"));
}

void CGameMaps::Draw() { TBegin2dGuard guard; }

bool CGameMaps::OnTimer()
{
    // The letter's last words show until the player has closed them (the
    // map does not step while they cover it).
    TWindowManager* manager = TWindowManager::GetInstance();
    if (TGameState::GetInstance() && !IsKeySet(ProgressKey::StartingLetterClose) && manager)
        manager->DoLuaString(this, "DisplayDialog{'scripts/general_text_box.lua', body='StartingLetterClose'" +
                                       ReadMarkText(ProgressKey::StartingLetterClose) + "};");
    if (mMovie && !mMovie->IsPlaying())
        mMovie.reset();
    // The flight from the airfield lands at the old library once its movie
    // is over (or could not be shown at all), as soon as the game may switch.
    if (mFlyingAbroad && !mMovie && EnterPlace("Airport"))
        mFlyingAbroad = false;
    return true;
}

bool CGameMaps::IsPlaceOpen(const TString& place) const
{
    // The study's list may be left for last, past the museum's story (the
    // study's own map leads into the museum): the house stays open until it
    // is done, and the flight waits for it.
    if (place == "Profhause")
        return !mProfHouseFinished;
    if (place == "Museum")
        return mMuseumFinished ? mMuseumRoomsLeft : mProfHouseFinished;
    return place == "Airport" && mProfHouseFinished && mMuseumFinished;
}

bool CGameMaps::OnMouseMove(const TPoint& point)
{
    TWindow* profHouse = FindChild("Profhause");
    TWindow* museum = FindChild("Museum");
    const bool overProfHouse = IsOver(profHouse, point);
    const bool overMuseum = IsOver(museum, point);
    // Only the places open to the player ring, and only while the pointer
    // is on them: the seals tell the places done.
    for (const char* place : {"Profhause", "Museum", "Airport"}) {
        TWindow* window = FindChild(place);
        SetShown(window, IsPlaceOpen(place) && IsOver(window, point));
    }

    TWindow* picture = FindChild("DYNKEP");
    TImage* image = TImage::CastFromWindow(picture);
    if (overProfHouse || overMuseum) {
        if (image) {
            SetShown(image, true);
            image->SetImage(overProfHouse ? mProfHousePicture : mMuseumPicture, 1.0f);
        }
    } else {
        SetShown(picture, false);
    }
    return true;
}

// The map lies at the screen's origin: no place lies beside it.
void CGameMaps::OnMouseLeave() { OnMouseMove(TPoint(-1, -1)); }

bool CGameMaps::IsPlaceDone(const TString& place) const
{
    if (place == "Profhause")
        return mProfHouseFinished;
    return place == "Museum" && mMuseumFinished && !mMuseumRoomsLeft;
}

bool CGameMaps::OnMouseUp(const TPoint& point)
{
    for (const TShutPlaceWords& words : kShutPlaceWords) {
        if (!IsOver(FindChild(words.place), point))
            continue;
        if (IsPlaceOpen(words.place)) {
            if (TString(words.place) == "Airport") {
                StartFlash(kEuropeMovie);
                mFlyingAbroad = true;
            } else {
                EnterPlace(words.place);
            }
        } else if (const char* label = IsPlaceDone(words.place)
                                           ? DoneWords(words, mProfHouseFinished)
                                           : LockedWords(words, mProfHouseFinished, mMuseumFinished)) {
            SayWhyThePlaceIsNotEntered(this, label);
        }
        break;
    }
    return true;
}

void CGameMaps::StartFlash(const TString& movieName)
{
    mFlyingAbroad = false;
    mMovie.reset();
    mMovie = std::make_unique<TFlashHost>(movieName);
    mMovie->Open(false, false, false);
}
