/*
 * Plays the mini-game in its two stages, laying the loose scraps and then clicking the colour
 * objects. The game's lists say what is still to be done and whether each click took effect, while
 * the scene's sprites say where to click. The scraps must all be laid first, because the second
 * stage waits for the comparing to become active.
 */
#include "tests/assets/solver/IxtlacoyaPlayer.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "game/scenario/GameScenario.h"
#include "game/scenario/SpecialSprite.h"
#include "game/scenes/museum/IxtlacoyaMiniGame.h"

namespace {

using EList = IxtlacoyaLists::EList;
using EPlacement = IxtlacoyaLists::EPlacement;

// The middle of the scene's still picture of the name, where the game
// drew it last; none for a name without one.
bool MiddleOf(CGameScenario& scene, const TString& name, TPoint& middle)
{
    // The sprite's position is taken as its middle, with fractions cut off. On failure the
    // caller's point is left as it was.
    const CSpecialSprite* item = scene.FindSprite(name, false);
    if (!item || !item->sprite)
        return false;
    const TVec2 position = item->sprite->spec.GetPosition();
    middle = TPoint(int32_t(position.x), int32_t(position.y));
    return true;
}

bool PairMatched(const IxtlacoyaLists& lists, const IxtlacoyaLists::TEntry& pair)
{
    // Both names must agree, so pairs that share one object are still told apart. A pair not in
    // the list counts as unmatched.
    for (const IxtlacoyaLists::TEntry& entry : lists.List(EList::Compare))
        if (entry.name == pair.name && entry.otherName == pair.otherName)
            return entry.done;
    return false;
}

}  // namespace

bool TIxtlacoyaPlayer::LayScraps(WalkthroughDriver& driver, size_t most)
{
    const auto* game = static_cast<const CIxtlacoyaMiniGame*>(driver.ShownWindowOfKind(CIxtlacoyaMiniGame::ClassId()));
    CGameScenario* scene = driver.Scenario();
    if (!game || !scene) {
        ADD_FAILURE() << "no Ixtlacoya mini-game on screen";
        return false;
    }
    const IxtlacoyaLists& lists = game->Lists();
    size_t laid = 0;
    // The loop walks the game's live list across the clicks, so a click may change an entry's
    // state but must not add, remove or move entries.
    for (const IxtlacoyaLists::TEntry& carry : lists.List(EList::Carry)) {
        if (laid == most)
            break;
        // A scrap that is not waiting is passed over without counting: with most at 2 and the
        // first scrap already placed, the second and third are laid.
        if (lists.GetSelectState(carry.name) != EPlacement::Waiting)
            continue;
        ++laid;
        TPoint from, to;
        if (!MiddleOf(*scene, carry.name, from) || !MiddleOf(*scene, carry.otherName, to)) {
            ADD_FAILURE() << "no picture for " << carry.name.CStr() << " or its place " << carry.otherName.CStr();
            return false;
        }
        driver.ClickAt(from);
        driver.ClickAt(to);
        // Asked right after the second click with no wait, so the lists must know of the placing
        // by then.
        if (lists.GetSelectState(carry.name) != EPlacement::Placed) {
            ADD_FAILURE() << carry.name.CStr() << " was not laid on " << carry.otherName.CStr();
            return false;
        }
    }
    return true;
}

bool TIxtlacoyaPlayer::Solve(WalkthroughDriver& driver)
{
    if (!LayScraps(driver, std::numeric_limits<size_t>::max()))
        return false;
    const auto* game = static_cast<const CIxtlacoyaMiniGame*>(driver.ShownWindowOfKind(CIxtlacoyaMiniGame::ClassId()));
    CGameScenario* scene = driver.Scenario();
    const IxtlacoyaLists& lists = game->Lists();
    // The words that open the comparing come first.
    if (!driver.Until("the colour photograph open", [game] { return game->IsCompareActive(); }))
        return false;
    // The words are closed only if they come; their absence is no failure.
    if (driver.WaitForDialog())
        driver.CloseDialog();
    for (const IxtlacoyaLists::TEntry& pair : lists.List(EList::Compare)) {
        // Pairs matched earlier are skipped, so a comparison already begun can be finished from
        // where it stands.
        if (pair.done)
            continue;
        // The pair's colour object comes second.
        TPoint at;
        if (!MiddleOf(*scene, pair.otherName, at)) {
            ADD_FAILURE() << "no picture for " << pair.otherName.CStr();
            return false;
        }
        driver.ClickAt(at);
        // Each match is waited for before the next object is clicked, so no two pairs are in
        // progress at once.
        if (!driver.Until(
                "the pair of " + std::string(pair.otherName.CStr()) + " matched",
                [&lists, &pair] { return PairMatched(lists, pair); }, 5000))
            return false;
    }
    // The tick after the last match counts the pairs.
    return driver.Until("the comparison won", [game] { return game->IsCompareWon(); });
}
