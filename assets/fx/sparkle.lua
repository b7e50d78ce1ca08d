-- A ring of golden sparks thrown out once from the effect's point, fading
-- over half a second: a picked item, an item arriving in the inventory, the
-- hint button when the charge is full.
SetTexture("images/fx/spark.png")
SetBlendMode(kBlendAdditiveAlpha)
RequireVelocity()
pAge = Allocate(1)
SetNumParticles(40)
pPosition:Init(dLocus)
pVelocity:Init(f2dRadius(fRange(50, 110)))
pColor:Init(Color(1, 0.85, 0.4, 1))
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pAge:Anim(pAge + fAge())
pScale:Anim(fFade(pAge, 1, 500, 0.4))
pColor:Anim(fAlpha(pColor, fFade(pAge, 1, 500, 0)))
Anim(fExpire(fGreater(pAge, 500)))
gBurst = true
function Update(seconds)
  if gBurst then
    CreateParticles(40)
    gBurst = false
  end
end
