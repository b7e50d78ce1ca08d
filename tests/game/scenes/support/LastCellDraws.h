#pragma once

#include <cstdint>

#include "core/anim/AnimationHost.h"
#include "core/runtime/Platform.h"

// The grid puzzles' shuffle with every draw aimed at the last cell, while
// it is installed: the first piece and the last change places and every
// other piece stays at home.
class TLastCellDraws : public IAnimationHost {
public:
    TLastCellDraws() { Install(this); }
    ~TLastCellDraws() override { Install(nullptr); }
    void AdoptTask(TTask* task) override { TPlatform::GetInstance()->AdoptTask(task); }
    bool RemoveTask(TTask* task) override { return TPlatform::GetInstance()->GetTaskList().Remove(task); }
    uint32_t Rand() override { return 0xFFFFFF00u; }
};
