-- Sparks twinkling over the hinted item itself, in the box about the
-- effect's point whose half sides are its radii, for three seconds and a
-- half: long enough for the eye to go from the list to the item and find it
-- there. Each stays where it is born, in a box that lies on the item's solid
-- pixels: they mark it alone, and a click on any of them takes it.
SetTexture("images/fx/spark.png")
SetBlendMode(kBlendAdditiveAlpha)
pAge = Allocate(1)
SetNumParticles(120)
pPosition:Init(dLocus + fVec(fRange(-dRadiusX, dRadiusX), fRange(-dRadiusY, dRadiusY)))
pColor:Init(Color(1, 0.95, 0.55, 1))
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
