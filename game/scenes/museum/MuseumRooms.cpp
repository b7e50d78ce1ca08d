#include "game/scenes/museum/MuseumRooms.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "core/runtime/GameState.h"
#include "game/scenes/WordList.h"
#include "game/shell/LabelText.h"
#include "game/shell/ProgressKeys.h"
#include "game/shell/ScreenTable.h"

namespace {

// The reception is done once its list is and the player has gone on
// through its door; a room with a second key has work that outlasts its
// search (the mini-game, the statue's case); the library is done once its
// hidden door is open, which only its second search and the scale lead to.
const TMuseumRoom kRooms[] = {
    {ScreenId(EScreen::MuseumBack), {ProgressKey::MuseumBackFinished}, "museum_room_back_hall"},
    {ScreenId(EScreen::MuseumBackReception),
     {ProgressKey::MuseumBackFinished, ProgressKey::MuseumBackReceptionFinished},
     "museum_room_reception"},
    {ScreenId(EScreen::IxtlacoyaShow),
     {ProgressKey::IxtlacoyaLastDialogSaid, ProgressKey::Ixtlacoya_minigame_finish},
     "museum_room_ixtlacoya"},
    {ScreenId(EScreen::StorageRoom), {ProgressKey::StorageRoomLastDialog}, "museum_room_storage"},
    {ScreenId(EScreen::Chamber), {ProgressKey::ChamberAllItemCollected}, "museum_room_chamber"},
    {ScreenId(EScreen::FerrandShow),
     {ProgressKey::FerrandAllItemCollected, ProgressKey::FerrandArmFinished},
     "museum_room_ferrand"},
    {ScreenId(EScreen::MuseumBibliotheque), {ProgressKey::MuseumBibDoorOpened}, "museum_room_library"},
    {ScreenId(EScreen::DarkRoom), {ProgressKey::DRPuzleIsFinished}, "museum_room_dark_room"},
};

}  // namespace

std::span<const TMuseumRoom> MuseumRooms() { return kRooms; }

const TMuseumRoom* FindMuseumRoom(int32_t screen)
{
    const auto room = std::find_if(std::begin(kRooms), std::end(kRooms),
                                   [screen](const TMuseumRoom& candidate) { return candidate.screen == screen; });
    return room == std::end(kRooms) ? nullptr : &*room;
}

bool IsMuseumRoomDone(const TMuseumRoom& room)
{
    return TGameState::GetInstance() && std::all_of(std::begin(room.doneKeys), std::end(room.doneKeys),
                                                    [](const char* key) { return !key || ReadFlag(key); });
}

bool HasMuseumRoomsLeft()
{
    return TGameState::GetInstance() && std::any_of(std::begin(kRooms), std::end(kRooms),
                                                    [](const TMuseumRoom& room) { return !IsMuseumRoomDone(room); });
}

TString NameMuseumRoomsLeft()
{
    std::vector<TString> names;
    if (TGameState::GetInstance())
        for (const TMuseumRoom& room : kRooms)
            if (!IsMuseumRoomDone(room))
                names.push_back(LabelText(room.name));
    return ListInWords(names);
}
