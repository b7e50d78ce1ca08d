#pragma once

#include "core/base/String.h"

// A findable item: of a scene, of the item list, of either inventory and of
// the saved game. Today it carries its name, by which the inventories find
// it; the item's pictures, flight and states come with the scene model.
class CGameItem {
public:
    TString name;
};
