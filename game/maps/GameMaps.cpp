#include "game/maps/GameMaps.h"

#include <span>

#include "core/base/String.h"
#include "core/graphics/Renderer.h"
#include "core/runtime/GameState.h"
#include "core/windows/WindowManager.h"
#include "core/windows/widgets/FlashHost.h"
#include "core/windows/widgets/Image.h"
#include "game/dialogs/ChildWindows.h"
#include "game/maps/MapPlaceWords.h"
#include "game/maps/MapScreenSwitch.h"
#include "game/scenario/ReadMark.h"
#include "game/scenario/SceneDrawing.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProgressKeys.h"
#include "game/shell/ScreenTable.h"

namespace {

constexpr uint32_t kTimerPeriod = 300;

// The screen the place leads to, from the screen table.
bool EnterPlace(const TChapterPlace& place)
{
    const TScreenRow* screen = FindScreenAtPlace(TScreenMap::Chapter, place.window);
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
    if (CGameMain* game = CGameMain::GetInstance())
        game->SetMapAvailable(false);
}

void CGameMaps::PostCreate(TWindowStyle& style)
{
    TWindow::PostCreate(style);
    mPlaces.clear();
    for (const TChapterPlace& place : ChapterPlaces()) {
        const TChapterPlaceState state = ReadChapterPlaceState(place);
        SetShown(FindChild(place.window), false);
        if (place.seal)
            SetShown(FindChild(place.seal), state.done);
        const char* picture = state.done && place.pictureWhenDone ? place.pictureWhenDone : place.picture;
        mPlaces.push_back({state, picture ? TTexture::Get(picture, 0) : nullptr});
    }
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
    // A place entered after its movie is entered once the movie is over (or
    // could not be shown at all), as soon as the game may switch.
    if (mEnteredAfterMovie && !mMovie && EnterPlace(*mEnteredAfterMovie))
        mEnteredAfterMovie = nullptr;
    return true;
}

bool CGameMaps::OnMouseMove(const TPoint& point)
{
    // Only the places open to the player ring, and only while the pointer
    // is on them: the marks tell the places done. The picture is the first
    // place's under the pointer.
    const std::span<const TChapterPlace> places = ChapterPlaces();
    size_t pictured = places.size();
    for (size_t i = 0; i < places.size(); ++i) {
        TWindow* window = FindChild(places[i].window);
        const bool over = IsOver(window, point);
        SetShown(window, mPlaces[i].state.open && over);
        if (over && pictured == places.size())
            pictured = i;
    }
    TWindow* picture = FindChild("DYNKEP");
    if (pictured == places.size() || !places[pictured].picture) {
        SetShown(picture, false);
    } else if (TImage* image = TImage::CastFromWindow(picture)) {
        SetShown(image, true);
        image->SetImage(mPlaces[pictured].picture, 1.0f);
    }
    return true;
}

// The map lies at the screen's origin: no place lies beside it.
void CGameMaps::OnMouseLeave() { OnMouseMove(TPoint(-1, -1)); }

bool CGameMaps::OnMouseUp(const TPoint& point)
{
    const std::span<const TChapterPlace> places = ChapterPlaces();
    for (size_t i = 0; i < places.size(); ++i) {
        const TChapterPlace& place = places[i];
        if (!IsOver(FindChild(place.window), point))
            continue;
        if (!mPlaces[i].state.open) {
            if (const char* label = ChapterPlaceWords(place, mPlaces[i].state))
                SayWhyThePlaceIsNotEntered(this, label);
        } else if (place.movie) {
            StartFlash(place.movie);
            mEnteredAfterMovie = &place;
        } else {
            EnterPlace(place);
        }
        break;
    }
    return true;
}

void CGameMaps::StartFlash(const TString& movieName)
{
    mEnteredAfterMovie = nullptr;
    mMovie.reset();
    mMovie = std::make_unique<TFlashHost>(movieName);
    mMovie->Open(false, false, false);
}
