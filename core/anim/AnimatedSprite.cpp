/*
 * Plays a sprite's animation through two levels of script: a base script that has run the
 * texture's code, and a child script that runs one function of it at a time. Play builds the base
 * on first use, replaces the child and resumes it to its first wait. Script code can call back
 * into the sprite and even stop it while Play is still running, so Play tests its state again
 * afterwards. The current frame is kept in the sprite and pushed into the texture before drawing
 * or measuring.
 */
#include "core/anim/AnimatedSprite.h"

#include "core/anim/AnimationHost.h"
#include "core/anim/AnimationLibrary.h"
#include "core/anim/ScriptThreadState.h"
#include "core/base/Log.h"
#include "core/script/Script.h"
#include "lua/lnumber.h"
#include "lua/lua.h"

TAnimatedSprite::TAnimatedSprite(int32_t layer) : TSprite(layer) {}

TAnimatedSprite::~TAnimatedSprite()
{
    // The first stop retires the running tasks, the second deletes them
    // with those retired before.
    mState.StopScripts();
    mState.StopScripts();
}

TAnimatedSpritePtr TAnimatedSprite::Create(int32_t layer) { return std::make_shared<TAnimatedSprite>(layer); }

TAnimatedSpritePtr TAnimatedSprite::Create(const TTexturePtr& texture, uint32_t flags)
{
    TAnimatedSpritePtr sprite = Create(0);
    sprite->SetTexture(texture);
    sprite->spec.flags = flags;
    return sprite;
}

TAnimatedSpritePtr TAnimatedSprite::CastFrom(const TSpritePtr& sprite)
{
    if (!sprite || !sprite->IsKindOf(ClassId()))
        return nullptr;
    // Valid only because the class check above has passed; the result shares ownership with the
    // argument.
    return std::static_pointer_cast<TAnimatedSprite>(sprite);
}

void TAnimatedSprite::SelectFrame() const
{
    if (mState.animatedTexture)
        mState.animatedTexture->SetCurrentFrame(mState.currentFrame);
}

void TAnimatedSprite::Draw(const TDrawSpec& parent, int32_t depth)
{
    SelectFrame();
    TSprite::Draw(parent, depth);
}

void TAnimatedSprite::GetBoundingRect(TRect& result, const TDrawSpec& parent, int32_t depth)
{
    SelectFrame();
    TSprite::GetBoundingRect(result, parent, depth);
}

void TAnimatedSprite::SetTexture(TTexturePtr texture)
{
    // Must come first, as the next line moves the texture away.
    mState.animatedTexture = TAnimatedTexture::CastFromTexture(texture);
    TSprite::SetTexture(std::move(texture));
}

void TAnimatedSprite::InitScript()
{
    mState.StopScripts();
    auto* base = new TScript();
    IAnimationHost::GetInstance()->AdoptTask(base);
    mState.baseScript = base;
    // The library and the native functions go in before the texture's script runs, since that
    // script may use them while it loads.
    LoadAnimationLibrary(base->GetState());
    RegisterFunctions(base->GetState());
    if (const TAnimatedTexturePtr texture = mState.animatedTexture) {
        const TString directory = texture->GetDirectory();
        // Lua puts the requested module name in place of each question mark. The directory goes
        // directly in front of it, with no separator added here.
        TScript::SetDefaultPath(
            TString::Format("?;?.lua;scripts/?;scripts/?.lua;%s?;%s?.lua", directory.CStr(), directory.CStr()));
        base->DoLuaString(texture->GetScript());
        // The texture's script stopped its own sprite twice over.
        if (base->IsDisposed())
            delete base;
    }
}

void TAnimatedSprite::RestartScript()
{
    // Stopping the old child first keeps the sprite at one animation script. The new one is made
    // from the base script, so that Play can look up the texture's functions in its globals.
    mState.StopAnimationScript();
    mState.animationScript = mState.baseScript->CreateChildScript();
    IAnimationHost::GetInstance()->AdoptTask(mState.animationScript);
}

