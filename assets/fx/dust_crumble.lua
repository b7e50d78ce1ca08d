-- Old plaster crumbling: a burst of crumbs that drop under their weight
-- and a puff of dust round them, all gone within a second.
SetTexture("images/fx/grain.png")
SetBlendMode(kBlendNormal)
SetUpGravity(520)
pAge = Allocate(1)
pAngle = Allocate(1)
SetNumParticles(50)
pPosition:Init(dLocus + fVec(fRange(-18, 18), fRange(-6, 6)))
pVelocity:Init(fVec(fRange(-70, 70), fRange(-120, 10)))
pColor:Init(fPick(Color(0.82, 0.76, 0.66, 1), Color(0.66, 0.6, 0.5, 1), Color(0.92, 0.88, 0.8, 1)))
pScale:Init(fRange(0.8, 1.6))
pAngle:Init(fRange(0, 6.28))
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pUp:Anim(f2dRotation(pAngle))
pAge:Anim(pAge + fAge())
pColor:Anim(fAlpha(pColor, fFade(pAge, 1, 650, 1, 250, 0)))
Anim(fExpire(fGreater(pAge, 900)))
gBurst = true
function Update(seconds)
  if gBurst then
    CreateParticles(50)
    gBurst = false
  end
end
