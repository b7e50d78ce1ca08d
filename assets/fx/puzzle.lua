-- Stars that twinkle over a puzzle's piece as it is picked or comes to
-- rest: they drift a little from its middle and fade within half a second,
-- leaving the pieces round it and the board's words clear.
SetTexture("images/fx/star.png")
SetBlendMode(kBlendAdditiveAlpha)
SetUpGravity(40)
pAge = Allocate(1)
pAngle = Allocate(1)
pSpin = Allocate(1)
SetNumParticles(14)
pPosition:Init(dLocus + f2dRadius(fRange(0, 22)))
pVelocity:Init(fVec(fRange(-36, 36), fRange(-44, -12)))
pColor:Init(fPick(Color(1, 0.88, 0.4, 1), Color(1, 1, 0.85, 1), Color(0.75, 0.9, 1, 1)))
pScale:Init(fRange(0.3, 0.6))
pSpin:Init(fRange(-4, 4))
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pAngle:Anim(pAngle + fTimeScale(pSpin))
pUp:Anim(f2dRotation(pAngle))
pAge:Anim(pAge + fAge())
pColor:Anim(fAlpha(pColor, fFade(pAge, 1, 250, 1, 250, 0)))
Anim(fExpire(fGreater(pAge, 500)))
gBurst = true
function Update(seconds)
  if gBurst then
    CreateParticles(14)
    gBurst = false
  end
end
