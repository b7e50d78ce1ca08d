-- Dust sifting down from above the effect's point, as from a beam or a
-- shelf disturbed: grey puffs spread over a hand's width, sinking and
-- thinning out for a second and a half.
SetTexture("images/fx/dust.png")
SetBlendMode(kBlendNormal)
RequireVelocity()
pAge = Allocate(1)
SetNumParticles(90)
pPosition:Init(dLocus + fVec(fRange(-70, 70), fRange(-10, 10)))
pVelocity:Init(fVec(fRange(-8, 8), fRange(40, 90)))
pColor:Init(Color(0.78, 0.72, 0.62, 1))
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pAge:Anim(pAge + fAge())
pScale:Anim(fFade(pAge, 0.7, 1000, 1.6))
pColor:Anim(fAlpha(pColor, fFade(pAge, 0, 250, 0.6, 750, 0)))
Anim(fExpire(fGreater(pAge, 1000)))
local rate = NewParticleGenerator()
gTime = 0
function Update(seconds)
  if gTime == 0 then CreateParticles(6) end
  gTime = gTime + seconds
  if gActive and gTime < 1.5 then
    CreateParticles(rate(50, seconds * 1000))
  end
end
