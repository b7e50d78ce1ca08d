#include "game/maps/MapsWnd.h"

#include <algorithm>
#include <optional>
#include <span>

#include "core/graphics/Renderer.h"
#include "core/runtime/AssetMap.h"
#include "core/runtime/GameState.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "core/windows/widgets/Image.h"
#include "core/windows/widgets/Text.h"
#include "game/dialogs/ChildWindows.h"
#include "game/maps/MapPlaceWords.h"
#include "game/maps/MapPlaces.h"
#include "game/maps/MapScreenSwitch.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "game/shell/GameMain.h"
#include "game/shell/LabelText.h"
#include "game/scenes/museum/MuseumRooms.h"
#include "game/scenes/museum/PutAwayFinds.h"
#include "game/scenes/temple/TempleWayIn.h"
#include "game/shell/ProgressKeys.h"

namespace {

constexpr uint32_t kTimerPeriod = 16;
// A close sprite rests on the frame that shows its door shut.
constexpr int32_t kDoorShutFrame = 5;

enum ELayout { kMuseumLayout = 0, kVillageLayout = 2, kTempleLayout = 3 };
// A screen id of no place: its description is empty.
constexpr int32_t kNoPlace = -1;
// The seal over a place done is the window named after the place's with
// this added.
const char* const kDoneMarkSuffix = "_done";

// Where a door animation stands: a corner point to which half the
// animation's frame is added on the axes that say so.
struct TDoorPlace {
    float x;
    float y;
    bool addHalfWidth;
    bool addHalfHeight;
};

// A room of the museum's plan, by its screen, whose row in the screen table
// gives the room's area; the plan draws the room's picture and its doors.
// When it is done is the museum's (MuseumRooms).
struct TPlanRoom {
    int32_t screen;
    const char* picture;
    const char* openAnimation;
    const char* closeAnimation;
    TDoorPlace open;
    TDoorPlace close;
};

const TPlanRoom kRooms[CMapsWnd::kRoomCount] = {
    {ScreenId(EScreen::IxtlacoyaShow),
     "images/backgrounds/maps/museum/ixtlacoyapic",
     "anims/ajto01nyit",
     "anims/ajto01zar",
     {448, 288, true, true},
     {448, 288, true, true}},
    {ScreenId(EScreen::StorageRoom),
     "images/backgrounds/maps/museum/storagepic",
     "anims/ajto01nyit",
     "anims/ajto01zar",
     {499, 288, true, true},
     {499, 288, true, true}},
    {ScreenId(EScreen::Chamber),
     "images/backgrounds/maps/museum/chamberpic",
     "anims/ajto01nyit",
     "anims/ajto01zar",
     {545, 260, true, true},
     {545, 260, true, true}},
    {ScreenId(EScreen::FerrandShow),
     "images/backgrounds/maps/museum/ferrandpic",
     "anims/ajto02nyit",
     "anims/ajto02zar",
     {463, 347, false, true},
     {463, 347, false, true}},
    {ScreenId(EScreen::MuseumBibliotheque),
     "images/backgrounds/maps/museum/bibliothecpic",
     "anims/ajto02nyit",
     "anims/ajto02zar",
     {560, 374, false, true},
     {560, 374, false, true}},
    {ScreenId(EScreen::DarkRoom),
     "images/backgrounds/maps/museum/darkroompic",
     "anims/ajto03nyit",
     "anims/ajto03zar",
     {499, 437, false, false},
     {476, 437, false, false}},
};

// The rooms the player passes through on the way in (the back hall's door,
// the reception's hunt and its plan), entered from the plan once the story
// has led the player in, while they hold work: the reception from the
// first visit on, behind the back hall's door; both are left behind once
// done. Their titles are their own.
struct TMuseumPassage {
    int32_t screen;
    TRect area;
    const char* title;
    const char* picture;
    // The key that opens the way in from the plan; none: open from the start.
    const char* openedBy;
    // What the card says once the passage is done; none: that it is done.
    // The back hall is done as its door opens, which may be at the very
    // moment the player comes in with nothing in hand: it was passed
    // through, nothing was done there.
    const char* passedWords;
};

const TMuseumPassage kPassages[] = {
    {ScreenId(EScreen::MuseumBack),
     {306, 156, 614, 242},
     "map01_back_hall_title",
     "images/backgrounds/maps/museum/backhallpic",
     nullptr,
     "map01_back_hall_passed"},
    {ScreenId(EScreen::MuseumBackReception),
     {306, 248, 402, 484},
     "map01_reception_title",
     "images/backgrounds/maps/museum/receptionpic",
     ProgressKey::MuseumBackReceptionOpened,
     nullptr},
};

// The work a room holds beyond its search, which its card names once
// nothing is left to find there: the back hall's door, locked until the
// player has been through it, which is also why the reception is not
// entered before; the reception's double door, the way on to the show
// rooms; once their searches are over, Mr Ferrand's statue case (shut with
// its arm behind the pane, then glowing once its tools are found, then cut
// open), the library's wait for the professor's scroll in his bag and then
// for its scale, the Ixtlacoya room's calendar stone, until the staff
// behind its photograph is found, and the dark room's print.
struct TRoomWork {
    int32_t screen;
    TMapPlace::TWork works[3];
};

const TRoomWork kRoomWorks[] = {
    {ScreenId(EScreen::MuseumBack), {{"map01_back_hall_door", nullptr, ProgressKey::MuseumBackReceptionOpened}}},
    {ScreenId(EScreen::MuseumBackReception),
     {{"map01_reception_locked", nullptr, ProgressKey::MuseumBackReceptionOpened},
      {"map01_reception_door", ProgressKey::MuseumBackReceptionFinished, ProgressKey::MuseumBackFinished}}},
    {ScreenId(EScreen::FerrandShow),
     {{"map01_ferrand_case_cut", ProgressKey::FerrandArmGlassOpened, ProgressKey::FerrandArmFinished},
      {"map01_ferrand_case_ready", ProgressKey::FerrandSecondDlg, ProgressKey::FerrandArmFinished},
      {"map01_ferrand_case", ProgressKey::FerrandAllItemCollected, ProgressKey::FerrandArmFinished}}},
    {ScreenId(EScreen::MuseumBibliotheque),
     {{"map01_library_bag", ProgressKey::MuseumBibAllObjFound, ProgressKey::MuseumScaleInfoPicked},
      {"map01_library_scale", ProgressKey::MuseumBibSecondRound, ProgressKey::MuseumScaleFinished}}},
    {ScreenId(EScreen::IxtlacoyaShow),
     {{"map01_ixtlacoya_stone", ProgressKey::IxtlacoyaAllItemCollected, ProgressKey::IxtlacoyaLastDialogSaid}}},
    {ScreenId(EScreen::DarkRoom),
     {{"map01_darkroom_print", ProgressKey::DRObjectsPutBack, ProgressKey::DRPuzleIsFinished}}},
};

// The show rooms lie beyond the reception's double door: the plan leads
// into none of them before the player has gone through it, as the story
// leads in, and their cards say so.
const char* const kShowRoomsOpenedBy = ProgressKey::MuseumBackFinished;
const char* const kBeyondReceptionWords = "map01_beyond_reception";

// The dark room's place while its door is shut: a room no known door
// leads to.
const char* const kUnknownRoomPicture = "images/backgrounds/maps/museum/unknownroompic";
// The plan's marks on the dark room's place: a question while it is hidden,
// its name once its door is known.
const char* const kDarkRoomUnknownMark = "DarkRoomUnknown";
const char* const kDarkRoomNamedMark = "DarkRoomNamed";

const char* const kDoorAnimations[] = {"anims/ajto01nyit", "anims/ajto01zar",  "anims/ajto02nyit",
                                       "anims/ajto02zar",  "anims/ajto03nyit", "anims/ajto03zar"};

// A room whose way on lies in another while the player lacks a thing it
// needs: until its key says the room is past the need, the card names
// where the thing is.
struct TWayOnElsewhere {
    int32_t screen;
    const char* item;
    const char* pastKey;
    const char* note;
};

// The dark room is searched by lamplight until its shutter is up, and the
// lamp lies in the statue's case in Mr Ferrand's show room.
const TWayOnElsewhere kWaysOnElsewhere[] = {
    {ScreenId(EScreen::DarkRoom), "zseblampa", ProgressKey::DRShutterOpened, "map01_darkroom_lamp"}};

const TScreenPlace& RoomPlace(int32_t room)
{
    static const TScreenPlace nowhere;
    const TScreenRow* row = FindScreenRow(kRooms[room].screen);
    return row ? row->place : nowhere;
}

const TPlanRoom* FindRoom(int32_t screen)
{
    for (const TPlanRoom& room : kRooms)
        if (room.screen == screen)
            return &room;
    return nullptr;
}

std::span<const TMapPlace::TWork> WorksOf(int32_t screen)
{
    for (const TRoomWork& work : kRoomWorks)
        if (work.screen == screen)
            return work.works;
    return {};
}

const TMuseumPassage* FindPassage(int32_t screen)
{
    for (const TMuseumPassage& passage : kPassages)
        if (passage.screen == screen)
            return &passage;
    return nullptr;
}

const TMuseumPassage* FindPassageAt(const TPoint& point)
{
    for (const TMuseumPassage& passage : kPassages)
        if (passage.area.Contains(point))
            return &passage;
    return nullptr;
}

bool LeadsInto(const TMuseumPassage& passage)
{
    const TMuseumRoom* room = FindMuseumRoom(passage.screen);
    return (!passage.openedBy || ReadFlag(passage.openedBy)) && !(room && IsMuseumRoomDone(*room));
}

bool ShowRoomsOpen() { return ReadFlag(kShowRoomsOpenedBy); }

// What the card of a passage the plan does not lead into says, and a click
// on it: that it was passed through or is done, or what keeps it shut.
const char* ShutPassageWords(const TMuseumPassage& passage)
{
    const TMuseumRoom* room = FindMuseumRoom(passage.screen);
    if (room && IsMuseumRoomDone(*room))
        return passage.passedWords ? passage.passedWords : kPlaceDoneWords;
    return WorkLeft(WorksOf(passage.screen));
}

// The dark room's card while its door is shut: a room no known door leads
// to, until the diary's plan or the old photograph tells of the library's
// hidden door.
const char* HiddenRoomWords()
{
    const bool doorKnown = ReadFlag(ProgressKey::EnableFerrandArm) || ReadFlag(ProgressKey::IxtlacoyaSecondDialogSaid);
    return doorKnown ? "map01_hidden_room_shut" : "map01_unknown_room";
}

// What the card says of a room: done, the items left (those it keeps put
// away until it brings them back among them), the work left, or that the
// player has not been there.
TString DescribeRoom(int32_t screen)
{
    const TMuseumRoom* room = FindMuseumRoom(screen);
    std::optional<TItemsLeft> left = ItemsLeftAt(screen);
    if (left)
        left->items += FindsDueBack(screen);
    return DescribeWhatIsLeft(room && IsMuseumRoomDone(*room), left, WorkLeft(WorksOf(screen)));
}

// Null windows, or windows that are not texts, are left alone.
void SetCard(TWindow* head, TWindow* body, const TString& title, const TString& text)
{
    if (head && body && head->IsKindOf(TText::ClassId()) && body->IsKindOf(TText::ClassId())) {
        static_cast<TText*>(head)->SetText(title);
        static_cast<TText*>(body)->SetText(text);
    }
}

int32_t ReadLayout()
{
    CGameMain* game = CGameMain::GetInstance();
    return game ? game->ReadChapterID() : -1;
}

// The notes of the ways on that lie elsewhere for the place now, each on a
// line of its own.
TString WaysOnElsewhere(int32_t screenId)
{
    TGameState* state = TGameState::GetInstance();
    CGameMain* game = CGameMain::GetInstance();
    TString notes;
    for (const TWayOnElsewhere& way : kWaysOnElsewhere)
        if (way.screen == screenId && state && game && !ReadFlag(way.pastKey) && !game->FindInventoryItem(way.item))
            notes += "<br>" + LabelText(way.note);
    return notes;
}

// The places of the layout, none for the museum's rooms and the rest.
std::span<const TMapPlace> PlacesOf(int32_t layout)
{
    switch (layout) {
    case kVillageLayout:
        return VillagePlaces();
    case kTempleLayout:
        return TemplePlaces();
    default:
        return {};
    }
}

const char* OverviewTitleOf(int32_t layout)
{
    return layout == kVillageLayout ? "map_village_title" : "map_temples_title";
}

bool IsOverPlace(const TMapPlace& place, TWindow* window, const TPoint& point)
{
    const TScreenPlace& onTheMap = place.screen->place;
    return window && (onTheMap.HasArea() ? onTheMap.area.Contains(point) : IsOver(window, point));
}

// The first place under the pointer: the one a click enters.
const TMapPlace* FindPlaceAt(std::span<const TMapPlace> places, TWindow* holder, const TPoint& point)
{
    for (const TMapPlace& place : places)
        if (IsOverPlace(place, holder->FindChild(place.window), point))
            return &place;
    return nullptr;
}

TWindow* FindOnTop(const char* name)
{
    TWindowManager* manager = TWindowManager::GetInstance();
    TModalWindow* top = manager ? manager->GetTopModal() : nullptr;
    return top ? top->FindChild(name) : nullptr;
}

TText* FindTextOnTop(const char* name)
{
    TWindow* window = FindOnTop(name);
    return window && window->IsKindOf(TText::ClassId()) ? static_cast<TText*>(window) : nullptr;
}

// The card of the village or the temples: the place's title and what is
// left there; with no place, the map's title and how many places are done.
void ShowPlaceCard(int32_t layout, const TMapPlace* place)
{
    TText* head = FindTextOnTop("MapDescriptionHead");
    TText* body = FindTextOnTop("MapDescription");
    if (!head || !body)
        return;
    head->SetText(LabelText(place ? place->screen->place.title : OverviewTitleOf(layout)));
    body->SetText(place ? DescribePlace(*place) : DescribeProgress(PlacesOf(layout)));
}

void ShowPicture(TWindow* holder, const TTexturePtr& picture)
{
    if (TImage* image = TImage::CastFromWindow(holder->FindChild("DYNKEP")))
        image->SetImage(picture, 1.0f);
}

// The picture at the index; none past the end.
TTexturePtr PictureAt(std::span<const TTexturePtr> pictures, size_t index)
{
    return index < pictures.size() ? pictures[index] : nullptr;
}

TVec2 DoorPosition(const TDoorPlace& place, const TTexturePtr& animation)
{
    return TVec2(place.x + (place.addHalfWidth ? animation->GetWidth() * 0.5f : 0.0f),
                 place.y + (place.addHalfHeight ? animation->GetHeight() * 0.5f : 0.0f));
}

}  // namespace

