-- A cloud of dust over the effect's oval, as when a room is first entered
-- after long years: puffs all over it swell, drift outwards and clear
-- within two seconds.
SetTexture("images/fx/dust.png")
SetBlendMode(kBlendNormal)
RequireVelocity()
pAge = Allocate(1)
pLife = Allocate(1)
SetNumParticles(160)
numOfStartParts = 160
pPosition:Init(dLocus + fRandPointsInOval(dRadiusX, dRadiusY, 0))
pVelocity:Init(f2dRadius(fRange(20, 70)))
pColor:Init(Color(0.8, 0.75, 0.66, 1))
pLife:Init(fRange(1200, 1900))
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pAge:Anim(pAge + fAge())
pScale:Anim(fFade(pAge, 1, 1900, 2.6))
pColor:Anim(fAlpha(pColor, fFade(pAge / pLife, 0.3, 1, 0)))
Anim(fExpire(fGreater(pAge, pLife)))
gBurst = true
function Update(seconds)
  if gBurst then
    CreateParticles(numOfStartParts)
    gBurst = false
  end
end
