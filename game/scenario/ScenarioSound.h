#pragma once

#include <memory>

#include "core/base/String.h"

class TSound;

// One named sound of a scene, which scene code plays by its name.
struct CScenarioSound {
    TString name;
    TString file;
    // Empty when the file has no sound.
    std::shared_ptr<TSound> sound;
    // Set while the scenario plays it.
    bool playing = false;
};