CMapsWnd::CMapsWnd() = default;

CMapsWnd::~CMapsWnd() = default;

TWindow* CMapsWnd::Create() { return new CMapsWnd; }

TClassId CMapsWnd::ClassId() { return ClassIdOf(&CMapsWnd::Create); }

TWindow* CMapsWnd::FindMapHolder()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    TModalWindow* top = manager ? manager->GetTopModal() : nullptr;
    return top ? top->FindChild("Mapholder") : nullptr;
}

int32_t CMapsWnd::ActiveRoomCount() const { return mDarkRoomHidden ? kDarkRoom : kRoomCount; }

void CMapsWnd::Init(TWindowStyle& style)
{
    StartTimer(kTimerPeriod, true, true, false);
    TWindow::Init(style);
    TWindow* holder = FindMapHolder();
    if (!holder)
        return;
    const int32_t layout = ReadLayout();
    CGameMain* game = CGameMain::GetInstance();
    CGameScenario* scenario = game ? game->GetActualScenario() : nullptr;
    if (!PlacesOf(layout).empty()) {
        InitPlaces(holder, layout, game ? game->GetActualScreen() : kNoPlace);
        return;
    }
    TWindow* head = FindOnTop("MapDescriptionHead");
    TWindow* body = FindOnTop("MapDescription");
    if (head && body && scenario)
        ShowLocationDescription(head, body, scenario->mId);
    if (layout == kMuseumLayout) {
        InitMuseum();
        ReadDarkRoom(holder);
    }
}

