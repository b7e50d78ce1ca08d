/*
 * Ties a screen id to the progress key of its puzzle and to a function that builds a player for
 * it. FindScreenPuzzle scans a constant table and returns a pointer to the matching row; calling
 * that row's makePlayer gives the caller a new player that it owns. The rows hold plain function
 * pointers, so the small templates turn a player type or a screen id into a function without
 * arguments.
 */
#include "tests/assets/solver/ScreenPuzzles.h"

#include "tests/assets/solver/BoatEnginePlayer.h"
#include "tests/assets/solver/CardPuzzlePlayer.h"
#include "tests/assets/solver/CarryPlacePlayer.h"
#include "tests/assets/solver/DarkRoomPuzzlePlayer.h"
#include "tests/assets/solver/FireAltarPlayer.h"
#include "tests/assets/solver/IxtlacoyaPlayer.h"
#include "tests/assets/solver/MuseumMapPuzzlePlayer.h"
#include "tests/assets/solver/MuseumScalePlayer.h"
#include "tests/assets/solver/ProfBagPlayer.h"
#include "tests/assets/solver/ProfSafePlayer.h"
#include "tests/assets/solver/RestorerPlayer.h"
#include "tests/assets/solver/TornLetterPlayer.h"
#include "tests/assets/solver/WaterAltarPlayer.h"

namespace {

template <class TPlayer> std::unique_ptr<IPuzzlePlayer> Make() { return std::make_unique<TPlayer>(); }

// The screen is a template argument because makePlayer takes none and a plain function pointer
// cannot carry an id: Door<10016> is a function of its own, with 10016 built in.
template <int32_t kScreen> std::unique_ptr<IPuzzlePlayer> Door()
{
    return std::make_unique<TCarryPlacePlayer>(TCarryPlacePlayer::ForTempleDoor(kScreen));
}

template <int32_t kScreen> std::unique_ptr<IPuzzlePlayer> SmallAltar()
{
    return std::make_unique<TCarryPlacePlayer>(TCarryPlacePlayer::ForSmallAltar(kScreen));
}

std::unique_ptr<IPuzzlePlayer> MainAltar() { return std::make_unique<TCarryPlacePlayer>(TCarryPlacePlayer::ForMainAltar()); }

// The safe and the bag open onto hunts: their lock is the puzzle. The
// statue's arm and the great temple's door take carried things, which a
// player tries there as anywhere.
const TScreenPuzzle kPuzzles[] = {
    {20001, "ProfSafeOpened", &Make<TProfSafePlayer>},
    {20002, "ProfPuzzleFinished", &Make<TTornLetterPlayer>},
    {20003, "MMPuzleIsFinished", &Make<TMuseumMapPuzzlePlayer>},
    {20005, "DRPuzleIsFinished", &Make<TDarkRoomPuzzlePlayer>},
    {20006, "MuseumScaleFinished", &Make<TMuseumScalePlayer>},
    {20007, "ProfBagOpened", &Make<TProfBagPlayer>},
    {20008, "EBRestauratorFinished", &Make<TRestorerPlayer>},
    {20009, "Ixtlacoya_minigame_finish", &Make<TIxtlacoyaPlayer>},
    {20020, "BoatEngineIsFinished", &Make<TBoatEnginePlayer>},
    {20021, "CardPuzzleIsFinished", &Make<TCardPuzzlePlayer>},
    {20022, "EarthTempleMiniFinished", &SmallAltar<20022>},
    {20023, "WaterTempleMiniFinished", &Make<TWaterAltarPlayer>},
    {20024, "FireTempleMiniFinished", &Make<TFireAltarPlayer>},
    {20025, "AirTempleMiniFinished", &SmallAltar<20025>},
    {10016, "EarthTempleDoorFinished", &Door<10016>},
    {10017, "FireTempleDoorFinished", &Door<10017>},
    {10018, "AirTempleDoorFinished", &Door<10018>},
    {10019, "WaterTempleDoorFinished", &Door<10019>},
    {10026, "MainTempleOltarFinished", &MainAltar},
};

}  // namespace

// The row returned lives in a static array, so the pointer stays valid and must not be freed.
// Screen 20022 gives its small altar row; 20004 has no row and gives null.
const TScreenPuzzle* FindScreenPuzzle(int32_t screen)
{
    // Taken by reference, since the address of a copy would dangle once the loop is left.
    for (const TScreenPuzzle& puzzle : kPuzzles)
        if (puzzle.screen == screen)
            return &puzzle;
    return nullptr;
}
