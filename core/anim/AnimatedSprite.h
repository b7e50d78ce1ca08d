#pragma once

#include <cstdint>
#include <memory>

#include "core/anim/AnimatedSpriteState.h"
#include "core/graphics/Sprite.h"

struct lua_State;

class TAnimatedSprite;
using TAnimatedSpritePtr = std::shared_ptr<TAnimatedSprite>;

// A sprite that shows one frame of an animated texture and is played by a
// script coroutine. Each sprite has a script state of its own, holding the
// animation commands and native functions bound to this sprite, in which
// the texture's script runs; Play starts one of its functions as a task of
// the platform's per-frame list. Sprites sharing a texture each keep their
// own frame and select it just before they draw or are measured. Held by
// shared references, like every sprite.
class TAnimatedSprite : public TSprite {
public:
    static TSpriteClassId ClassId() { return reinterpret_cast<TSpriteClassId>(&TAnimatedSprite::ClassId); }

    // Play modes: what Play does while the sprite's sequence still plays.
    // Other values act as kPlayRestarts.
    // Play starts the sequence over.
    static constexpr int32_t kPlayRestarts = 0;
    // Play is ignored until the sequence has ended, so that a request
    // repeated every frame (a pointer moving over a button) gives one whole
    // flash instead of its first frame again and again.
    static constexpr int32_t kPlayLetsFinish = 2;

    // Use Create; public for make_shared.
    explicit TAnimatedSprite(int32_t layer);
    ~TAnimatedSprite() override;

    static TAnimatedSpritePtr Create(int32_t layer);
    // A sprite on layer 0 showing the texture (through SetTexture), whose
    // drawing parameters have that flag word (TDrawSpec's flags).
    static TAnimatedSpritePtr Create(const TTexturePtr& texture, uint32_t flags);
    // Empty unless the sprite is an animated one.
    static TAnimatedSpritePtr CastFrom(const TSpritePtr& sprite);

    const char* GetClassName() const override { return "TAnimatedSprite"; }
    bool IsKindOf(TSpriteClassId id) const override { return id == ClassId() || TSprite::IsKindOf(id); }

    // Selects the sprite's frame in its animated texture first.
    void Draw(const TDrawSpec& parent, int32_t depth) override;
    // What the sprite's frame draws: its transform before the sprite's
    // composed drawing parameters, its registration point as the origin
    // unless they give one, its rectangle of the sheet.
    void GetBoundingRect(TRect& result, const TDrawSpec& parent, int32_t depth) override;
    // An animated texture also becomes the one whose frames are shown.
    void SetTexture(TTexturePtr texture) override;

    // Starts the script function of that name as the sprite's coroutine and
    // runs it to its first wait. Without a script state one is made first,
    // unless there is no animated texture either: then nothing happens.
    // Under kPlayLetsFinish nothing happens while the sprite plays.
    void Play(const TString& functionName);

    // Below -1 is ignored; a frame at or past the count is kept but selects
    // nothing in the texture.
    void SetCurrentFrame(int32_t n);
    int32_t GetCurrentFrame() const { return mState.currentFrame; }
    // 1 without an animated texture.
    int32_t GetFrameCount() const;
    // The coroutine waits; with depth above 0 also any animated child to
    // depth - 1 (all bits set: every level).
    bool IsPlaying(uint32_t depth) const;
    // Stops or wakes the coroutine, and the animated children's to depth - 1.
    // Nothing, children included, without a coroutine.
    void Pause(bool pause, uint32_t depth);
    // Stops both scripts; the next Play builds a new script state.
    void Die();
    // Replaces the animated texture (possibly with none); true when there
    // is one. The scripts keep running.
    bool Load(const TString& name, const TString& image, const TString& mask);
    // The animated texture's script; empty without one.
    TString GetScript() const;
    void SetAlpha(float alpha) { spec.alpha = alpha; }
    // Where the sprite's drawing parameters place it: the translation of
    // its transform, which scenes set directly.
    void SetPosition(const TVec2& position);
    TVec2 GetPosition() const;
    // Out of the parent's children; nothing without a parent.
    void RemoveSprite();
    // a + (r mod (b - a)) in unsigned 32-bit arithmetic; a when b equals a.
    static uint32_t Random(int32_t a, int32_t b);

    // Waits for the one argument's milliseconds, or, without exactly one,
    // until woken: yields the coroutine unless the script runs inside a
    // nested native call, where it cannot.
    int WaitLuaNextFrame(lua_State* state);

    const TAnimatedTexturePtr& GetAnimatedTexture() const { return mState.animatedTexture; }

    // One of the play modes above; owners set it directly.
    int32_t playMode = kPlayRestarts;

private:
    void InitScript();
    void RestartScript();
    void SelectFrame() const;
    // The native functions reach the sprite through a weak reference: a
    // script that outlives its sprite finds it gone.
    void RegisterFunctions(lua_State* state);

    TAnimatedSpriteState mState;
};
