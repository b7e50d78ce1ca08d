#pragma once
// The state of play the claims table's conditions are evaluated against
// (ClaimsTable), read from the running game as a player could learn it:
// the progress keys, the inventory bar and the mini-game bar, each scene's
// items and places (from the scene while the game holds it, else from the
// saved game's record of it, else as its screen's script lays it out), the
// list a scene shows, the scale's pans as it keeps them, and the title on
// the map's card.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/assets/support/ClaimsTable.h"

TClaimState PlayedClaimState();

// The titles the map's cards show now.
std::vector<std::string> CardTitlesShown();
// The state, its map's card also telling of the titles given: words in a
// box over a map speak of the card they opened over, which the click that
// closes them may change.
TClaimState WithCardsShown(TClaimState state, std::vector<std::string> titles);

// The names of the items of the screen's scene in the order of its
// script's item list, which the saved game's records follow; empty for a
// screen without a scene or whose script cannot be read.
const std::vector<std::string>& SceneItemNames(int32_t screen);
// Those of its places that take a carried thing of their name (a show
// case, a stand, a part's place).
const std::vector<std::string>& SceneBoxNames(int32_t screen);
// Those it hands to a bar, the inventory or the mini-game's: each has a
// picture for it.
const std::vector<std::string>& SceneCarriedNames(int32_t screen);

// Things the game's code hands to the inventory, which no scene's item
// list hands over: the professor's plan from the library's notebook, the
// mended letter, the temples' pieces of the map.
const std::vector<std::string>& ThingsHandedOverByTheGame();

// The things on a pan of the scale in the scale's saved text, one record
// a thing: "weight|side|kind|rest x|rest y|sprite|lifted|x|y;". A record
// too short or of no known kind is passed over; a lifted thing is in the
// hand, not on a pan.
std::vector<std::string> ThingsOnPans(const std::string& saved);
