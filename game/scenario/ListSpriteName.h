#pragma once

#include "core/base/String.h"

// The list picture's name for a scene picture's: the first "_70", "_20",
// "_10", "_99", "_3" and "_5" taken out, in that order, then one trailing
// "_". The build names the list pictures it makes by it too.
TString ListSpriteName(const TString& spriteName);
