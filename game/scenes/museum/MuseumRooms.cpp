#include "game/scenes/museum/MuseumRooms.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "core/runtime/GameState.h"
#include "game/shell/GameMain.h"
#include "game/scenes/WordList.h"
#include "game/shell/LabelText.h"
#include "game/shell/ProgressKeys.h"
#include "game/shell/ScreenTable.h"

namespace {

// The back hall hides nothing: it is done once its door is open, which the
// reception's first words mark. The reception is done with its list and
// its double door gone through, the one way on to the show rooms. A room
// with more keys has work that outlasts its
// search: the Ixtlacoya room's two show cases and its calendar stone with
// the staff behind the photograph, the statue's case. The library is done
// once its hidden door is open, which only its second search and the scale
// lead to.
const TMuseumRoom kRooms[] = {
    {ScreenId(EScreen::MuseumBack), {ProgressKey::MuseumBackReceptionOpened}, "museum_room_back_hall"},
    {ScreenId(EScreen::MuseumBackReception),
     {ProgressKey::MuseumBackReceptionFinished, ProgressKey::MuseumBackFinished},
     "museum_room_reception"},
    {ScreenId(EScreen::IxtlacoyaShow),
     {ProgressKey::IxtlacoyaAllItemCollected, ProgressKey::IxtlacoyaPushBackFinished,
      ProgressKey::Ixtlacoya_minigame_finish, ProgressKey::IxtlacoyaLastDialogSaid},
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

bool HasEnteredTheBackRooms()
{
    const char* const firstWords[] = {ProgressKey::IxtlacoyaOpened, ProgressKey::StorageRoomOpened,
                                      ProgressKey::ChamberOpened, ProgressKey::FerrandOpened,
                                      ProgressKey::MuseumBibliothequeOpened};
    return TGameState::GetInstance() &&
           std::any_of(std::begin(firstWords), std::end(firstWords), [](const char* key) { return ReadFlag(key); });
}

int32_t ShowPiecesCarried()
{
    constexpr const char* kShowPieces[kShowPieceCount] = {"gold_mask", "feather_fan"};
    CGameMain* game = CGameMain::GetInstance();
    return game ? int32_t(std::count_if(std::begin(kShowPieces), std::end(kShowPieces),
                                        [game](const char* piece) { return game->FindInventoryItem(piece); }))
                : 0;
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
