/*
 * Describes the museum's screens as constant data: each row ties a screen id to its Lua script,
 * its window name, its kind, its place on a map and the function that creates its window. The
 * scene headers are included just for those `Create` functions, whose addresses the rows store, so
 * no window is built here. Six rows lie on the museum's plan with an area and a title, the back
 * hall names the chapter's map instead, and the others leave the map part empty.
 */
#include "game/scenes/museum/MuseumScreens.h"

#include "game/scenes/museum/Chamber.h"
#include "game/scenes/museum/DarkRoom.h"
#include "game/scenes/museum/DarkRoomPuzzle.h"
#include "game/scenes/museum/FerrandArm.h"
#include "game/scenes/museum/FerrandShow.h"
#include "game/scenes/museum/IxtlacoyaMiniGame.h"
#include "game/scenes/museum/IxtlacoyaShow.h"
#include "game/scenes/museum/MuseumBack.h"
#include "game/scenes/museum/MuseumBackReception.h"
#include "game/scenes/museum/MuseumBibliotheque.h"
#include "game/scenes/museum/MuseumMapPuzzle.h"
#include "game/scenes/museum/MuseumScaleWindow.h"
#include "game/scenes/museum/StorageRoom.h"
#include "game/shell/ProgressKeys.h"

namespace {

using enum TScreenKind;
using enum TScreenMap;
using enum EScreen;

}  // namespace

// The span owns nothing: it views the one table below, so callers may keep it, and each call gives
// the same rows.
std::span<const TScreenRow> MuseumScreens()
{
    // Being static, the table is built on the first call and outlives it; a plain local array
    // would leave the returned span dangling. Neighbouring areas can share an edge without
    // overlapping: at x = 508, y = 300 the point is past the Ixtlacoya room (408 to 508) and
    // inside the storage room (508 to 552). The library's script path is also written out in
    // MuseumScaleWindow.cpp, which passes it to `SwapMapScreen`, so change both together.
    static const TScreenRow screens[] = {
        // The plan's rooms are fixed areas, whose right and bottom edges
        // lie just outside them.
        {ScreenId(MuseumBack),
         "scripts/museumback.lua",
         "museumbackwindow",
         Location,
         {.map = Chapter, .window = "Museum"},
         &CMuseumBack::Create},
        {ScreenId(MuseumBackReception),
         "scripts/museumbackreception.lua",
         "museumbackreceptionwindow",
         Location,
         {},
         &CMuseumBackReception::Create},
        {ScreenId(MuseumMapPuzzle),
         "scripts/museummappuzzle.lua",
         "museummappuzzlewindow",
         Puzzle,
         {},
         &CMuseumMapPuzzle::Create},
        {ScreenId(FerrandShow),
         "scripts/ferrandshow.lua",
         "ferrandshowwindow",
         Location,
         {.map = Museum, .area = {408, 352, 508, 431}, .title = "map01_ferrand_title", .searched = true},
         &CFerrandShow::Create},
        // The arm opens on a hunt: it has the scenes' bars.
        {ScreenId(FerrandArm), "scripts/ferrandarm.lua", "ferrandarmwindow", Location, {}, &CFerrandArm::Create},
        {ScreenId(IxtlacoyaShow),
         "scripts/ixtlacoya.lua",
         "ixtlacoyawindow",
         Location,
         {.map = Museum, .area = {408, 248, 508, 333}, .title = "map01_ixtlacoya_title", .searched = true},
         &CIxtlacoyaShow::Create},
        {ScreenId(IxtlacoyaMiniGame),
         "scripts/ixtlacoya_minigame.lua",
         "IxtlacoyaMiniGameWindow",
         MiniGame,
         {},
         &CIxtlacoyaMiniGame::Create},
        {ScreenId(Chamber),
         "scripts/chamber.lua",
         "chamberwindow",
         Location,
         {.map = Museum, .area = {552, 257, 588, 305}, .title = "map01_chamber_title", .searched = true},
         &CChamber::Create},
        {ScreenId(StorageRoom),
         "scripts/storageroom.lua",
         "storageroomwindow",
         Location,
         {.map = Museum, .area = {508, 248, 552, 333}, .title = "map01_storage_room_title", .searched = true},
         &CStorageRoom::Create},
        {ScreenId(MuseumBibliotheque),
         "scripts/museumbibiliothec.lua",
         "museumbibiliothecwindow",
         Location,
         {.map = Museum, .area = {508, 384, 596, 469}, .title = "map01_bibliotheque_title", .searched = true},
         &CMuseumBibliotheque::Create},
        {ScreenId(MuseumScale),
         "scripts/museumscale.lua",
         "MuseumScaleWindow",
         Puzzle,
         {},
         &CMuseumScaleWindow::Create},
        // The plan hides the dark room until its door is open.
        {ScreenId(DarkRoom),
         "scripts/darkroom.lua",
         "darkroomwindow",
         Location,
         {.map = Museum,
          .area = {408, 437, 503, 469},
          .openedBy = ProgressKey::MuseumBibDoorOpened,
          .title = "map01_darkroom_title",
          .searched = true},
         &CDarkRoom::Create},
        {ScreenId(DarkRoomPuzzle),
         "scripts/darkroompuzzle.lua",
         "darkroompuzzlewindow",
         Puzzle,
         {},
         &CDarkRoomPuzzle::Create},
    };
    // The array converts to a span that takes its length from the type, so a new row needs no
    // count changed.
    return screens;
}
