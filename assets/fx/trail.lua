-- Sparks left behind by an effect while it travels (an item flying to the
-- inventory, the hint's line from the item list to the item); once it has
-- arrived the overlay makes it inactive and the last sparks fade.
SetTexture("images/fx/spark.png")
SetBlendMode(kBlendAdditiveAlpha)
RequireVelocity()
pAge = Allocate(1)
SetNumParticles(200)
pPosition:Init(dLocus)
pVelocity:Init(fVec(fRange(-25, 25), fRange(-25, 25)))
pColor:Init(Color(0.55, 0.8, 1, 1))
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pAge:Anim(pAge + fAge())
pScale:Anim(fFade(pAge, 1, 450, 0.3))
pColor:Anim(fAlpha(pColor, fFade(pAge, 1, 450, 0)))
Anim(fExpire(fGreater(pAge, 450)))
local rate = NewParticleGenerator()
function Update(seconds)
  if gActive then
    CreateParticles(rate(120, seconds * 1000))
  end
end
