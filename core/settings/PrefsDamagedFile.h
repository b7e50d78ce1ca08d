#pragma once
#include "core/base/String.h"

#include <cstdint>
#include <vector>

// The player folder's stored files (the preference store, the saved games)
// as they are read whole or not at all, and kept aside when they cannot be
// used: a damaged file goes to "<file>.bad" (or "<file>.bad2" and up, never
// over an earlier one), so that nothing a player could still want is lost
// to the save that replaces it.

// False unless every byte was read. A file far beyond any the game keeps
// (1 GiB) is damage, and is not taken into memory.
bool ReadWholeFile(const TString& path, std::vector<uint8_t>& bytes);

// "<location>.bad", or "<location>.bad2" and up to "<location>.bad100" when
// that is taken; "" when every name is taken, which is remembered for the
// run.
TString UnusedKeepingName(const TString& location);

// A file that could not be kept aside in this run because every name for it
// was taken, and still is; "" when there is none.
TString FileWithoutKeepingName();

// Moves the file to its keeping name and gives that name; "" (logged) when
// it could not be moved.
TString MoveDamagedFileAside(const TString& location);
