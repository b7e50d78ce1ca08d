dofile("check.lua")

local function near(a, b) return math.abs(a - b) < 1e-12 end

check("pi", math.pi, 3.141592653589793)
check("abs", math.abs(-3), 3)
check("floor ceil", math.floor(-2.5) .. math.ceil(-2.5), "-3-2")
check("mod", math.mod(7, 3), 1)
check("mod negative", math.mod(-7, 3), -1)
check("sqrt", math.sqrt(16), 4)
check("pow", math.pow(2, 10), 1024)
check("__pow is math.pow", __pow, math.pow)
check("min max", math.min(3, 1, 2) .. math.max(3, 1, 2), "13")
check("deg", math.deg(math.pi), 180)
check("rad", near(math.rad(180), math.pi), true)
check("trig", near(math.sin(math.pi / 2) + math.cos(0) + math.tan(0), 2), true)
check("inverse trig", near(math.asin(1) + math.acos(1) + math.atan(1), math.pi / 2 + math.pi / 4), true)
check("atan2", near(math.atan2(1, 1), math.pi / 4), true)
check("log exp", near(math.log(math.exp(2)), 2) and math.log10(1000) == 3, true)
local m, e = math.frexp(8)
check("frexp", m .. " " .. e, "0.5 4")
check("ldexp", math.ldexp(0.5, 4), 8)
checkerr("abs needs a number", "bad argument #1 to `abs' (number expected, got string)",
         function() math.abs("x") end)
check("numbers from strings", math.abs("-2"), 2)

-- random: a fixed 15-bit sequence for a seed, in the asked intervals
math.randomseed(42)
local first = {math.random(100), math.random(100), math.random(100)}
math.randomseed(42)
check("seeded sequence repeats", math.random(100), first[1])
local r = math.random()
check("unit interval", r >= 0 and r < 1, true)
local inrange = true
for i = 1, 1000 do
  local v = math.random(3, 7)
  if v < 3 or v > 7 or v ~= math.floor(v) then inrange = false end
end
check("interval", inrange, true)
check("single point", math.random(3, 3), 3)
checkerr("empty interval", "interval is empty", math.random, 0)
checkerr("reversed interval", "interval is empty", math.random, 5, 4)
checkerr("too many arguments", "wrong number of arguments", math.random, 1, 2, 3)
math.randomseed(1)
print("random after seed 1:", math.random(1000), math.random(1000), math.random(1000))

done("mathlib")