void CMapsWnd::InitPlaces(TWindow* holder, int32_t layout, int32_t screen)
{
    const std::span<const TMapPlace> places = PlacesOf(layout);
    // Each place done bears its seal from the start; the rings show only
    // under the pointer.
    for (const TMapPlace& place : places) {
        SetShown(holder->FindChild(place.window), false);
        SetShown(holder->FindChild(TString(place.window) + kDoneMarkSuffix), IsPlaceDone(place));
    }
    if (layout == kVillageLayout) {
        mVillagePictures.clear();
        for (const TMapPlace& place : places)
            mVillagePictures.push_back(place.picture ? TTexture::Get(place.picture, 0) : nullptr);
    }
    // The card and the picture open on the place the player came from.
    const TMapPlace* cameFrom = FindPlaceOfScreen(places, screen);
    ShowPlaceCard(layout, cameFrom);
    ShowPlacePicture(holder, layout, cameFrom);
}

void CMapsWnd::ShowPlacePicture(TWindow* holder, int32_t layout, const TMapPlace* place) const
{
    // The temples' places have no pictures.
    if (layout != kVillageLayout)
        return;
    const std::span<const TMapPlace> places = PlacesOf(layout);
    ShowPicture(holder, PictureAt(mVillagePictures, place ? size_t(place - places.data()) : mVillagePictures.size()));
}

