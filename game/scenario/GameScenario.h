#pragma once

#include <cstdint>

// One loaded scene's model, owned by the game object from the moment a scene
// window hands it over. Today it carries what the game object reads of it:
// its id (the id of its screen) and the two flags that selecting it copies
// into the game object; the scene model's lists and operations fill it out.
class CGameScenario {
public:
    explicit CGameScenario(int32_t id) : mId(id) {}

    int32_t mId;
    bool mHintAllowed = true;
    bool mInventoryUse = false;
};
