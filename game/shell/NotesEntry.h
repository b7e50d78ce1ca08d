#pragma once

#include "core/base/String.h"
#include "core/graphics/Sprite.h"

// One entry of the professor's notes: a name, and a picture or a text (which
// may hold "<br>" line breaks). The game object owns the entries.
struct NotesEntry {
    TString name;
    TSpritePtr picture;
    TString text;
};
