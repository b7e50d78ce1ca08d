-- A hidden door giving itself away: golden motes rise all over the
-- effect's oval, brighten and fade, for two and a half seconds.
SetTexture("images/fx/spark.png")
SetBlendMode(kBlendAdditiveAlpha)
RequireVelocity()
pAge = Allocate(1)
SetNumParticles(200)
pPosition:Init(dLocus + fRandPointsInOval(dRadiusX, dRadiusY, 0))
pVelocity:Init(fVec(fRange(-6, 6), fRange(-50, -20)))
pColor:Init(fPick(Color(1, 0.85, 0.35, 1), Color(1, 0.95, 0.7, 1)))
pScale:Init(fRange(0.6, 1.4))
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pAge:Anim(pAge + fAge())
pColor:Anim(fAlpha(pColor, fFade(pAge, 0, 300, 1, 600, 0)))
Anim(fExpire(fGreater(pAge, 900)))
local rate = NewParticleGenerator()
gTime = 0
function Update(seconds)
  if gTime == 0 then CreateParticles(10) end
  gTime = gTime + seconds
  if gActive and gTime < 2.5 then
    CreateParticles(rate(110, seconds * 1000))
  end
end
