#pragma once

#include "core/base/String.h"

// What a box that opens by itself sets once the player closes it (not as it
// opens), as part of its "DisplayDialog{...}" table: ", read = { KEY, VALUE }"
// (its popup hands it to the script's "MarkRead"). A game closed over the
// box finds the key as it was, and the box is shown again.
TString ReadMarkText(const char* key, const TString& value = "1");
