/*
 * Stops a sprite's script tasks by moving each from its live pointer to a retired one.
 */
#include "core/anim/AnimatedSpriteState.h"

#include "core/anim/AnimationHost.h"
#include "core/script/Script.h"

namespace {

void Retire(TScript*& script, TScript*& retired)
{
    // Only the task of an earlier stop is deleted here, so the one retired below outlives this
    // call.
    TScript::Dispose(retired);
    retired = nullptr;
    IAnimationHost* host = IAnimationHost::GetInstance();
    if (script && host && host->RemoveTask(script)) {
        retired = script;
        retired->Stop();
    }
    script = nullptr;
}

}  // namespace

void TAnimatedSpriteState::StopScripts()
{
    StopAnimationScript();
    Retire(baseScript, retiredBaseScript);
}

void TAnimatedSpriteState::StopAnimationScript() { Retire(animationScript, retiredAnimationScript); }
