#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>

#include "core/anim/AnimatedSprite.h"
#include "core/base/String.h"
#include "core/base/Vector.h"
#include "core/windows/Window.h"
#include "game/overlay/FxRecord.h"
#include "game/scenario/ParticleOverlay.h"

class TLuaTable;

// The transparent window over every scene that owns the game's named
// particle effects. Its style's "particles" table defines them, 14 values
// each: name, script, moving, endX, endY, speed, radiusX, radiusY, nextFx,
// chainOnArrival, pathType, start sound, stop sound, shape. An effect starts
// at the effect point, may travel (straight, spiral, orbit, orbit around a
// travelling centre), chains to its follow-up on arrival or when its
// particles have died, and retires then (one per tick). The window also
// draws the item in the player's hand, the developer banner and the flashes
// of the HUD buttons under the pointer. Input passes through it.
//
// Scripts make it as "particleWindow"; the newest overlay is the current
// one, for the scene model, the hint and the bars.
class CParticleWindow : public TWindow, public IParticleOverlay {
public:
    static constexpr int32_t kFieldsPerEffect = 14;
    // The flashes: over the "MainMenu" and "OpenMap" buttons, and DoAnim's.
    enum EFlash { kMenuFlash, kMapFlash, kPointFlash, kFlashCount };

    CParticleWindow();
    ~CParticleWindow() override;

    // The creator of the window type "particleWindow".
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CParticleWindow, TWindow)
    // The current overlay; null before the first Init and once every
    // overlay is gone.
    static CParticleWindow* GetInstance();

    // Starts the timer, makes the window current and reads the effects and
    // the flashes anew.
    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnTimer() override;
    bool OnMouseMove(const TPoint& point) override;
    // The pointer has left the picture: the item in hand is not drawn
    // until the pointer comes back, so that it never seems left in place.
    void OnPointerLeft() { mPointerIn = false; }

    // The effects; an empty name means the current effect, and an unknown
    // name does nothing.
    void SetFxPoint(int32_t x, int32_t y) override;
    TPoint GetFxPoint() const { return TPoint(mFxPointX, mFxPointY); }
    void SelectFx(const TString& name) override;
    const TString& GetCurrentFx() const { return mCurrentFx; }
    int32_t GetSelectedIndex() const { return mSelectedIndex; }
    void SetFxSource(int32_t x, int32_t y, const TString& name) override;
    void SetFxTarget(const TString& name, float radiusX, float radiusY) override;
    void ResetFx(const TString& name, bool clearNext, bool drawnByOwner) override;
    void StopFx(const TString& name) override;
    bool IsFxRunning(const TString& name) override;
    // Plays the pointer flash at the point.
    void DoAnim(const TVec2& point) override;

    // One tick: the travelling effects move a step, an ended effect
    // starts its follow-up and retires.
    void Update();

    // For tests and the owners that draw their effects themselves.
    const std::list<std::unique_ptr<FxRecord>>& GetRunning() const { return mRunning; }
    const FxRecord* FindDefinition(const TString& name) const;
    size_t GetDefinitionCount() const { return mDefinitions.size(); }
    // Empty without the flash animation.
    const TAnimatedSpritePtr& GetFlash(EFlash flash) const { return mFlashes[flash]; }

private:
    void ReadDefinitions(const TLuaTable& table);
    // The definition of the name, an empty one made for an unknown name.
    FxRecord& Definition(const TString& name);
    // The name, or the current effect's for an empty one.
    TString NameOrCurrent(const TString& name) const { return name.Length() > 0 ? name : mCurrentFx; }
    // The definition that NameOrCurrent names, or null when that is empty
    // or its definition carries another name.
    FxRecord* NamedDefinition(const TString& name);
    int32_t PositionOf(const TString& name) const;
    void Retire(std::list<std::unique_ptr<FxRecord>>::iterator record);
    void MoveOneStep(FxRecord& record);
    // Starts the follow-up of the record at the point.
    void Chain(const FxRecord& record, int32_t x, int32_t y);
    void MakeFlashes();
    void DrawItemInHand();
    bool IsAnimating() const;
    // Whether an effect travels along its line, one step per drawn frame.
    bool IsTravelling() const;
    void DrawDeveloperBanner();

    std::list<std::unique_ptr<FxRecord>> mRunning;
    TString mCurrentFx;
    std::map<TString, FxRecord> mDefinitions;
    int32_t mFxPointX = -1, mFxPointY = -1;
    int32_t mSelectedIndex = -1;
    int32_t mMouseX = 0, mMouseY = 0;
    bool mPointerIn = true;
    std::array<TAnimatedSpritePtr, kFlashCount> mFlashes;
};