void CMapsWnd::InitMuseum()
{
    TAssetMap animations;
    animations.autoLoad = true;
    for (const char* name : kDoorAnimations) {
        const TTexturePtr animation = animations.GetAnimatedTexture(name);
        if (!animation)
            continue;
        for (int32_t room = 0; room < kRoomCount; ++room) {
            const TPlanRoom& table = kRooms[room];
            const bool open = TString(table.openAnimation) == name;
            if (!open && TString(table.closeAnimation) != name)
                continue;
            TAnimatedSpritePtr sprite = TAnimatedSprite::Create(0);
            sprite->SetTexture(animation);
            sprite->spec = TDrawSpec(DoorPosition(open ? table.open : table.close, animation), 1.0f, 1.0f, 0);
            if (!open)
                sprite->SetCurrentFrame(kDoorShutFrame);
            (open ? mDoors[room].open : mDoors[room].close) = sprite;
        }
    }
    for (int32_t room = 0; room < kRoomCount; ++room)
        mRoomPictures[room] = TTexture::Get(kRooms[room].picture, 0);
    for (const TMuseumPassage& passage : kPassages)
        mPassagePictures.push_back(TTexture::Get(passage.picture, 0));
    mUnknownRoomPicture = TTexture::Get(kUnknownRoomPicture, 0);
}

