#include "game/scenario/FxSpriteAnimTask.h"

#include <algorithm>

#include "core/anim/AnimationHost.h"
#include "game/scenario/FxSprite.h"

namespace {

TFxSpriteAnimTask* gShared = nullptr;

}  // namespace

TFxSpriteAnimTask::TFxSpriteAnimTask() : mLastTime(GetTime()) {}

TFxSpriteAnimTask::~TFxSpriteAnimTask()
{
    if (gShared == this)
        gShared = nullptr;
}

TFxSpriteAnimTask* TFxSpriteAnimTask::GetInstance()
{
    if (gShared)
        return gShared;
    IAnimationHost* host = IAnimationHost::Get();
    if (!host)
        return nullptr;
    gShared = new TFxSpriteAnimTask();
    host->AdoptTask(gShared);
    gShared->SetNextTime(kPeriodMs, true, false, true);
    return gShared;
}

void TFxSpriteAnimTask::Add(const std::shared_ptr<TFxSprite>& sprite)
{
    if (sprite)
        mSprites.insert(sprite);
}

bool TFxSpriteAnimTask::Step()
{
    const uint32_t now = GetTime();
    const uint32_t updates = std::min((now - mLastTime) / kUpdateMs, kMaxUpdates);
    // A script's update may add sprites (CreateFx): the set's iterators
    // stay valid, and a sprite added behind this one is stepped at once.
    for (auto it = mSprites.begin(); it != mSprites.end();) {
        const TFxSpritePtr sprite = it->lock();
        if (sprite && !sprite->IsDone()) {
            for (uint32_t i = 0; i < updates && sprite->IsActive(); ++i)
                sprite->GetParticles().Update(int32_t(kUpdateMs));
            ++it;
            continue;
        }
        it = mSprites.erase(it);
        if (sprite && sprite->GetParent())
            sprite->GetParent()->RemoveChild(sprite);
    }
    mLastTime = now;
    return !mSprites.empty();
}
