#pragma once

#include <cstdint>
#include <memory>

#include "core/anim/LuaParticleSystem.h"
#include "core/base/String.h"
#include "core/base/Vector.h"
#include "core/graphics/Sprite.h"
#include "core/script/OwnedScriptFunctions.h"
#include "game/scenario/ParticleHeldValues.h"

class TFxSprite;
class TFxSpriteAnimTask;
class TLuaTable;
using TFxSpritePtr = std::shared_ptr<TFxSprite>;

// A sprite that carries one particle system: every named effect of the game
// runs in one. Its script reads the game's path functions (fSin, fCos,
// fOvalPath, fRandPointsInOval, fLinePath) and the values the game holds for
// it (dLocus, dUp, dRadiusX, dRadiusY, dMaxPartNum, dLastPartPosition), and
// spawns further effects under it with CreateFx{x=, y=, layer=, spec=}.
// dLocus and dUp follow the sprite wherever it is drawn; the shared
// animation task advances the particles of every sprite once it has been
// drawn.
//
// A sprite whose system is done draws nothing and leaves its parent: an
// effect sprite parent drops it when its walk over the children has ended,
// any other parent at the animation task's next step.
class TFxSprite : public TSprite {
public:
    static TSpriteClassId ClassId() { return reinterpret_cast<TSpriteClassId>(&TFxSprite::ClassId); }

    // Use Create; public for make_shared.
    explicit TFxSprite(int32_t layer);

    // A sprite of the layer that loads the effect script of the path (none
    // for an empty path) for the owner's task (the shared one when null). A
    // script that fails to load still gives the sprite.
    static TFxSpritePtr Create(int32_t layer, const TString& path, TFxSpriteAnimTask* owner);
    // The same sprite with its script not loaded yet, for a caller that sets
    // the values the script reads as it loads.
    static TFxSpritePtr ForScript(int32_t layer, const TString& path);
    // Empty unless the sprite is an effect sprite.
    static TFxSpritePtr CastFrom(const TSpritePtr& sprite);

    const char* GetClassName() const override { return "TFxSprite"; }
    bool IsKindOf(TSpriteClassId id) const override { return id == ClassId() || TSprite::IsKindOf(id); }

    // Loads the effect script with the game's names bound; reset starts the
    // system's script side over first (and waits for a draw again). An
    // empty name loads nothing and succeeds. False when the script cannot be
    // loaded.
    bool LoadScript(const TString& name, TFxSpriteAnimTask* owner, bool reset);
    // Children of negative layers, the texture, the particles, the other
    // children; a done sprite draws nothing.
    void Draw(const TDrawSpec& parent, int32_t depth) override;

    // The translation of the sprite's drawing parameters.
    void SetPosition(const TVec2& position);
    TVec2 GetPosition() const;

    TLuaParticleSystem& GetParticles() { return mParticles; }
    bool IsDone() const { return mParticles.IsDone(); }
    // Drawn since its script was last loaded with reset.
    bool IsActive() const { return mActive; }
    const TString& GetScriptName() const { return mScriptName; }
    const TString& GetScriptDir() const { return mScriptDir; }

    // The values the game writes for the script.
    const std::shared_ptr<TRadius> radiusX = std::make_shared<TRadius>();
    const std::shared_ptr<TRadius> radiusY = std::make_shared<TRadius>();
    const std::shared_ptr<TMaxPartNum> maxPartNum = std::make_shared<TMaxPartNum>();
    const std::shared_ptr<TPosition> lastPartPosition = std::make_shared<TPosition>();
    // Set by every draw.
    const std::shared_ptr<TEmitterLocus> locus = std::make_shared<TEmitterLocus>();
    const std::shared_ptr<TEmitterUp> up = std::make_shared<TEmitterUp>();

private:
    // Sets "CreateFx" and "gParent" in the system's script state, which a
    // reset may have made anew.
    void BindScriptGlobals();
    // The script function: a child effect at (x, y) on the layer, loading
    // spec (beside this sprite's own script).
    void CreateFx(TLuaTable* table);
    void RegisterGameNames();

    // Handed to the particle renderer as the origin of its draw.
    TVec3 mDrawOffset;
    TLuaParticleSystem mParticles;
    TString mScriptName;
    TString mScriptDir;
    bool mActive = false;
    TOwnedScriptFunctions mScriptFunctions;
};