std::vector<std::pair<int32_t, TRect>> CMapsWnd::WayInAreas()
{
    std::vector<std::pair<int32_t, TRect>> areas;
    for (const TMuseumPassage& passage : kPassages)
        if (LeadsInto(passage))
            areas.emplace_back(passage.screen, passage.area);
    return areas;
}

std::vector<std::pair<int32_t, TRect>> CMapsWnd::PassageAreas()
{
    std::vector<std::pair<int32_t, TRect>> areas;
    for (const TMuseumPassage& passage : kPassages)
        areas.emplace_back(passage.screen, passage.area);
    return areas;
}

void CMapsWnd::ReadDarkRoom(TWindow* holder)
{
    if (TGameState::GetInstance() && holder->FindChild("HiddenIn"))
        mDarkRoomHidden = !IsKeySet(RoomPlace(kDarkRoom).openedBy);
    SetShown(holder->FindChild(kDarkRoomUnknownMark), mDarkRoomHidden);
    SetShown(holder->FindChild(kDarkRoomNamedMark), !mDarkRoomHidden);
}

bool CMapsWnd::OnTimer()
{
    TWindow* holder = FindMapHolder();
    if (holder)
        ReadDarkRoom(holder);
    if (!mPictureInitialised && holder) {
        CGameMain* game = CGameMain::GetInstance();
        const int32_t screen = game ? game->GetActualScreen() : -1;
        for (int32_t room = 0; room < ActiveRoomCount(); ++room)
            if (kRooms[room].screen == screen)
                ShowPicture(holder, mRoomPictures[room]);
        for (size_t passage = 0; passage < mPassagePictures.size(); ++passage)
            if (kPassages[passage].screen == screen)
                ShowPicture(holder, mPassagePictures[passage]);
        mPictureInitialised = true;
    }
    return true;
}

