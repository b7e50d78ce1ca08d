#pragma once

#include <cstdint>

#include "core/base/String.h"

// One typed variable of a scene; its type sets one of the values and leaves
// the others at their start.
struct CScenarioLabel {
    TString name;
    bool boolValue = false;
    int32_t intValue = 0;
    float realValue = 0;
    TString textValue;
};
