#pragma once

#include "core/base/String.h"

// What the village still holds back of the launch, read from the game's
// state alone, for the words that send the player on: the storehouse's
// search and the engine wired there, the merchant's chairs. The lodging's
// search is not among them: its own words come once it is done, and the
// landing stage names it for as long as it is not.
class VillageErrands {
public:
    // The engine has reached the player: it is carried, or it is on the
    // boat (set last of the parts, or by the landing stage's skip, which
    // sets them all).
    static bool EngineHandedOver();
    // The places still holding a part of the launch, as the end of the
    // names of the words that name them: "_storehouse" while the storehouse
    // is still to be searched, else "_engine" while its engine has not been
    // handed over; then "_merchant" while he still has the chairs. "" when
    // neither holds one.
    static TString PlacesLeftSuffix();
};
