-- A cut pane coming out: splinters from all over the effect's oval burst
-- outwards, turning and glinting as they fall, gone within a second and a
-- half.
SetTexture("images/fx/shard.png")
SetBlendMode(kBlendNormal)
SetUpGravity(700)
pAge = Allocate(1)
pAngle = Allocate(1)
pSpin = Allocate(1)
SetNumParticles(60)
numOfStartParts = 60
pPosition:Init(dLocus + fRandPointsInOval(dRadiusX, dRadiusY, 0))
pVelocity:Init(fVec(fRange(-160, 160), fRange(-220, 0)))
pColor:Init(Color(1, 1, 1, 1))
pScale:Init(fRange(0.5, 1.3))
pAngle:Init(fRange(0, 6.28))
pSpin:Init(fRange(-9, 9))
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pAngle:Anim(pAngle + fTimeScale(pSpin))
pUp:Anim(f2dRotation(pAngle))
pAge:Anim(pAge + fAge())
pColor:Anim(fAlpha(pColor, fFade(pAge, 1, 900, 1, 400, 0)))
Anim(fExpire(fGreater(pAge, 1300)))
gBurst = true
function Update(seconds)
  if gBurst then
    CreateParticles(numOfStartParts)
    gBurst = false
  end
end
