/*
 * Runs one particle system inside a sprite, from loading its script to drawing it. The script gets
 * the game's functions and value objects by name, so what is written to those objects here is what
 * it reads. A draw writes the emitter's place and direction before it paints. Loading hands the
 * sprite to an animation task, which moves the particles only once a draw has marked the sprite
 * active.
 */
#include "game/scenario/FxSprite.h"

#include <list>

#include "game/scenario/FxSpriteAnimTask.h"
#include "game/scenario/ParticlePathFunctions.h"

TFxSprite::TFxSprite(int32_t layer) : TSprite(layer)
{
    radiusX->value = 1.0f;
    radiusY->value = 1.0f;
    maxPartNum->value = 100.0f;
}

TFxSpritePtr TFxSprite::Create(int32_t layer, const TString& path, TFxSpriteAnimTask* owner)
{
    TFxSpritePtr sprite = ForScript(layer, path);
    if (path.Length() > 0)
        sprite->LoadScript(path, owner, false);
    return sprite;
}

TFxSpritePtr TFxSprite::ForScript(int32_t layer, const TString& path)
{
    TFxSpritePtr sprite = std::make_shared<TFxSprite>(layer);
    sprite->BindScriptGlobals();
    const int slash = path.FindChar('/');
    // "fire/big" gives the folder "fire"; a path without a slash is kept whole.
    sprite->mScriptDir = slash >= 0 ? path.Substring(0, slash) : path;
    return sprite;
}

TFxSpritePtr TFxSprite::CastFrom(const TSpritePtr& sprite)
{
    if (!sprite || !sprite->IsKindOf(ClassId()))
        return nullptr;
    return std::static_pointer_cast<TFxSprite>(sprite);
}

void TFxSprite::RegisterGameNames()
{
    mParticles.RegisterFunction("fCos", std::make_shared<CfCos>());
    mParticles.RegisterFunction("fSin", std::make_shared<CfSin>());
    mParticles.RegisterFunction("fOvalPath", std::make_shared<CfOvalPath>());
    mParticles.RegisterFunction("fRandPointsInOval", std::make_shared<CfRandPointsInOval>());
    mParticles.RegisterFunction("fLinePath", std::make_shared<CfLinePath>());
    mParticles.RegisterDataMember("dLocus", locus);
    mParticles.RegisterDataMember("dUp", up);
    mParticles.RegisterDataMember("dRadiusX", radiusX);
    mParticles.RegisterDataMember("dRadiusY", radiusY);
    mParticles.RegisterDataMember("dMaxPartNum", maxPartNum);
    mParticles.RegisterDataMember("dLastPartPosition", lastPartPosition);
}

bool TFxSprite::LoadScript(const TString& name, TFxSpriteAnimTask* owner, bool reset)
{
    if (reset) {
        // A reset may make the script state anew, so the globals are bound again; clearing the
        // flag holds the particles back until the next draw.
        mActive = false;
        mParticles.InitScriptState();
        BindScriptGlobals();
    }
    if (name.Length() == 0)
        return true;
    // Must come before the load, since the script may read these values while it loads.
    RegisterGameNames();
    if (!mParticles.LoadScript(name))
        return false;
    mScriptName = name;
    if (!owner)
        owner = TFxSpriteAnimTask::GetInstance();
    // A shared pointer must already hold the sprite: otherwise the lock gives null, which Add
    // ignores.
    if (owner)
        owner->Add(std::static_pointer_cast<TFxSprite>(weak_from_this().lock()));
    return true;
}

void TFxSprite::Draw(const TDrawSpec& parent, int32_t depth)
{
    if (!IsVisible())
        return;
    const TDrawSpec own = spec.GetRelative(parent);
    const TMat3& m = own.transform;
    locus->value = TVec2(m.m[2][0], m.m[2][1]);
    up->value = TVec2(m.m[1][0], -m.m[1][1]);
    mActive = true;
    if (IsDone())
        return;
    // The children are walked on a copy: a child may leave meanwhile.
    const std::list<TSpritePtr> children = depth != 0 ? GetChildren() : std::list<TSpritePtr>();
    // Stops at the first layer of zero or above, and the loop after the particles goes on from
    // there, so the children have to be in order of layer.
    auto child = children.begin();
    for (; child != children.end() && (*child)->GetLayer() < 0; ++child)
        (*child)->Draw(own, depth - 1);
    if (const TTexturePtr texture = GetTexture())
        texture->Draw(own);
    mParticles.Draw(mDrawOffset);
    for (; child != children.end(); ++child)
        (*child)->Draw(own, depth - 1);
    // Done children leave now that the walk is over.
    for (const TSpritePtr& walked : children) {
        const TFxSpritePtr effect = CastFrom(walked);
        if (effect && effect->IsDone())
            RemoveChild(walked);
    }
}

void TFxSprite::SetPosition(const TVec2& position) { spec.SetPosition(position); }

TVec2 TFxSprite::GetPosition() const { return spec.GetPosition(); }
