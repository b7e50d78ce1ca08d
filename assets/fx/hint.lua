-- Sparks twinkling round the hinted item, on a ring of the effect's radius,
-- for three seconds and a half: long enough for the eye to go from the list
-- to the item and find it there.
SetTexture("images/fx/spark.png")
SetBlendMode(kBlendAdditiveAlpha)
RequireVelocity()
pAge = Allocate(1)
SetNumParticles(120)
pPosition:Init(dLocus + f2dRadius(fRange(dRadiusX * 0.8, dRadiusX + 4)))
pVelocity:Init(f2dRadius(fRange(4, 16)))
pColor:Init(Color(1, 0.95, 0.55, 1))
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pAge:Anim(pAge + fAge())
pColor:Anim(fAlpha(pColor, fFade(pAge, 1, 700, 0)))
Anim(fExpire(fGreater(pAge, 700)))
local rate = NewParticleGenerator()
gTime = 0
function Update(seconds)
  gTime = gTime + seconds
  if gActive and gTime < 3.5 then
    CreateParticles(rate(90, seconds * 1000))
  end
end
