#pragma once

#include <cstdint>

#include "core/base/String.h"

// The file name of a new player's saved game under "user:": the player's name
// with every "/", "\", "..", ":" and control character made "_", so that the
// file stays in the player folder whatever the name, then "_" and the timer
// as a signed decimal.
TString PlayerFileName(const TString& playerName, uint32_t timer);

// Whether the file name is one PlayerFileName gives for the player's name,
// whatever the timer.
bool IsPlayerFileNameOf(const TString& fileName, const TString& playerName);

// The player's name a saved game's file name was made of by PlayerFileName:
// what comes before its last "_", when the file name is the one that name
// gives; "" for any other file name.
TString PlayerNameOfFile(const TString& fileName);
