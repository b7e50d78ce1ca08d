-- Stars thrown up from the effect's point when a puzzle comes right: they
-- arc, turn and fall back, fading within a second.
SetTexture("images/fx/star.png")
SetBlendMode(kBlendAdditiveAlpha)
SetUpGravity(300)
pAge = Allocate(1)
pAngle = Allocate(1)
pSpin = Allocate(1)
SetNumParticles(36)
pPosition:Init(dLocus + f2dRadius(fRange(0, 14)))
pVelocity:Init(fVec(fRange(-150, 150), fRange(-340, -170)))
pColor:Init(fPick(Color(1, 0.88, 0.4, 1), Color(1, 1, 0.85, 1), Color(0.75, 0.9, 1, 1)))
pScale:Init(fRange(0.5, 1.1))
pSpin:Init(fRange(-5, 5))
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pAngle:Anim(pAngle + fTimeScale(pSpin))
pUp:Anim(f2dRotation(pAngle))
pAge:Anim(pAge + fAge())
pColor:Anim(fAlpha(pColor, fFade(pAge, 1, 600, 1, 400, 0)))
Anim(fExpire(fGreater(pAge, 1000)))
gBurst = true
function Update(seconds)
  if gBurst then
    CreateParticles(36)
    gBurst = false
  end
end
