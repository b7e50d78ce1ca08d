-- Creating and calling closures.
local function adder(n) return function(x) return x + n end end
local function compose(f, g) return function(x) return f(g(x)) end end
local sum = 0
for i = 1, 1000000 do
  local f = compose(adder(i), adder(1))
  sum = sum + f(i)
end
local counters = {}
for i = 1, 1000 do
  local c = 0
  counters[i] = function() c = c + 1; return c end
end
for r = 1, 1500 do
  for i = 1, 1000 do sum = sum + counters[i]() end
end
print("checksum", sum)