void TAnimatedSprite::Play(const TString& functionName)
{
    // Depth 0 asks about this sprite's own coroutine only, so children still playing do not block
    // a request.
    if (!IAnimationHost::GetInstance() || (playMode == kPlayLetsFinish && IsPlaying(0)))
        return;
    // The sprite outlives a script that drops the last other reference.
    const TSpritePtr keepAlive = weak_from_this().lock();
    if (!mState.baseScript) {
        if (!mState.animatedTexture)
            return;
        InitScript();
        // The texture's script may have stopped the sprite already.
        if (!mState.baseScript)
            return;
    }
    // Done before the name is tested, so an empty name ends the running sequence and starts none.
    RestartScript();
    if (functionName.Length() == 0)
        return;
    // Held in a local because the function about to run may stop the sprite and so change
    // mState.animationScript.
    TScript* script = mState.animationScript;
    lua_State* coroutine = script->GetState();
    lua_pushstring(coroutine, functionName.CStr());
    // Replaces the name on the stack with the global it stands for. An unknown name gives nil, and
    // the failed call is logged below.
    lua_gettable(coroutine, LUA_GLOBALSINDEX);
    if (script->ResumeUnreported(0) != 0) {
        const TString sheet = mState.animatedTexture ? mState.animatedTexture->GetFileName() : TString();
        TraceLog("TAnimatedSprite::Play: lua_resume error: '%s' when attempting to call function '%s' in '%s'",
                 lua_isstring(coroutine, -1) ? lua_tostring(coroutine, -1) : "", functionName.CStr(), sheet.CStr());
        lua_pop(coroutine, 1);
    }
    // A script disposed during its own run is deleted only here, after the last use of its
    // coroutine.
    if (script->IsDisposed())
        delete script;
}

void TAnimatedSprite::SetCurrentFrame(int32_t n)
{
    if (n < -1)
        return;
    // Kept even without a texture or beyond its frame count, so that SelectFrame can apply it to a
    // texture set later.
    mState.currentFrame = n;
    if (mState.animatedTexture && n < mState.animatedTexture->GetFrameCount())
        mState.animatedTexture->SetCurrentFrame(n);
}

int32_t TAnimatedSprite::GetFrameCount() const
{
    return mState.animatedTexture ? mState.animatedTexture->GetFrameCount() : 1;
}

bool TAnimatedSprite::IsPlaying(uint32_t depth) const
{
    if (mState.animationScript && mState.animationScript->IsYielded())
        return true;
    if (depth == 0)
        return false;
    for (const TSpritePtr& child : GetChildren()) {
        // A child that is not animated is passed over together with its own children.
        const TAnimatedSpritePtr animated = CastFrom(child);
        if (animated && animated->IsPlaying(depth - 1))
            return true;
    }
    return false;
}

void TAnimatedSprite::Pause(bool pause, uint32_t depth)
{
    if (!mState.animationScript)
        return;
    // Without a base script the coroutine is left alone, but the children are still visited.
    if (mState.baseScript) {
        if (pause)
            mState.animationScript->Stop();
        else
            mState.animationScript->SetNextTime(1, true, true, false);
    }
    if (depth == 0)
        return;
    for (const TSpritePtr& child : GetChildren()) {
        if (const TAnimatedSpritePtr animated = CastFrom(child))
            animated->Pause(pause, depth - 1);
    }
}

void TAnimatedSprite::Die() { mState.StopScripts(); }

bool TAnimatedSprite::Load(const TString& name, const TString& image, const TString& mask)
{
    mState.animatedTexture = TAnimatedTexture::Create(name, image, mask);
    if (!mState.animatedTexture)
        return false;
    // The new frames are drawn from the new sheet, not the old one.
    TSprite::SetTexture(mState.animatedTexture);
    return true;
}

void TAnimatedSprite::SetPosition(const TVec2& position) { spec.SetPosition(position); }

TVec2 TAnimatedSprite::GetPosition() const { return spec.GetPosition(); }

TString TAnimatedSprite::GetScript() const
{
    return mState.animatedTexture ? mState.animatedTexture->GetScript() : TString();
}

void TAnimatedSprite::RemoveSprite()
{
    TSprite* parent = GetParent();
    // Holds the sprite through the call, since the parent's list may have the last other reference
    // to it.
    const TSpritePtr self = weak_from_this().lock();
    if (parent && self)
        parent->RemoveChild(self);
}

uint32_t TAnimatedSprite::Random(int32_t a, int32_t b)
{
    // An empty range has only a in it.
    if (a == b)
        return uint32_t(a);
    IAnimationHost* host = IAnimationHost::GetInstance();
    const uint32_t r = host ? host->Rand() : 0;
    // Unsigned arithmetic wraps where signed could overflow. For a = -3 and b = 2 the range is 5,
    // so r = 4 gives 1. With b above a, b itself is never returned; without a host r is 0 and the
    // result is a.
    return uint32_t(a) + r % (uint32_t(b) - uint32_t(a));
}

int TAnimatedSprite::WaitLuaNextFrame(lua_State* state)
{
    if (TScript* script = mState.animationScript) {
        if (lua_gettop(state) == 1)
            script->SetNextTime(uint32_t(luai_toint32(lua_tonumber(state, 1))), true, true, false);
        else
            script->Stop();
    }
    // Lua cannot yield across a nested native call, so there the script runs on at once.
    if (InNestedNativeCall(state))
        return 0;
    // The yield has to be the native function's return value for Lua to suspend the coroutine; the
    // 0 hands no values to the resumer.
    return lua_yield(state, 0);
}
