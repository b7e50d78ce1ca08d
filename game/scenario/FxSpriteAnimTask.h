#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/runtime/AnimTask.h"

class TFxSprite;

// The one task that advances the particles of every effect sprite: every
// 15 ms it gives each drawn sprite up to four updates of 12 ms for the time
// since its last step (the rest below 12 ms is dropped). It holds the
// sprites weakly: a sprite released elsewhere, or done, leaves the list (a
// done one also its parent), and the task ends with its list. The sprites
// step in the order they came, whatever their places in memory: they draw
// from one random generator, so that order decides every particle.
class TFxSpriteAnimTask : public TAnimTask {
public:
    static constexpr uint32_t kPeriodMs = 15;
    static constexpr uint32_t kUpdateMs = 12;
    static constexpr uint32_t kMaxUpdates = 4;

    // A task of its own, for a task list to run and own; effect sprites
    // given it as their owner step on it alone.
    TFxSpriteAnimTask();
    ~TFxSpriteAnimTask() override;

    // The shared task, made and handed to the animation host's task list on
    // first use; null without a host to run it.
    static TFxSpriteAnimTask* GetInstance();

    void Add(const std::shared_ptr<TFxSprite>& sprite);
    size_t GetSpriteCount() const { return mSprites.size(); }

    bool Step() override;

private:
    std::vector<std::weak_ptr<TFxSprite>> mSprites;
    uint32_t mLastTime;
};