bool CMapsWnd::OnMouseMove(const TPoint& point)
{
    mCardKeptForWords = false;
    TWindow* holder = FindMapHolder();
    if (!holder)
        return false;
    const int32_t layout = ReadLayout();
    if (!PlacesOf(layout).empty())
        MoveOverPlaces(point, holder, layout);
    else if (layout == kMuseumLayout)
        MoveOverMuseum(point, holder);
    return false;
}

// The map lies at the screen's origin: no place lies beside it. The words
// of a place clicked take the pointer as they open over the map: the card
// stays on the place they speak of until the pointer moves over the map
// again.
void CMapsWnd::OnMouseLeave()
{
    if (!mCardKeptForWords)
        OnMouseMove(TPoint(-1, -1));
}

void CMapsWnd::SayWhyNotEntered(const char* label)
{
    mCardKeptForWords = true;
    SayWhyThePlaceIsNotEntered(this, label);
}

void CMapsWnd::MoveOverPlaces(const TPoint& point, TWindow* holder, int32_t layout)
{
    const std::span<const TMapPlace> places = PlacesOf(layout);
    const TMapPlace* over = FindPlaceAt(places, holder, point);
    // A place left behind bears its seal, never its ring: a click there
    // goes nowhere.
    for (const TMapPlace& place : places)
        SetShown(holder->FindChild(place.window), &place == over && LeadsTo(place));
    // The card changes only as the pointer goes from one place to another;
    // the picture goes with it, and off every place there is none.
    if (over == mPlaceShown && mCardShown)
        return;
    mPlaceShown = over;
    mCardShown = true;
    ShowPlaceCard(layout, over);
    ShowPlacePicture(holder, layout, over);
}

void CMapsWnd::MoveOverMuseum(const TPoint& point, TWindow* holder)
{
    const int32_t rooms = ActiveRoomCount();
    for (int32_t room = 0; room < rooms; ++room)
        if (RoomPlace(room).area.Contains(point))
            ShowPicture(holder, mRoomPictures[room]);

    TWindow* head = FindOnTop("MapDescriptionHead");
    TWindow* body = FindOnTop("MapDescription");
    for (int32_t room = 0; room < kRoomCount; ++room) {
        if (!RoomPlace(room).area.Contains(point))
            continue;
        // The hidden dark room: whatever door is open stays open.
        if (room >= rooms) {
            ShowPicture(holder, mUnknownRoomPicture);
            SetCard(head, body, LabelText("map01_unknown_room_title"), LabelText(HiddenRoomWords()));
            return;
        }
        ShowLocationDescription(head, body, kRooms[room].screen);
        // A room beyond the reception's shut door keeps its own door shut.
        if (!ShowRoomsOpen()) {
            CloseOpenDoor();
            return;
        }
        // The door opens as the pointer comes in; a restart at each move
        // inside would hold it on its first frames.
        if (mDoors[room].open && mOpenDoor != room + 1)
            mDoors[room].open->Play("DoAnim");
        mOpenDoor = room + 1;
        return;
    }
    // The card tells of the room under the pointer, a passage's too, and of
    // none elsewhere; the picture goes with it.
    const TMuseumPassage* passage = FindPassageAt(point);
    ShowPicture(holder, PictureAt(mPassagePictures, passage ? size_t(passage - kPassages) : mPassagePictures.size()));
    ShowLocationDescription(head, body, passage ? passage->screen : kNoPlace);
    CloseOpenDoor();
}

