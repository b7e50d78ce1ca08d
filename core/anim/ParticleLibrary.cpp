#include "core/anim/ParticleLibrary.h"

// Operators on values build nodes instead of computing: the native compiler
// turns each node tree into a postfix stream. Comparisons through < and <=
// cannot build nodes (the language makes their results booleans), hence
// fLess, fLessEqual, fGreater and fGreaterEqual.
const char* const kParticleLibrarySource = R"lua(
kBlendNormal = 0
kBlendOpaque = 1
kBlendAdditiveAlpha = 2
kBlendSubtractive = 3
kBlendMultiplicative = 4
kBlendMode = "blendmode"

ValueMT = {}

function CreateValue(name, args)
  t = { cmd = name, params = args }
  setmetatable(t, ValueMT)
  return t
end

local function AddOperators(mt)
  mt.__lt = function(...) return CreateValue("lt", arg) end
  mt.__le = function(...) return CreateValue("le", arg) end
  mt.__add = function(...) return CreateValue("add", arg) end
  mt.__sub = function(...) return CreateValue("sub", arg) end
  mt.__div = function(...) return CreateValue("div", arg) end
  mt.__mul = function(...) return CreateValue("mul", arg) end
  -- Unary minus is handed a second, meaningless operand; the node keeps one.
  mt.__unm = function(a) return CreateValue("unm", { a }) end
end

AddOperators(ValueMT)
ValueMT.__index = function(value, key)
  if type(key) == "number" then
    return CreateValue("vindex", { value, key })
  end
  return ValueMT[key]
end

AddOperators(ParticleMemberMT)
ParticleMemberMT.__index = function(member, key)
  if type(key) == "number" then
    base, size = GetParticleMemberParts(member)
    return CreateValue("index", { base, key })
  end
  return ParticleMemberMT[key]
end

function ParticleMemberMT.Init(member, expression)
  base, size = GetParticleMemberParts(member)
  CompileParameters({ CreateValue("assign", { expression, base, size }) })
  AccumulateInitStream()
end

function ParticleMemberMT.Anim(member, expression)
  base, size = GetParticleMemberParts(member)
  CompileParameters({ CreateValue("assign", { expression, base, size }) })
  AccumulateAnimStream()
end

function fGreater(a, b)
  return fLess(b, a)
end

function fGreaterEqual(a, b)
  return fLessEqual(b, a)
end

function Init(statement)
  CompileParameters({ statement })
  AccumulateInitStream()
end

function Anim(statement)
  CompileParameters({ statement })
  AccumulateAnimStream()
end

-- The native compiler comes back here for the operands of every node, so the
-- table being filled is local: a nested compile must not write into it.
function CompileParameters(list)
  local compiled = {}
  table.foreachi(list, function(i, v) compiled[i] = CompileParam(v) end)
  sizes = compiled
  return compiled
end

function Spawn(count)
  CreateParticles(count)
  Create()
end

function Value(x)
  return setmetatable({ x }, ValueMT)
end

function Vec2(x, y)
  return setmetatable({ x, y }, ValueMT)
end

function Vec3(x, y, z)
  return setmetatable({ x, y, z }, ValueMT)
end

function Color(r, g, b, a)
  return setmetatable({ r, g, b, a }, ValueMT)
end

function SetBlendMode(mode)
  SetRendererOption1(kBlendMode, mode)
end

local function IsFinite(x)
  return type(x) == "number" and x == x and x ~= 1 / 0 and x ~= -1 / 0
end

-- Particles per second over elapsed milliseconds. The time left over from
-- rounding is kept, so no particle is lost; a rate that is not a positive
-- number emits nothing and leaves the kept time as it was.
function NewParticleGenerator()
  local accumulator = 0
  ParticlesPerSecond = function(rate, ms)
    if not (IsFinite(rate) and rate > 0 and IsFinite(ms)) then
      return 0
    end
    accumulator = accumulator + ms
    local new = math.floor(accumulator / 1000 * rate)
    accumulator = accumulator - math.floor(new * 1000 / rate)
    return new
  end
  return ParticlesPerSecond
end

-- True once the seconds have run out: the call that uses up the last of them
-- still answers false.
function NewTimeout(seconds)
  local remaining = seconds
  return function(elapsed)
    if remaining <= 0 then
      return true
    end
    if IsFinite(elapsed) then
      remaining = remaining - elapsed
    end
    return false
  end
end

function SetTexture(name)
  _SetTexture(name)
end

function RequireVelocity()
  if pVelocity == nil then
    pVelocity = Allocate(2)
  end
end

function SetUpGravity(accel)
  RequireVelocity()
  pVelocity:Anim(pVelocity + fTimeScale(Vec2(0, accel)))
end

function Update()
end

-- Effect scripts wrap their tunable values in these for an effect editor;
-- when the game runs them they pass the values through.
function GUI_Slider(default)
  return default
end

function GUI_Texture(default)
  return default
end

function GUI_Select(default)
  return default
end

function GUI_PickTexture(default)
  return default
end

function GUI_ColorPick(r, g, b, a)
  return r, g, b, a
end

function GUI_Graph(t)
  return t
end
)lua";
