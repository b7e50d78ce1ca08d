-- A small whirl of dust: the effect circles its point while grey puffs
-- left along its path swell and fade. The overlay ends the circling; the
-- last puffs then fade.
SetTexture("images/fx/dust.png")
SetBlendMode(kBlendNormal)
RequireVelocity()
pAge = Allocate(1)
SetNumParticles(120)
pPosition:Init(dLocus)
pVelocity:Init(fVec(fRange(-15, 15), fRange(-25, 5)))
pColor:Init(Color(0.72, 0.67, 0.58, 1))
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pAge:Anim(pAge + fAge())
pScale:Anim(fFade(pAge, 0.8, 800, 1.9))
pColor:Anim(fAlpha(pColor, fFade(pAge, 0.7, 800, 0)))
Anim(fExpire(fGreater(pAge, 800)))
local rate = NewParticleGenerator()
gFirst = true
function Update(seconds)
  if gFirst then
    CreateParticles(4)
    gFirst = false
  end
  if gActive then
    CreateParticles(rate(60, seconds * 1000))
  end
end