void CMapsWnd::CloseOpenDoor()
{
    if (mOpenDoor >= 1 && mOpenDoor <= kRoomCount && mDoors[mOpenDoor - 1].close)
        mDoors[mOpenDoor - 1].close->Play("DoAnim");
    mOpenDoor = 0;
}

bool CMapsWnd::OnMouseUp(const TPoint& point)
{
    TWindow* holder = FindMapHolder();
    if (!holder)
        return true;
    // One click enters one place: windows that overlap never switch twice.
    // A place the click does not enter says why, as its card does: a place
    // left behind that it is done.
    const int32_t layout = ReadLayout();
    if (const TMapPlace* place = FindPlaceAt(PlacesOf(layout), holder, point)) {
        if (LeadsTo(*place))
            EnterMapScreen(TempleWayIn(place->screen->id));
        else
            SayWhyNotEntered(kPlaceDoneWords);
        return true;
    }
    if (layout != kMuseumLayout)
        return true;
    for (int32_t room = 0; room < kRoomCount; ++room)
        if (RoomPlace(room).area.Contains(point)) {
            if (room >= ActiveRoomCount())
                SayWhyNotEntered(HiddenRoomWords());
            else if (!ShowRoomsOpen())
                SayWhyNotEntered(kBeyondReceptionWords);
            else
                EnterMapScreen(kRooms[room].screen);
            return true;
        }
    if (const TMuseumPassage* passage = FindPassageAt(point)) {
        if (LeadsInto(*passage))
            EnterMapScreen(passage->screen);
        else if (const char* words = ShutPassageWords(*passage))
            SayWhyNotEntered(words);
    }
    return true;
}

const char* CMapsWnd::PlanTitleOf(int32_t screenId)
{
    const TScreenRow* row = FindScreenRow(screenId);
    if (row && FindRoom(screenId) && row->place.map == TScreenMap::Museum && row->place.title)
        return row->place.title;
    const TMuseumPassage* passage = FindPassage(screenId);
    return passage ? passage->title : nullptr;
}

void CMapsWnd::ShowLocationDescription(TWindow* head, TWindow* body, int32_t screenId)
{
    if (!head || !body)
        return;
    const char* titleLabel = PlanTitleOf(screenId);
    const TString title = titleLabel ? LabelText(titleLabel) : TString();
    TString text;
    // The rooms' cards count the items left; the dark room's also says
    // where its lamp lies.
    if (const TMuseumPassage* passage = FindPassage(screenId)) {
        const char* shut = LeadsInto(*passage) ? nullptr : ShutPassageWords(*passage);
        text = shut ? LabelText(shut) : DescribeRoom(screenId);
    } else if (titleLabel) {
        text = ShowRoomsOpen() ? DescribeRoom(screenId) + WaysOnElsewhere(screenId) : LabelText(kBeyondReceptionWords);
    }
    CGameMain* game = CGameMain::GetInstance();
    if (CGameScenario* actual = game ? game->GetActualScenario() : nullptr)
        game->SelectScenario(actual->mId);
    SetCard(head, body, title, text);
}

void CMapsWnd::Draw()
{
    TBegin2dGuard guard;
    bool playing = false;
    if (ReadLayout() == kMuseumLayout)
        for (int32_t room = 0; room < ActiveRoomCount(); ++room) {
            const TAnimatedSpritePtr& sprite = mOpenDoor == room + 1 ? mDoors[room].open : mDoors[room].close;
            if (sprite) {
                sprite->Draw(IdentitySpec(), -1);
                playing = playing || sprite->IsPlaying(0);
            }
        }
    // The map stands still but for a door opening or closing.
    if (TWindowManager* manager = TWindowManager::GetInstance(); manager && playing)
        manager->InvalidateAnimation();
}
