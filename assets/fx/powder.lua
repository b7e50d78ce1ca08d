-- Fine powder shaken loose as the effect circles once round its point: pale
-- golden grains that glint, drift down and settle. The overlay ends the
-- circling; the last grains then fade.
SetTexture("images/fx/grain.png")
SetBlendMode(kBlendNormal)
SetUpGravity(60)
pAge = Allocate(1)
SetNumParticles(240)
pPosition:Init(dLocus + f2dRadius(fRange(0, 6)))
pVelocity:Init(fVec(fRange(-30, 30), fRange(-20, 10)))
pColor:Init(fPick(Color(0.95, 0.85, 0.6, 1), Color(1, 0.95, 0.8, 1), Color(0.8, 0.68, 0.45, 1)))
pScale:Init(fRange(0.5, 1))
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pAge:Anim(pAge + fAge())
pColor:Anim(fAlpha(pColor, fFade(pAge, 1, 500, 0.9, 400, 0)))
Anim(fExpire(fGreater(pAge, 900)))
local rate = NewParticleGenerator()
gFirst = true
function Update(seconds)
  if gFirst then
    CreateParticles(12)
    gFirst = false
  end
  if gActive then
    CreateParticles(rate(160, seconds * 1000))
  end
end
