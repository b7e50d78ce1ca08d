#pragma once

#include <cstdint>

#include "core/base/String.h"

class CGameItem;

// One entry of the hidden-object item list page.
struct CItemListEntry {
    TString name;
    // The scene items of that name still to be found.
    int32_t count = 0;
    // The entry stands for an item already picked.
    bool found = false;
    // The found entry has finished leaving the page.
    bool purged = false;
    bool spare = false;
    float alpha = 1.0f;
    // The item's centre in the scene.
    int32_t x = 0, y = 0;
    // The scene item; not owned.
    CGameItem* item = nullptr;
};
