-- Sparks twinkling over the hinted item itself, in the box of its middle
-- whose half sides are the effect's radii, for three seconds and a half:
-- long enough for the eye to go from the list to the item and find it
-- there. Kept on the item, they mark it alone and never a neighbour.
SetTexture("images/fx/spark.png")
SetBlendMode(kBlendAdditiveAlpha)
RequireVelocity()
pAge = Allocate(1)
SetNumParticles(120)
pPosition:Init(dLocus + fVec(fRange(-dRadiusX, dRadiusX), fRange(-dRadiusY, dRadiusY)))
pVelocity:Init(f2dRadius(fRange(2, 6)))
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
