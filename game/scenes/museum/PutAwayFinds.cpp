/*
 * Ties two groups of items to the room that holds them and to a pair of progress flags, and works
 * out from those flags how many of a room's items are still due back. Both tables are constants
 * that last as long as the program, so a returned reference stays valid.
 */
#include "game/scenes/museum/PutAwayFinds.h"

#include "core/runtime/GameState.h"
#include "game/scenes/museum/FerrandArm.h"
#include "game/shell/ProgressKeys.h"
#include "game/shell/ScreenTable.h"

namespace {

// The diary comes first: its pick gives the build plan.
constexpr const char* kScalesThings[] = {"prof_diary", "yellowmug",       "red_books",      "brown_book",
                                         "buddha",     "gross_blue_book", "slim_blue_book", "weight"};
constexpr const char* kFerrandsTools[] = {CFerrandArm::kCupItem, CFerrandArm::kCutterItem};

// The tools come back with the words that send the player to them.
constexpr TPutAwayFinds kTools{ScreenId(EScreen::FerrandShow), ProgressKey::EnableFerrandArm,
                               ProgressKey::FerrandSecondDlg, kFerrandsTools};
constexpr TPutAwayFinds kThings{ScreenId(EScreen::MuseumBibliotheque), ProgressKey::MuseumScaleInfoPicked,
                                ProgressKey::MuseumBibSecondRound, kScalesThings};

}  // namespace

const TPutAwayFinds& FerrandsTools() { return kTools; }

const TPutAwayFinds& TheScalesThings() { return kThings; }

int32_t FindsDueBack(int32_t screen)
{
    if (!TGameState::GetInstance())
        return 0;
    // With its first flag set and its second clear, MuseumBibliotheque gives 8 and FerrandShow 2;
    // setting the second flag drops either to 0.
    for (const TPutAwayFinds* finds : {&kTools, &kThings})
        if (finds->screen == screen && ReadFlag(finds->broughtBy) && !ReadFlag(finds->markedBackBy))
            return int32_t(finds->items.size());
    return 0;
}
