#include "game/maps/MapsWnd.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/graphics/Renderer.h"
#include "core/runtime/AssetMap.h"
#include "core/runtime/GameState.h"
#include "core/runtime/Platform.h"
#include "core/settings/StringTable.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "core/windows/widgets/Image.h"
#include "core/windows/widgets/Text.h"
#include "game/dialogs/ChildWindows.h"
#include "game/maps/MapScreenSwitch.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "game/shell/GameMain.h"
#include "game/temple/TempleWayIn.h"

namespace {

constexpr uint32_t kTimerPeriod = 16;
// A close sprite rests on the frame that shows its door shut.
constexpr int32_t kDoorShutFrame = 5;

enum ELayout { kMuseumLayout = 0, kVillageLayout = 2, kTempleLayout = 3 };
// A screen id of no place: its description is empty.
constexpr int32_t kNoPlace = -1;

// Where a door animation stands: a corner point to which half the
// animation's frame is added on the axes that say so.
struct TDoorPlace {
    float x;
    float y;
    bool addHalfWidth;
    bool addHalfHeight;
};

struct TMuseumRoom {
    TRect area;
    int32_t screen;
    const char* picture;
    const char* openAnimation;
    const char* closeAnimation;
    TDoorPlace open;
    TDoorPlace close;
};

// The areas' right and bottom edges lie just outside them.
const TMuseumRoom kRooms[CMapsWnd::kRoomCount] = {
    {{408, 248, 508, 333},
     10005,
     "images/backgrounds/maps/museum/ixtlacoyapic",
     "anims/ajto01nyit",
     "anims/ajto01zar",
     {448, 288, true, true},
     {448, 288, true, true}},
    {{508, 248, 552, 333},
     10007,
     "images/backgrounds/maps/museum/storagepic",
     "anims/ajto01nyit",
     "anims/ajto01zar",
     {499, 288, true, true},
     {499, 288, true, true}},
    {{552, 257, 588, 305},
     10006,
     "images/backgrounds/maps/museum/chamberpic",
     "anims/ajto01nyit",
     "anims/ajto01zar",
     {545, 260, true, true},
     {545, 260, true, true}},
    {{408, 352, 508, 431},
     10004,
     "images/backgrounds/maps/museum/ferrandpic",
     "anims/ajto02nyit",
     "anims/ajto02zar",
     {463, 347, false, true},
     {463, 347, false, true}},
    {{508, 384, 596, 469},
     10008,
     "images/backgrounds/maps/museum/bibliothecpic",
     "anims/ajto02nyit",
     "anims/ajto02zar",
     {560, 374, false, true},
     {560, 374, false, true}},
    {{408, 437, 503, 469},
     10009,
     "images/backgrounds/maps/museum/darkroompic",
     "anims/ajto03nyit",
     "anims/ajto03zar",
     {499, 437, false, false},
     {476, 437, false, false}},
};

const char* const kDoorAnimations[] = {"anims/ajto01nyit", "anims/ajto01zar",  "anims/ajto02nyit",
                                       "anims/ajto02zar",  "anims/ajto03nyit", "anims/ajto03zar"};

struct TMapPlace {
    const char* window;
    int32_t screen;
};

// "hotel" is hit by its fixed area, not by its window.
const TMapPlace kVillage[] = {{"halasz", 10011}, {"raktar", 10013}, {"kereskedo", 10012}, {"hotel", 10014}};
const char* const kVillagePictures[] = {
    "images/backgrounds/maps/village/landing_stage", "images/backgrounds/maps/village/daraktar",
    "images/backgrounds/maps/village/merchant_house", "images/backgrounds/maps/village/village_prof_house"};
constexpr size_t kHotel = 3;
const TRect kHotelArea(582, 175, 658, 282);

// The great temple's place leads to its door: the screen it was first meant
// for (10020) was never made. An element temple's place leads through its
// door, or into its hall once the door is open (TempleWayIn). The camp
// before the temples, where the temple map is first opened, keeps a place,
// so that its search can be taken up again.
const TMapPlace kTemples[] = {{"fotemplom", 10025}, {"t1", 10016}, {"t2", 10017},
                              {"t3", 10019},        {"t4", 10018}, {"camp", 10015}};

// The titles of the rooms whose items the description counts. The dark
// room has one too, for its card to say where its lamp lies.
const TMapPlace kRoomTitles[] = {{"map01_ferrand_title", 10004},      {"map01_ixtlacoya_title", 10005},
                                 {"map01_chamber_title", 10006},      {"map01_storage_room_title", 10007},
                                 {"map01_bibliotheque_title", 10008}, {"map01_darkroom_title", 10009}};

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
const TWayOnElsewhere kWaysOnElsewhere[] = {{10009, "zseblampa", "DRShutterOpened", "map01_darkroom_lamp"}};

// The hunt's states that the scene lists from the start; the lower ones
// are the reserves that fill its list.
constexpr int32_t kFirstKeyItemState = 3;

struct TItemsLeft {
    int32_t items = 0;
    int32_t keyItems = 0;
};

// Counted from the items themselves: the listed ones not yet found, the key
// items among them, and with both the box items still waiting for their
// things. (The scenario's counter of key items found also counts the
// reserves, and took the difference below zero.)
TItemsLeft ItemsLeftIn(const CGameScenario& scenario)
{
    TItemsLeft left;
    const std::vector<CGameItem*>& shadows = scenario.mShadowItems;
    for (const std::unique_ptr<CGameItem>& item : scenario.mItems) {
        if (item->notListed || item->picked || std::find(shadows.begin(), shadows.end(), item.get()) != shadows.end())
            continue;
        ++left.items;
        if (item->state >= kFirstKeyItemState)
            ++left.keyItems;
    }
    const int32_t boxItems = int32_t(scenario.mBoxItems.size());
    left.items += boxItems;
    left.keyItems += boxItems;
    return left;
}

int32_t ReadLayout()
{
    CGameMain* game = CGameMain::GetInstance();
    return game ? game->ReadChapterID() : -1;
}

TString Localised(const char* label)
{
    TPlatform* platform = TPlatform::GetInstance();
    TStringTable* strings = platform ? platform->GetStringTable() : nullptr;
    return strings ? strings->GetString(label) : TString();
}

// The notes of the ways on that lie elsewhere for the place now, each on a
// line of its own.
TString WaysOnElsewhere(int32_t screenId)
{
    TGameState* state = TGameState::GetInstance();
    CGameMain* game = CGameMain::GetInstance();
    TString notes;
    for (const TWayOnElsewhere& way : kWaysOnElsewhere)
        if (way.screen == screenId && state && game && state->GetState(way.pastKey) != "1" &&
            !game->FindInventoryItem(way.item))
            notes += "<br>" + Localised(way.note);
    return notes;
}

bool IsOverVillagePlace(size_t index, TWindow* window, const TPoint& point)
{
    return window && (index == kHotel ? kHotelArea.Contains(point) : IsOver(window, point));
}

void ShowPicture(TWindow* holder, const TTexturePtr& picture)
{
    if (TImage* image = TImage::CastFromWindow(holder->FindChild("DYNKEP")))
        image->SetImage(picture, 1.0f);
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
    TWindowManager* manager = TWindowManager::GetInstance();
    TModalWindow* top = manager ? manager->GetTopModal() : nullptr;
    TWindow* head = top ? top->FindChild("MapDescriptionHead") : nullptr;
    TWindow* body = top ? top->FindChild("MapDescription") : nullptr;
    CGameMain* game = CGameMain::GetInstance();
    if (holder && head && body && game)
        if (CGameScenario* scenario = game->GetActualScenario())
            ShowLocationDescription(head, body, scenario->mId);
    if (!holder)
        return;
    switch (ReadLayout()) {
    case kVillageLayout:
        InitVillage(holder);
        break;
    case kTempleLayout:
        for (const TMapPlace& temple : kTemples)
            SetShown(holder->FindChild(temple.window), false);
        break;
    case kMuseumLayout:
        InitMuseum();
        break;
    default:
        break;
    }
}

void CMapsWnd::InitVillage(TWindow* holder)
{
    for (const TMapPlace& place : kVillage)
        SetShown(holder->FindChild(place.window), false);
    for (size_t i = 0; i < mVillagePictures.size(); ++i)
        mVillagePictures[i] = TTexture::Get(kVillagePictures[i], 0);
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
            const TMuseumRoom& table = kRooms[room];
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
}

bool CMapsWnd::OnTimer()
{
    TWindow* holder = FindMapHolder();
    TGameState* state = TGameState::GetInstance();
    if (state && holder && holder->FindChild("HiddenIn"))
        mDarkRoomHidden = state->GetState("MuseumBibDoorOpened") == "0";
    if (!mPictureInitialised && holder) {
        CGameMain* game = CGameMain::GetInstance();
        const int32_t screen = game ? game->GetActualScreen() : -1;
        for (int32_t room = 0; room < ActiveRoomCount(); ++room)
            if (kRooms[room].screen == screen)
                ShowPicture(holder, mRoomPictures[room]);
        mPictureInitialised = true;
    }
    return true;
}

bool CMapsWnd::OnMouseMove(const TPoint& point)
{
    TWindow* holder = FindMapHolder();
    if (!holder)
        return false;
    switch (ReadLayout()) {
    case kVillageLayout:
        MoveOverVillage(point, holder);
        break;
    case kTempleLayout:
        MoveOverTemples(point, holder);
        break;
    case kMuseumLayout:
        MoveOverMuseum(point, holder);
        break;
    default:
        break;
    }
    return false;
}

void CMapsWnd::MoveOverVillage(const TPoint& point, TWindow* holder)
{
    for (size_t i = 0; i < std::size(kVillage); ++i) {
        TWindow* window = holder->FindChild(kVillage[i].window);
        const bool over = IsOverVillagePlace(i, window, point);
        SetShown(window, over);
        if (over)
            ShowPicture(holder, mVillagePictures[i]);
    }
}

void CMapsWnd::MoveOverTemples(const TPoint& point, TWindow* holder)
{
    for (const TMapPlace& temple : kTemples) {
        TWindow* window = holder->FindChild(temple.window);
        SetShown(window, IsOver(window, point));
    }
}

void CMapsWnd::MoveOverMuseum(const TPoint& point, TWindow* holder)
{
    const int32_t rooms = ActiveRoomCount();
    for (int32_t room = 0; room < rooms; ++room)
        if (kRooms[room].area.Contains(point))
            ShowPicture(holder, mRoomPictures[room]);

    TWindowManager* manager = TWindowManager::GetInstance();
    TModalWindow* top = manager ? manager->GetTopModal() : nullptr;
    TWindow* head = top ? top->FindChild("MapDescriptionHead") : nullptr;
    TWindow* body = top ? top->FindChild("MapDescription") : nullptr;
    for (int32_t room = 0; room < kRoomCount; ++room) {
        if (!kRooms[room].area.Contains(point))
            continue;
        // The hidden dark room's area is as if the pointer were on no room,
        // except that whatever door is open stays open.
        if (room >= rooms) {
            ShowLocationDescription(head, body, kNoPlace);
            return;
        }
        ShowLocationDescription(head, body, kRooms[room].screen);
        // The door opens as the pointer comes in; a restart at each move
        // inside would hold it on its first frames.
        if (mDoors[room].open && mOpenDoor != room + 1)
            mDoors[room].open->Play("DoAnim");
        mOpenDoor = room + 1;
        return;
    }
    // The card tells of the room under the pointer, and of none elsewhere.
    ShowLocationDescription(head, body, kNoPlace);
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
    switch (ReadLayout()) {
    case kVillageLayout:
        for (size_t i = 0; i < std::size(kVillage); ++i)
            if (IsOverVillagePlace(i, holder->FindChild(kVillage[i].window), point)) {
                EnterMapScreen(kVillage[i].screen);
                break;
            }
        break;
    case kTempleLayout:
        for (const TMapPlace& temple : kTemples)
            if (IsOver(holder->FindChild(temple.window), point)) {
                EnterMapScreen(TempleWayIn(temple.screen));
                break;
            }
        break;
    case kMuseumLayout:
        for (int32_t room = 0; room < ActiveRoomCount(); ++room)
            if (kRooms[room].area.Contains(point)) {
                EnterMapScreen(kRooms[room].screen);
                break;
            }
        break;
    default:
        break;
    }
    return true;
}

void CMapsWnd::ShowLocationDescription(TWindow* head, TWindow* body, int32_t screenId)
{
    if (!head || !body)
        return;
    const TString itemsLeft = Localised("map_left_items");
    const TString keyItemsLeft = Localised("map_left_key_items");
    const TString notEntered = Localised("maps_not_entered");
    CGameMain* game = CGameMain::GetInstance();
    // Found without selecting it: selecting a room's scenario would hand
    // the game object its hint flags and refill the hint meter.
    CGameScenario* scenario = game ? game->FindLoadedScenario(screenId) : nullptr;
    TString title;
    TString text;
    for (const TMapPlace& room : kRoomTitles) {
        if (room.screen != screenId)
            continue;
        title = Localised(room.window);
        if (scenario) {
            const TItemsLeft left = ItemsLeftIn(*scenario);
            text = TString::Format("%s: <b>%d</b> | %s: <b>%d</b>", itemsLeft.CStr(), left.items, keyItemsLeft.CStr(),
                                   left.keyItems);
        } else {
            text = notEntered;
        }
        text += WaysOnElsewhere(screenId);
    }
    if (game)
        if (CGameScenario* actual = game->GetActualScenario())
            game->SelectScenario(actual->mId);
    if (head->IsKindOf(TText::ClassId()) && body->IsKindOf(TText::ClassId())) {
        static_cast<TText*>(head)->SetText(title);
        static_cast<TText*>(body)->SetText(text);
    }
}

void CMapsWnd::Draw()
{
    TBegin2dGuard guard;
    if (ReadLayout() == kMuseumLayout)
        for (int32_t room = 0; room < ActiveRoomCount(); ++room) {
            const TAnimatedSpritePtr& sprite = mOpenDoor == room + 1 ? mDoors[room].open : mDoors[room].close;
            if (sprite)
                sprite->Draw(IdentitySpec(), -1);
        }
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->Invalidate();
}
