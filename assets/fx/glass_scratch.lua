-- A cutter scoring a circle in glass: bright white-blue sparks flash at
-- points round the effect's oval and fine glass dust falls from them, for
-- under a second.
SetTexture("images/fx/spark.png")
SetBlendMode(kBlendAdditiveAlpha)
SetUpGravity(120)
pAge = Allocate(1)
SetNumParticles(100)
numOfStartParts = 100
pPosition:Init(dLocus + fOvalPath(fRange(0, 6.2832), dRadiusX, dRadiusY, 0))
pVelocity:Init(f2dRadius(fRange(5, 40)))
pColor:Init(fPick(Color(1, 1, 1, 1), Color(0.7, 0.88, 1, 1)))
pScale:Init(fRange(0.3, 0.8))
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pAge:Anim(pAge + fAge())
pColor:Anim(fAlpha(pColor, fFade(pAge, 1, 350, 0)))
Anim(fExpire(fGreater(pAge, 350)))
local rate = NewParticleGenerator()
gTime = 0
function Update(seconds)
  if gTime == 0 then CreateParticles(8) end
  gTime = gTime + seconds
  if gActive and gTime < 0.8 then
    CreateParticles(rate(numOfStartParts * 2, seconds * 1000))
  end
end
