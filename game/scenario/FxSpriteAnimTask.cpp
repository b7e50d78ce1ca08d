/*
 * Advances effect sprites in fixed updates, however unevenly the task runs. Add takes sprites in
 * without owning them, and Step updates the drawn ones and drops those done or gone. The
 * destructor clears the shared pointer, so that the next GetInstance makes a new task.
 */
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
    IAnimationHost* host = IAnimationHost::GetInstance();
    if (!host)
        return nullptr;
    gShared = new TFxSpriteAnimTask();
    host->AdoptTask(gShared);
    gShared->SetNextTime(kPeriodMs, true, false, true);
    return gShared;
}

void TFxSpriteAnimTask::Add(const std::shared_ptr<TFxSprite>& sprite)
{
    if (!sprite)
        return;
    const bool known = std::any_of(mSprites.begin(), mSprites.end(), [&](const std::weak_ptr<TFxSprite>& held) {
        // Compares the owners, which needs no lock and works on an expired entry too.
        return !held.owner_before(sprite) && !sprite.owner_before(held);
    });
    if (!known)
        mSprites.push_back(sprite);
}

bool TFxSpriteAnimTask::Step()
{
    const uint32_t now = GetTime();
    // 40 ms give 3 updates, 100 ms the full 4; the unsigned difference stays right when the timer
    // wraps.
    const uint32_t updates = std::min((now - mLastTime) / kUpdateMs, kMaxUpdates);
    // A script's update may add sprites (CreateFx): they join the end of
    // the list and are stepped in this same walk.
    for (size_t index = 0; index < mSprites.size();) {
        const TFxSpritePtr sprite = mSprites[index].lock();
        if (sprite && !sprite->IsDone()) {
            for (uint32_t i = 0; i < updates && sprite->IsActive(); ++i)
                sprite->GetParticles().Update(int32_t(kUpdateMs));
            ++index;
            continue;
        }
        // The index stays, as the next sprite moves into this place; the local pointer keeps the
        // sprite alive while its parent lets go.
        mSprites.erase(mSprites.begin() + std::ptrdiff_t(index));
        if (sprite && sprite->GetParent())
            sprite->GetParent()->RemoveChild(sprite);
    }
    mLastTime = now;
    return !mSprites.empty();
}
